// Documents: loading files into the editor, saving it, batch conversion from
// the file dialog or the command line, and ending the program after a batch.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <exception>
#include <optional>
#include <system_error>

#include "shell/main_window.h"
#include "platform/dialogs.h"
#include "documents/document_bytes.h"
#include "base/file_access.h"
#include "documents/qt/document_io.h"
#include "shell/document_texts.h"
#include "platform/event_pump.h"
#include "documents/file_names.h"
#include "platform/rich_edit.h"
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

void TForm1::ConnectDocumentCommands() {
  connect(MenuLoad, &QAction::triggered, this, [this] { MenuLoadClick(); });
  connect(MenuLoadWithRubi, &QAction::triggered, this, [this] { MenuLoadWithRubiClick(); });
  connect(MenuReSave, &QAction::triggered, this, [this] { MenuReSaveClick(); });
  connect(MenuSave, &QAction::triggered, this, [this] { MenuSaveClick(); });
  connect(MenuOpenFileAndSaveFile, &QAction::triggered, this,
          [this] { MenuOpenFileAndSaveFileClick(); });
}

void TForm1::ReportError(const std::exception& error) {
  dialogs_->ShowMessage(QString::fromUtf8(error.what()), MessageIcon::Error);
}

void TForm1::SaveFirstQuestion() {
  if (!CurrentFileName.isEmpty() && !IsSaved &&
      dialogs_->Confirm(CurrentFileName + texts::kSaveFirst))
    MenuSaveClick();
}

// --- Loading ----------------------------------------------------------------

void TForm1::MenuLoadClick() {
  SaveFirstQuestion();
  LblRubiing->hide();
  MemoErrLines->hide();
  LblEncoding->show();

  const auto answer =
      dialogs_->OpenFile(DocumentRequest(OldDialogFilterIndex, false, openDialogFile_));
  if (!answer) return;
  OldDialogFilterIndex = answer->FilterIndex;
  const QString file = QFileInfo(answer->Files.front()).absoluteFilePath();
  openDialogFile_ = file;

  LoadingFlag loading(FileLoading);
  RichEdit1->clear();
  Annotation.BeforeRubiSL.clear();
  try {
    LoadTextFile(file);
  } catch (const std::exception& error) {
    // The document keeps its name and state; only the editor was emptied.
    ReportError(error);
    return;
  }
  CurrentFileName = file;
  SetFileCaption();
  IsPasteText = false;
  IsSaved = true;
}

void TForm1::MenuLoadWithRubiClick() {
  MenuLoadClick();
  ProcessPendingEvents();
  Btn1Click();  // also when the dialog was cancelled: the editor's text is annotated
}

void TForm1::LoadTextFile(const QString& fileName) {
  RichEdit1->SetBothScrollBars(true);
  RichEdit1->SetWordWrap(false);
  const QByteArray bytes = ReadDocumentFile(fileName);  // a read error reaches the caller

  // The change handler runs once the caret is at the start: asked about
  // the caret's old place at the end, the editor would lay a long text out
  // whole before showing it.
  std::optional<QString> name;
  {
    const QSignalBlocker quiet(RichEdit1);
    name = FillEditorFromBytes(bytes, *RichEdit1);
  }
  RichEdit1Change();
  RichEdit1->ScrollToTop();
  // Content that cannot be decoded leaves the label as it was.
  if (name) {
    LblEncoding->setText(QString::fromStdU16String(EncodingLabel(name->toStdU16String())));
    LblEncoding->adjustSize();
  }

  const bool wrap = !IsLongDocument(*RichEdit1->document());
  RichEdit1->SetBothScrollBars(!wrap);
  RichEdit1->SetWordWrap(wrap);
}

// --- Saving -----------------------------------------------------------------

void TForm1::WriteDocument(const QString& fileName) {
  PlainTextSwitch plain(RichEdit1, IsPlainTextName(ToPath(fileName)));
  SaveDocumentFile(*RichEdit1->document(), fileName);
  IsSaved = true;
}

