// The one way windows talk to the user through modal boxes: plain messages,
// Yes/No questions and file dialogs. The program installs QtDialogs; tests
// install ScriptedDialogs, which records what was shown and answers from a
// script.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kanasoe {

enum class MessageIcon { None, Information, Warning, Error };

// The answer to a question with the buttons Yes, No and Cancel.
enum class Answer { Yes, No, Cancel };

// A file dialog's request. Each filter keeps its caption exactly as the
// program words it, apart from its pattern.
struct FileFilter {
  QString Caption;  // "Textファイル(*.txt)"
  QString Pattern;  // "*.txt"
};

// What a dialog shows for a filter: its caption and, hidden from sight,
// its pattern ("Textファイル(*.txt) (*.txt)", shown as the caption alone).
QString NameFilter(const FileFilter& filter);

struct FileRequest {
  QString Title;
  QString Directory;
  QString FileName;
  QList<FileFilter> Filters;
  int FilterIndex = 1;  // 1-based, like the dialogs' own numbering
  bool Multiple = false;
};

struct FileAnswer {
  QStringList Files;  // one file unless the request asked for several
  int FilterIndex = 1;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A box with one text and an OK button. "\r" in the text breaks the line.
  virtual void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None) = 0;
  // A question with the buttons Yes and No; true for Yes.
  virtual bool Confirm(const QString& text) = 0;
  // A question with the buttons Yes, No and Cancel; Escape and the close
  // button cancel.
  virtual Answer Ask(const QString& text) = 0;
  // The chosen file(s), or nothing when the dialog was cancelled.
  virtual std::optional<FileAnswer> OpenFile(const FileRequest& request) = 0;
  virtual std::optional<FileAnswer> SaveFile(const FileRequest& request) = 0;
};

// The real boxes, over QMessageBox and QFileDialog.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QString title, QWidget* parent = nullptr)
      : title_(std::move(title)), parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None) override;
  bool Confirm(const QString& text) override;
  Answer Ask(const QString& text) override;
  std::optional<FileAnswer> OpenFile(const FileRequest& request) override;
  std::optional<FileAnswer> SaveFile(const FileRequest& request) override;

 private:
  QWidget* Owner() const;
  QString title_;  // the boxes' caption
  QWidget* parent_;
};

// Message texts use "\r" for a line break; the boxes show it as one.
QString DisplayText(const QString& text);

}  // namespace kanasoe
