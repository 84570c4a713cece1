// Documents: loading files into the editor, saving it, batch conversion from
// the file dialog or the command line, and ending the program after a batch.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstdio>
#include <exception>
#include <optional>
#include <system_error>

#include "shell/main_window.h"
#include "shell/batch_runner.h"
#include "shell/encoding_label.h"
#include "base/file_access.h"
#include "documents/document.h"
#include "platform/dialogs.h"
#include "documents/document_bytes.h"
#include "documents/qt/document_io.h"
#include "shell/document_texts.h"
#include "platform/event_pump.h"
#include "documents/file_names.h"
#include "widgets/rich_edit.h"
#include "shell/texts.h"

using namespace kanasoe;

namespace {

FileRequest DocumentRequest(int filterIndex, bool multiple, const QString& lastFile) {
  FileRequest request;
  request.FileName = lastFile;
  request.Filters = {{texts::kTextFilter, QStringLiteral("*.txt")},
                     {texts::kRichTextFilter, QStringLiteral("*.rtf")}};
  request.FilterIndex = filterIndex;
  request.Multiple = multiple;
  return request;
}

// The editor's plain-text switch is on only while a ".txt" file is written,
// and off again however the write ends.
class PlainTextSwitch {
 public:
  PlainTextSwitch(RichEdit* edit, bool on) : edit_(edit) { edit_->SetPlainTextMode(on); }
  ~PlainTextSwitch() { edit_->SetPlainTextMode(false); }

