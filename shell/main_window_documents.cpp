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
#include <exception>
#include <optional>
#include <system_error>

#include "shell/main_window.h"
#include "shell/encoding_label.h"
#include "base/file_access.h"
#include "documents/document.h"
#include "platform/dialogs.h"
#include "documents/document_bytes.h"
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
  if (!doc_.CurrentFileName.empty() && !doc_.IsSaved &&
      dialogs_->Confirm(FromPath(doc_.CurrentFileName) + texts::kSaveFirst))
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
  try {
    LoadTextFile(file);
  } catch (const std::exception& error) {
    ReportError(error);  // the editor, its name and its state are as they were
    return;
  }
  SetFileCaption();
  IsPasteText = false;
}

void TForm1::OpenHandedFile(const QString& file) {
  SaveFirstQuestion();
  LblRubiing->hide();
  MemoErrLines->hide();
  LblEncoding->show();
  openDialogFile_ = file;
  try {
    LoadTextFile(file);
  } catch (const std::exception& error) {
    ReportError(error);
    return;
  }
  SetFileCaption();
  IsPasteText = false;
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
  RichEdit1->clear();
  RichEdit1->SetBothScrollBars(true);
  RichEdit1->SetWordWrap(false);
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
  doc_.Opened(ToPath(fileName));

  const bool wrap = !IsLongDocument(*RichEdit1->document());
  RichEdit1->SetBothScrollBars(!wrap);
  RichEdit1->SetWordWrap(wrap);
}

// --- Saving -----------------------------------------------------------------

void TForm1::WriteDocument(const QString& fileName) {
  if (doc_.IsAnnotated) {
    // The unchanged result of a pass is saved as kanasoe-cli writes it.
    WriteFileAtomically(ToPath(fileName), doc_.FileBytes(ToPath(fileName)));
  } else {
    PlainTextSwitch plain(RichEdit1, IsPlainTextName(ToPath(fileName)));
    SaveDocumentFile(*RichEdit1->document(), fileName);
  }
  doc_.IsSaved = true;
}

void TForm1::MenuReSaveClick() {
  if (doc_.CurrentFileName.empty()) return;
  try {
    WriteDocument(FromPath(doc_.CurrentFileName));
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
  doc_.CurrentFileName = ToPath(file);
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
  ShowAnnotatedDocument();
  if (SaveFileCount > 0) dialogs_->ShowMessage(QString::number(SaveFileCount) + texts::kBatchDoneSuffix);
}

void TForm1::ProcessCommandLine() {
  const QStringList& args = options_.Arguments;
  if (!IsStart || args.size() < 2) return;
  CommandNoDialog = args.size() >= 3 && args[2] == QStringLiteral("/N");

  const QFileInfo folder(args[0]);
  int exitCode = 0;
  if (!folder.isDir()) {
    dialogs_->ShowMessage(texts::kFolderMissing);
    exitCode = 1;
  } else {
    const bool richText = args[1] == QStringLiteral("/R");
    // Listed by the file system itself: no shell sees the folder's name.
    const auto files = ListFilesWithExtension(ToPath(folder.absoluteFilePath()),
                                              richText ? ".rtf" : ".txt");
    if (files.empty()) {
      dialogs_->ShowMessage(texts::NoFilesInFolder(richText));
    } else {
      SaveFileCount = 0;
      bool completed = true;
      for (const auto& file : files) {
        if (IsRubiOutputName(file)) continue;  // a result of an earlier batch
        bool written = false;
        if (!MakeRubiFile(FromPath(file), &written)) {
          completed = false;
          break;
        }
        if (written) ++SaveFileCount;
      }
      ShowAnnotatedDocument();
      if (SaveFileCount > 0 && !CommandNoDialog)
        dialogs_->ShowMessage(QString::number(SaveFileCount) + texts::kBatchDoneSuffix);
      // A batch that stopped on a failure ends with a failure too.
      exitCode = completed ? 0 : 1;
      if (doc_.Annotation.RubiErrCount == 0) {
        EndProgram(exitCode);
        return;
      }
    }
  }
  if (CommandNoDialog) EndProgram(exitCode);
}

bool TForm1::MakeRubiFile(const QString& source, bool* written) {
  *written = false;
  const Connection service = OpenConnection(serviceFactory_);
  if (!service) {
    ReportMissingService();
    return false;
  }

  BatchQuestions questions;
  questions.Pump = [] { ProcessPendingEvents(); };
  questions.Read = [this](const DecodedDocument& d) { ShowEncoding(*LblEncoding, d.EncodingName); };
  questions.SaveWithErrors = [this](int errors) {
    if (CommandNoDialog) return true;
    // The pass's own report first, then the question.
    dialogs_->ShowMessage(texts::FailureMessage(errors, RubiChar()));
    return dialogs_->Confirm(QString::number(errors) + texts::kBatchErrorsSuffix);
  };
  questions.Overwrite = [this](const std::filesystem::path& output) {
    return CommandNoDialog ||
           dialogs_->Confirm(QLatin1Char('"') + FromPath(output.filename()) +
                             texts::kOutputExistsSuffix);
  };
  // Busy while the document is replaced: no capture or command may reach it.
  struct Busy {
    TForm1& form;
    explicit Busy(TForm1& f) : form(f) { form.BeginBusy(); }
    ~Busy() { form.EndBusy(); }
  };
  try {
    BatchStep step;
    {
      Busy busy(*this);
      step = kanasoe::MakeRubiFile(doc_, ToPath(source), *service, questions);
    }
    SetFileCaption();
    IsPasteText = false;
    *written = step == BatchStep::Written;
    return step != BatchStep::Stopped;
  } catch (...) {
    dialogs_->ShowMessage(QLatin1Char('"') + source + texts::kBatchFailedSuffix);
    return false;
  }
}

void TForm1::ShowAnnotatedDocument() {
  if (!doc_.IsAnnotated) return;
  BeginBusy();
  {
    LoadingFlag loading(FileLoading);
    WriteBack(doc_.Annotation.AfterRubiSL);
  }
  if (doc_.Settings.IsRubiColor) ColorRubi();
  EndBusy();
  doc_.IsSaved = true;
  Btn1->setEnabled(false);
  const bool wrap = !IsLongDocument(*RichEdit1->document());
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
