// The find and replace dialog over the editor: the search itself is
// documents/text_search's; the dialog takes the words and the choices,
// selects what it finds and says when nothing is found. Replacing all is one
// step for undo. It stays open beside the window (not modal).
#pragma once

#include <QDialog>
#include <functional>

#include "documents/text_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kanasoe {

class RichEdit;

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  // `busy`: a long operation rewrites the editor; the dialog waits.
  FindDialog(RichEdit& editor, std::function<bool()> busy, QWidget* parent);

  // Shows the dialog for finding alone or for replacing too, with the
  // editor's selection (one line of it) as the text to find.
  void Open(bool replace);

  // The buttons' work, for the keys and for tests. Each returns whether it
  // found (or replaced) something.
  bool FindNext(bool backward = false);
  bool ReplaceOne();
  int ReplaceAll();  // how many were replaced

  SearchOptions Options() const;

 private:
  std::u16string Needle() const;
  void Say(const QString& text);
  void PlaceBesideParent();

  RichEdit& editor_;
  std::function<bool()> busy_;
  QLineEdit* findText_;
  QLineEdit* replaceText_;
  QLabel* replaceLabel_;
  QCheckBox* matchCase_;
  QCheckBox* matchWidth_;
  QCheckBox* wrap_;
  QPushButton* replaceOne_;
  QPushButton* replaceAll_;
  QLabel* status_;
};

}  // namespace kanasoe
