// The Help command's window: the manual (ReadMe.txt) shown read-only in a
// window of the program's own, so that Help works on any desktop and never
// depends on which program the desktop would pick for a text file.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class QPlainTextEdit;

namespace kanasoe {

class Dialogs;

inline const QString kReadMeCaption = QStringLiteral("ReadMe - かなそえ");

class ReadMeViewer : public QDialog {
  Q_OBJECT

 public:
  explicit ReadMeViewer(QWidget* parent = nullptr);

  // Shows `file` (any encoding the editor reads) in `font`. Throws
  // FileReadError naming the file when it cannot be read; the window then
  // keeps what it showed.
  void ShowFile(const QString& file, const QFont& font);
  QString Text() const;
  QString File() const { return file_; }

 private:
  QPlainTextEdit* text_ = nullptr;
  QString file_;
};

// The window's one viewer, made on first use.
ReadMeViewer& ReadMeViewerOf(QWidget& window);

// The Help command: shows `file` in `viewer`, brought to the front. An empty
// name (no manual found) or an unreadable file is reported through `dialogs`.
void ShowReadMe(ReadMeViewer& viewer, const QString& file, const QFont& font, Dialogs& dialogs);

}  // namespace kanasoe
