#include "shell/document_commands.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <exception>
#include <optional>

#include "base/file_access.h"
#include "documents/document.h"
#include "documents/file_names.h"
#include "documents/qt/document_io.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "shell/busy_guard.h"
#include "shell/document_texts.h"
#include "shell/editor_view.h"
#include "shell/encoding_label.h"
#include "shell/pass_runner.h"
#include "shell/qt_text.h"
#include "shell/settings_model.h"
#include "shell/texts.h"
#include "widgets/rich_edit.h"

namespace kanasoe {

namespace {

// The editor's plain-text switch is on only while a ".txt" file is written,
// and off again however the write ends.
class PlainTextSwitch {
 public:
  PlainTextSwitch(RichEdit* edit, bool on) : edit_(edit) { edit_->SetPlainTextMode(on); }
  ~PlainTextSwitch() { edit_->SetPlainTextMode(false); }
  PlainTextSwitch(const PlainTextSwitch&) = delete;
  PlainTextSwitch& operator=(const PlainTextSwitch&) = delete;

 private:
  RichEdit* edit_;
};

void ReportError(Dialogs& asker, const std::exception& error) {
  asker.ShowMessage(QString::fromUtf8(error.what()), MessageIcon::Error);
}

}  // namespace

FileRequest DocumentRequest(int filterIndex, bool multiple, const QString& lastFile) {
  FileRequest request;
  request.FileName = lastFile;
  request.Filters = {{texts::kTextFilter, QStringLiteral("*.txt")},
                     {texts::kRichTextFilter, QStringLiteral("*.rtf")}};
  request.FilterIndex = filterIndex;
  request.Multiple = multiple;
  return request;
}

void DocumentCommands::SaveFirstQuestion() {
  const Document& doc = *parts_.Doc;
  if (!doc.CurrentFileName().empty() && !doc.IsSaved() &&
      parts_.Asker->Confirm(FromPath(doc.CurrentFileName()) + texts::kSaveFirst))
    SaveAs();
}

void DocumentCommands::ShowEncodingLabel() {
  parts_.View->LblRubiing->hide();
  parts_.View->MemoErrLines->hide();
  parts_.View->LblEncoding->show();
}

// --- Loading ----------------------------------------------------------------

void DocumentCommands::Load() {
  SaveFirstQuestion();
  ShowEncodingLabel();
  const auto answer = parts_.Asker->OpenFile(DocumentRequest(parts_.Settings->Values().OldDialogFilterIndex, false, openDialogFile_));
  if (!answer) return;
  parts_.Settings->SetLastFilter(answer->FilterIndex);
  OpenIntoEditor(QFileInfo(answer->Files.front()).absoluteFilePath());
}

void DocumentCommands::LoadWithReadings() {
  Load();
  ProcessPendingEvents();
  parts_.Runner->Run();  // also when the dialog was cancelled: the editor's text is annotated
}

void DocumentCommands::OpenHanded(const QString& file) {
  SaveFirstQuestion();
  ShowEncodingLabel();
  OpenIntoEditor(file);
}

void DocumentCommands::OpenAtStart(const QString& file) {
  try {
    LoadTextFile(QFileInfo(file).absoluteFilePath());
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);
    return;
  }
  parts_.NameChanged();
}

void DocumentCommands::OpenIntoEditor(const QString& file) {
  openDialogFile_ = file;
  try {
    LoadTextFile(file);
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);  // the editor, its name and its state are as they were
    return;
  }
  parts_.NameChanged();
  parts_.Paste->IsPasteText = false;
}

void DocumentCommands::LoadTextFile(const QString& fileName) {
  // Read first: a file that cannot be read changes nothing.
  const QByteArray bytes = ReadDocumentFile(fileName);

  RichEdit& editor = *parts_.View->RichEdit1;
  ScopedFlag loading(loading_);
  editor.Clear();
  editor.SetBothScrollBars(true);
  editor.SetWordWrap(false);
  // The change handler runs once the caret is at the start: asked about
  // the caret's old place at the end, the editor would lay a long text out
  // whole before showing it.
  std::optional<QString> name;
  {
    const QSignalBlocker quiet(&editor);
    name = FillEditorFromBytes(
        bytes, editor, [&editor](QString text) { editor.SetText(std::move(text)); },
        parts_.Doc->Settings().RubiChar());
  }
  parts_.EditorFilled();
  editor.ScrollToTop();
  // Content that cannot be decoded leaves the label as it was.
  if (name) ShowEncoding(*parts_.View->LblEncoding, name->toStdU16String());
  parts_.Doc->Opened(ToPath(fileName));
  parts_.Runner->SetViewMode(!IsLongDocument(*editor.document()));
}

// --- Saving -----------------------------------------------------------------

void DocumentCommands::WriteDocument(const QString& fileName) {
  Document& doc = *parts_.Doc;
  if (doc.IsAnnotated()) {
    // The unchanged result of a pass is saved as kanasoe-cli writes it.
    WriteFileAtomically(ToPath(fileName), doc.FileBytes(ToPath(fileName)));
  } else {
    RichEdit* editor = parts_.View->RichEdit1;
    PlainTextSwitch plain(editor, IsPlainTextName(ToPath(fileName)));
    SaveDocumentFile(*editor->document(), fileName, editor->PackedLines());
  }
  doc.Saved();
}

void DocumentCommands::Save() {
  if (parts_.Doc->CurrentFileName().empty()) return;
  try {
    WriteDocument(FromPath(parts_.Doc->CurrentFileName()));
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);
  }
}

void DocumentCommands::SaveAs() {
  SettingsModel& settings = *parts_.Settings;
  const auto answer = parts_.Asker->SaveFile(DocumentRequest(settings.Values().OldDialogFilterIndex, false, saveDialogFile_));
  if (!answer) return;
  settings.SetLastFilter(answer->FilterIndex);
  QString file = QFileInfo(answer->Files.front()).absoluteFilePath();
  if (FileExtension(ToPath(file)).empty())
    file += settings.Values().OldDialogFilterIndex == 1 ? QStringLiteral(".txt") : QStringLiteral(".rtf");
  saveDialogFile_ = file;

  if (QFileInfo::exists(file) && !parts_.Asker->Confirm(texts::kOverwrite)) return;
  try {
    WriteDocument(file);
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);  // name, state and caption stay as they were
    return;
  }
  parts_.Doc->SavedAs(ToPath(file));
  parts_.NameChanged();
}

}  // namespace kanasoe
