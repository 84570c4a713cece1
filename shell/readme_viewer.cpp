/*
 * Loads a text file into a dialog through a temporary document, and reports a failure as a message
 * instead of opening the window. ShowReadMe calls ShowFile first and brings the viewer to the
 * front only once that has succeeded.
 */
#include "shell/readme_viewer.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>
#include <exception>

#include "documents/qt/document_io.h"
#include "platform/dialogs.h"
#include "shell/texts.h"

namespace kanasoe {

ReadMeViewer::ReadMeViewer(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ReadMeViewer"));
  setWindowTitle(kReadMeCaption);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("ReadMeText"));
  text_->setReadOnly(true);
  // Still selectable and copyable, as a manual should be.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(720, 560);
}

void ReadMeViewer::ShowFile(const QString& file, const QFont& font) {
  // The read and the decoding fill locals first. A throw from either leaves text_ and file_ as
  // they were, still matching each other.
  const QByteArray bytes = ReadDocumentFile(file);  // throws, naming the file
  QTextDocument document;
  FillDocumentFromBytes(bytes, document);
  text_->setFont(font);
  text_->setPlainText(document.toPlainText());
  file_ = file;
}

QString ReadMeViewer::Text() const { return text_->toPlainText(); }

ReadMeViewer& ReadMeViewerOf(QWidget& window) {
  // An empty name matches any direct child of this type. The viewer made below has the window as
  // parent, so the next call finds it and the window deletes it.
  auto* viewer = window.findChild<ReadMeViewer*>(QString(), Qt::FindDirectChildrenOnly);
  return viewer ? *viewer : *new ReadMeViewer(&window);
}

void ShowReadMe(ReadMeViewer& viewer, const QString& file, const QFont& font, Dialogs& dialogs) {
  if (file.isEmpty()) {
    dialogs.ShowMessage(texts::kHelpFailed);
    return;
  }
  try {
    viewer.ShowFile(file, font);
  } catch (const std::exception& error) {
    dialogs.ShowMessage(texts::kHelpFailed + QLatin1Char('\r') + QString::fromUtf8(error.what()));
    return;
  }
  // Clears the minimized bit alone, so a maximized viewer comes back maximized.
  if (viewer.isMinimized()) viewer.setWindowState(viewer.windowState() & ~Qt::WindowMinimized);
  viewer.show();
  viewer.raise();
  viewer.activateWindow();
}

}  // namespace kanasoe