 private:
  RichEdit* edit_;
};

// FileLoading is true while the editor is filled from a file, and false
// again however the load ends: the change handler relies on it.
class LoadingFlag {
 public:
  explicit LoadingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~LoadingFlag() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

void TForm1::ReportError(const std::exception& error) {
  dialogs_->ShowMessage(QString::fromUtf8(error.what()), MessageIcon::Error);
}

void TForm1::SaveFirstQuestion() {
  if (!doc_.CurrentFileName().empty() && !doc_.IsSaved() &&
      dialogs_->Confirm(FromPath(doc_.CurrentFileName()) + texts::kSaveFirst))
    MenuSaveClick();
}

// --- Loading ----------------------------------------------------------------

void TForm1::MenuLoadClick() {
  SaveFirstQuestion();
  view_.LblRubiing->hide();
  view_.MemoErrLines->hide();
  view_.LblEncoding->show();

  const auto answer =
      dialogs_->OpenFile(DocumentRequest(settings_.Values().OldDialogFilterIndex, false, openDialogFile_));
  if (!answer) return;
  settings_.SetLastFilter(answer->FilterIndex);
  OpenIntoEditor(QFileInfo(answer->Files.front()).absoluteFilePath());
}

void TForm1::OpenHandedFile(const QString& file) {
  SaveFirstQuestion();
  view_.LblRubiing->hide();
  view_.MemoErrLines->hide();
  view_.LblEncoding->show();
  OpenIntoEditor(file);
}

void TForm1::OpenIntoEditor(const QString& file) {
  openDialogFile_ = file;
  try {
    LoadTextFile(file);
  } catch (const std::exception& error) {
    ReportError(error);  // the editor, its name and its state are as they were
    return;
  }
  SetFileCaption();
  paste_.IsPasteText = false;
}

void TForm1::MenuLoadWithRubiClick() {
  MenuLoadClick();
  ProcessPendingEvents();
  Btn1Click();  // also when the dialog was cancelled: the editor's text is annotated
}

void TForm1::LoadTextFile(const QString& fileName) {
  // Read first: a file that cannot be read changes nothing.
  const QByteArray bytes = ReadDocumentFile(fileName);

  LoadingFlag loading(FileLoading);
  view_.RichEdit1->Clear();
  view_.RichEdit1->SetBothScrollBars(true);
  view_.RichEdit1->SetWordWrap(false);
  // The change handler runs once the caret is at the start: asked about
  // the caret's old place at the end, the editor would lay a long text out
  // whole before showing it.
  std::optional<QString> name;
  {
    const QSignalBlocker quiet(view_.RichEdit1);
    name = FillEditorFromBytes(bytes, *view_.RichEdit1,
                               [this](QString text) { view_.RichEdit1->SetText(std::move(text)); });
  }
  RichEdit1Change();
  view_.RichEdit1->ScrollToTop();
  // Content that cannot be decoded leaves the label as it was.
  if (name) ShowEncoding(*view_.LblEncoding, name->toStdU16String());
  doc_.Opened(ToPath(fileName));
  SetViewMode(!IsLongDocument(*view_.RichEdit1->document()));
}

// --- Saving -----------------------------------------------------------------

void TForm1::WriteDocument(const QString& fileName) {
  if (doc_.IsAnnotated()) {
    // The unchanged result of a pass is saved as kanasoe-cli writes it.
    WriteFileAtomically(ToPath(fileName), doc_.FileBytes(ToPath(fileName)));
  } else {
    PlainTextSwitch plain(view_.RichEdit1, IsPlainTextName(ToPath(fileName)));
    SaveDocumentFile(*view_.RichEdit1->document(), fileName, view_.RichEdit1->PackedLines());
  }
  doc_.Saved();
}

void TForm1::MenuReSaveClick() {
  if (doc_.CurrentFileName().empty()) return;
  try {
    WriteDocument(FromPath(doc_.CurrentFileName()));
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

void TForm1::MenuSaveClick() {
  const auto answer =
      dialogs_->SaveFile(DocumentRequest(settings_.Values().OldDialogFilterIndex, false, saveDialogFile_));
  if (!answer) return;
  settings_.SetLastFilter(answer->FilterIndex);
  QString file = QFileInfo(answer->Files.front()).absoluteFilePath();
  if (FileExtension(ToPath(file)).empty())
    file += settings_.Values().OldDialogFilterIndex == 1 ? QStringLiteral(".txt") : QStringLiteral(".rtf");
  saveDialogFile_ = file;

  if (QFileInfo::exists(file) && !dialogs_->Confirm(texts::kOverwrite)) return;
  try {
    WriteDocument(file);
  } catch (const std::exception& error) {
    ReportError(error);  // name, state and caption stay as they were
    return;
  }
  doc_.SavedAs(ToPath(file));
  SetFileCaption();
}

// --- Batch conversion -------------------------------------------------------

BatchRunner& TForm1::Batch() {
  if (!batch_) {
    BatchRunner::Parts parts;
    parts.Doc = &doc_;
    parts.Asker = dialogs_;
    parts.Service = [this] { return serviceFactory_ ? serviceFactory_() : nullptr; };
    parts.ServiceFolder = options_.ReadingServiceFolder;
    parts.ReportQuietly = options_.ReportQuietly ? options_.ReportQuietly : WriteToStandardError;
    parts.Busy = [this](bool busy) { busy ? BeginBusy() : EndBusy(); };
    parts.ShowResult = [this] { ShowAnnotatedDocument(); };
    parts.FileRead = [this](const DecodedDocument& d) { ShowEncoding(*view_.LblEncoding, d.EncodingName); };
    batch_ = std::make_unique<BatchRunner>(std::move(parts));
  }
  return *batch_;
}

void TForm1::MenuOpenFileAndSaveFileClick() {
  SaveFirstQuestion();
  view_.LblRubiing->hide();
  view_.LblEncoding->show();

  const auto answer =
      dialogs_->OpenFile(DocumentRequest(settings_.Values().OldDialogFilterIndex, true, openDialogFile_));
  if (!answer) return;
  settings_.SetLastFilter(answer->FilterIndex);
  openDialogFile_ = QFileInfo(answer->Files.front()).absoluteFilePath();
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
  if (!doc_.IsAnnotated()) return;
  BeginBusy();
  {
    LoadingFlag loading(FileLoading);
    WriteBack(doc_.Annotation().AfterRubiSL);
  }
  if (doc_.Settings().IsRubiColor) ColorRubi();
  EndBusy();
  doc_.Saved();
  view_.Btn1->setEnabled(false);
  const bool wrap = !IsLongDocument(*view_.RichEdit1->document());
  SetViewMode(wrap);
  SetFileCaption();
  ListFailedLines();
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
