// The window's commands that are not settings: the menus' enabling before
// they open, copy, select all, help, the other windows, and the batches
// (from the file dialog or the command line) with the program's end after
// one. Loading and saving are the document commands', the pass the runner's.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>

#include "about/about_box.h"
#include "clipboard/capture_key_dialog.h"
#include "dictionary/dictionary_editor.h"
#include "platform/clipboard_watcher.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/window_placement.h"
#include "shell/batch_runner.h"
#include "shell/document_texts.h"
#include "shell/encoding_label.h"
#include "shell/main_window.h"
#include "shell/readme_viewer.h"
#include "widgets/rich_edit.h"

using namespace kanasoe;

namespace {

bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && HoldsText(*data) && !data->text().isEmpty();
}

}  // namespace

void TForm1::ReportError(const std::exception& error) {
  dialogs_->ShowMessage(QString::fromUtf8(error.what()), MessageIcon::Error);
}

// --- Menus, edit and help ---------------------------------------------------

void TForm1::CreateMenus() {
  menus_.Create(*this);
  resize(554, 414 + menus_.MainMenu1->sizeHint().height());
}

void TForm1::MenuFileClick() {
  menus_.EnableFileItems(!view_.RichEdit1->IsEmpty(), !doc_.CurrentFileName().empty() && !doc_.IsSaved());
}

void TForm1::MenuHenshuClick() {
  menus_.EnableEditItems(view_.RichEdit1->SelLength() > 0, ClipboardHasText(), !view_.RichEdit1->IsEmpty());
}

void TForm1::PopupMenu1Popup() {
  menus_.EnablePopupItems(view_.RichEdit1->SelLength() > 0, ClipboardHasText(), !view_.RichEdit1->IsEmpty());
}

void TForm1::MenuCopyClick() {
  if (view_.RichEdit1->SelLength() > 0) view_.RichEdit1->copy();
}

void TForm1::MenuAllSelectClick() {
  view_.RichEdit1->setFocus();
  view_.RichEdit1->selectAll();
}

void TForm1::MenuHelpClick() {
  ShowReadMe(ReadMeViewerOf(*this), FindReadMe(Folda), view_.RichEdit1->Font(), *dialogs_);
}

// --- The other windows ------------------------------------------------------

void TForm1::CreateDialogs() {
  QApplication::setWindowIcon(ProgramIcon());  // every window's icon
  // Owned by the window, and found among its children when opened.
  auto* about = new TForm2(Dialogs(), this);
  QDialog* form3 = findChild<TForm3*>();  // made when capture started
  auto* dictionary = new TForm4(DataFolda + QString::fromUtf8(kDictionaryFileName.data(),
                                                   qsizetype(kDictionaryFileName.size())),
                     Dialogs(), this);
  // The editor's list becomes the dictionary the next pass uses.
  dictionary->SaveDictionary = [this](const Dictionary& list) { SaveDictionary(list); };

  // What creating the dictionary editor does for all four windows.
  for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(about),
                          static_cast<QWidget*>(form3), static_cast<QWidget*>(dictionary)})
    if (window) ChangeFont(window);
  about->AlignLinkWithNotice();
  about->SetDictionaries(options_.ReadingServiceNames);
  // Execute stays off over nothing or over a pass's result; a file opened
  // from the command line can be annotated at once.
  view_.Btn1->setEnabled(!view_.RichEdit1->IsEmpty() && !doc_.IsAnnotated());
  dictionary->SetExampleLabels();
}

void TForm1::MenuAboutClick() {
  if (auto* about = findChild<TForm2*>()) {
    CentreOnScreen(*about, this);
    about->exec();
  }
}

void TForm1::MenuDictionaryClick() {
  if (auto* dictionary = findChild<TForm4*>()) dictionary->exec();
}

// --- Batch conversion -------------------------------------------------------

int TForm1::SavedFileCount() const { return batch_ ? batch_->SavedFileCount() : 0; }
bool TForm1::IsQuietBatch() const { return batch_ && batch_->IsQuiet(); }

BatchRunner& TForm1::Batch() {
  if (!batch_) {
    BatchRunner::Parts parts;
    parts.Doc = &doc_;
    parts.Asker = dialogs_;
    parts.Service = [this] { return serviceFactory_ ? serviceFactory_() : nullptr; };
    parts.ServiceFolder = options_.ReadingServiceFolder;
    parts.ReportQuietly = options_.ReportQuietly ? options_.ReportQuietly : WriteToStandardError;
    parts.HoldBusy = [this] { return runner_.HoldBusy(); };
    parts.ShowResult = [this] { ShowAnnotatedDocument(); };
    parts.FileRead = [this](const DecodedDocument& d) { ShowEncoding(*view_.LblEncoding, d.EncodingName); };
    batch_ = std::make_unique<BatchRunner>(std::move(parts));
  }
  return *batch_;
}

void TForm1::MenuOpenFileAndSaveFileClick() {
  if (!SaveFirstQuestion()) return;
  FileRequest request = DocumentRequest(settings_.Values().OldDialogFilterIndex, true, commands_.LastOpened());
  request.Title = texts::kBatchTitle;
  const auto answer = dialogs_->OpenFile(request);
  if (!answer) return;
  view_.LblRubiing->hide();
  view_.LblEncoding->show();
  settings_.SetLastFilter(answer->FilterIndex);
  commands_.SetLastOpened(QFileInfo(answer->Files.front()).absoluteFilePath());
  const auto before = doc_.CurrentFileName();
  Batch().ConvertFiles(answer->Files);
  if (doc_.CurrentFileName() != before) paste_.IsPasteText = false;
}

void TForm1::ProcessCommandLine() {
  const QStringList& args = options_.Arguments;
  if (!IsStart || args.size() < 2) return;
  const auto before = doc_.CurrentFileName();
  const BatchRunner::Ending ending = Batch().ConvertFolder(args);
  if (doc_.CurrentFileName() != before) paste_.IsPasteText = false;
  if (ending.End) EndProgram(ending.ExitCode);
}

void TForm1::ShowAnnotatedDocument() {
  if (runner_.ShowResult()) SetFileCaption();
}

void TForm1::EndProgram(int exitCode) {
  // The close question and the settings written at close are skipped.
  quitRequested_ = true;
  if (options_.Quit) {
    options_.Quit(exitCode);
    return;
  }
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
      Qt::QueuedConnection);
}