void TForm1::MenuReSaveClick() {
  if (CurrentFileName.isEmpty()) return;
  try {
    WriteDocument(CurrentFileName);
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

void TForm1::MenuSaveClick() {
  const auto answer =
      dialogs_->SaveFile(DocumentRequest(OldDialogFilterIndex, false, saveDialogFile_));
  if (!answer) return;
  OldDialogFilterIndex = answer->FilterIndex;
  QString file = QFileInfo(answer->Files.front()).absoluteFilePath();
  if (FileExtension(ToPath(file)).empty())
    file += OldDialogFilterIndex == 1 ? QStringLiteral(".txt") : QStringLiteral(".rtf");
  saveDialogFile_ = file;

  if (QFileInfo::exists(file) && !dialogs_->Confirm(texts::kOverwrite)) return;
  try {
    WriteDocument(file);
  } catch (const std::exception& error) {
    ReportError(error);  // name, state and caption stay as they were
    return;
  }
  CurrentFileName = file;
  SetFileCaption();
}

// --- Batch conversion -------------------------------------------------------

void TForm1::MenuOpenFileAndSaveFileClick() {
  SaveFirstQuestion();
  LblRubiing->hide();
  LblEncoding->show();

  const auto answer =
      dialogs_->OpenFile(DocumentRequest(OldDialogFilterIndex, true, openDialogFile_));
  if (!answer) return;
  OldDialogFilterIndex = answer->FilterIndex;
  openDialogFile_ = QFileInfo(answer->Files.front()).absoluteFilePath();
  SaveFileCount = 0;
  for (const QString& file : answer->Files) {
    ProcessPendingEvents();
    bool written = false;
    if (!MakeRubiFile(QFileInfo(file).absoluteFilePath(), &written)) break;
    if (written) ++SaveFileCount;
  }
  if (SaveFileCount > 0) dialogs_->ShowMessage(QString::number(SaveFileCount) + texts::kBatchDoneSuffix);
}

void TForm1::ProcessCommandLine() {
  const QStringList& args = options_.Arguments;
  if (!IsStart || args.size() < 2) return;
  CommandNoDialog = args.size() >= 3 && args[2] == QStringLiteral("/N");

  const QFileInfo folder(args[0]);
  if (!folder.isDir()) {
    dialogs_->ShowMessage(texts::kFolderMissing);
  } else {
    const bool richText = args[1] == QStringLiteral("/R");
    // Listed by the file system itself: no shell sees the folder's name.
    const auto files = ListFilesWithExtension(ToPath(folder.absoluteFilePath()),
                                              richText ? ".rtf" : ".txt");
    if (files.empty()) {
      dialogs_->ShowMessage(texts::NoFilesInFolder(richText));
    } else {
      SaveFileCount = 0;
      for (const auto& file : files) {
        if (IsRubiOutputName(file)) continue;  // a result of an earlier batch
        bool written = false;
        if (!MakeRubiFile(FromPath(file), &written)) break;
        if (written) ++SaveFileCount;
      }
      if (SaveFileCount > 0 && !CommandNoDialog)
        dialogs_->ShowMessage(QString::number(SaveFileCount) + texts::kBatchDoneSuffix);
      if (Annotation.RubiErrCount == 0) {
        EndProgram();
        return;
      }
    }
  }
  if (CommandNoDialog) EndProgram();
}

bool TForm1::MakeRubiFile(const QString& source, bool* written) {
  if (written) *written = false;
  try {
    if (IsNoDocument(ToPath(source)))  // a FIFO picked in the dialog would never end
      throw FileReadError(ToPath(source), std::make_error_code(std::errc::invalid_argument));
    RichEdit1->clear();
    {
      LoadingFlag loading(FileLoading);
      LoadTextFile(source);
    }
    CurrentFileName = source;
    SetFileCaption();
    IsPasteText = false;

    // An empty file has nothing to annotate; its output is written all the same.
    if (!RichEdit1->IsEmpty()) {
      ProcessPendingEvents();
      Btn1Click();
      ProcessPendingEvents();
      if (!Annotation.RubiComplete) {
        IsSaved = true;
        return false;
      }
      if (Annotation.RubiErrCount > 0 && !CommandNoDialog &&
          !dialogs_->Confirm(QString::number(Annotation.RubiErrCount) + texts::kBatchErrorsSuffix)) {
        IsSaved = true;
        return false;
      }
    }

    const QString output = FromPath(RubiOutputName(ToPath(source)));
    if (QFileInfo::exists(output) && !CommandNoDialog &&
        !dialogs_->Confirm(QLatin1Char('"') + QFileInfo(output).fileName() +
                           texts::kOutputExistsSuffix)) {
      IsSaved = true;
      return true;  // skipped; the batch goes on
    }
    WriteDocument(output);
    IsSaved = true;
    if (written) *written = true;
    return true;
  } catch (...) {
    dialogs_->ShowMessage(QLatin1Char('"') + source + texts::kBatchFailedSuffix);
    return false;
  }
}

void TForm1::EndProgram() {
  // The close question and the settings written at close are skipped.
  QuitRequested = true;
  if (options_.Quit) {
    options_.Quit();
    return;
  }
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
