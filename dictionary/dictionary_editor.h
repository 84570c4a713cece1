// The dictionary editor: the modal dialog in which the user adds, changes and
// deletes the entries of the user dictionary. The work is done by a
// DictionaryEditorSession; the dialog moves texts between its controls and
// the session and shows the boxes the session's answers call for.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "dictionary/dictionary_editor_session.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kanasoe {
class Dialogs;
class DictionaryEntriesModel;
class EntryBox;
}  // namespace kanasoe

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  // `dictionaryFile` is "Dictionary.ini" in the data folder, read at every
  // opening; boxes go through `dialogs`.
  TForm4(QString dictionaryFile, kanasoe::Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm4() override;

  // Called with the whole list, in order, when the dialog closes after a
  // change: the main window makes it its dictionary (memory, then file).
  // Throws when the file cannot be written.
  std::function<void(const kanasoe::Dictionary&)> SaveDictionary;

  const kanasoe::DictionaryEditorSession& Session() const { return session_; }
  int SelectedRowNo() const { return session_.SelectedRowNo(); }
  bool DictionaryChanged() const { return session_.DictionaryChanged(); }

  // Handlers, named after their controls and events.
  void FormShow();
  void FormCloseQuery();
  void LEWordChange();
  void LERubiChange();
  void LEWordEnter();
  void LERubiEnter();
  void LEWordMouseDown();
  void LERubiMouseDown();
  void ValueListEditor1SelectCell(int row);  // grid row: entries are 1 to n
  void BtnTorokuClick();
  void BtnDelClick();

  // Sets both example labels to their width and texts.
  void SetExampleLabels();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void CreateControls();
  void ApplyRegisterRule();
  // Makes grid row `row` the selected entry, highlighted, as a click would.
  void SelectRow(int row);
  void ReportCannotCarry();

  QString dictionaryFile_;
  kanasoe::Dialogs& dialogs_;
  kanasoe::DictionaryEditorSession session_;
  kanasoe::DictionaryEntriesModel* model_ = nullptr;
  bool movingHighlight_ = false;  // the dialog moves the grid's row itself
  bool LEWordFlag = false;        // the next press in the box selects all of it
  bool LERubiFlag = false;

  QWidget* content_ = nullptr;
  kanasoe::EntryBox* LEWord = nullptr;
  QLabel* LEWordLabel = nullptr;
  QLabel* Label2 = nullptr;
  kanasoe::EntryBox* LERubi = nullptr;
  QLabel* LERubiLabel = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* LblReason = nullptr;  // why 登録 is greyed out, when that needs saying
  QPushButton* BtnToroku = nullptr;
  QPushButton* BtnDel = nullptr;
  QTableView* ValueListEditor1 = nullptr;
};

// The dictionary editor, created once at start-up.
