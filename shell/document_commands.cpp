#include "shell/document_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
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
#include "shell/caption.h"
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

// The widest line a question box shows before it wraps its text.
constexpr int kSaveQuestionWidth = 420;

}  // namespace

FileRequest DocumentRequest(int filterIndex, bool multiple, const QString& lastFile) {
  FileRequest request;
  request.FileName = lastFile;
  request.Filters = {{texts::kTextFilter, QStringLiteral("*.txt")},
                     {texts::kRichTextFilter, QStringLiteral("*.rtf")},
                     {texts::kAllFilesFilter, QStringLiteral("*")}};
  request.FilterIndex = filterIndex;
  request.Multiple = multiple;
  return request;
}

bool DocumentCommands::SaveFirstQuestion() {
  const Document& doc = *parts_.Doc;
  const bool named = !doc.CurrentFileName().empty();
  if (doc.IsSaved() || (!named && parts_.View->RichEdit1->IsEmpty())) return true;
  const QString name = named ? FromPath(doc.CurrentFileName()) : texts::kUntitled;
  switch (parts_.Asker->Ask(SaveFirstText(name))) {
    case Answer::Yes: return SaveAs();
    case Answer::No: return true;
    case Answer::Cancel: break;
  }
  return false;
}

void DocumentCommands::ShowEncodingLabel() {
  parts_.View->LblRubiing->hide();
  parts_.View->MemoErrLines->hide();
  parts_.View->LblEncoding->show();
}

QString SaveFirstText(const QString& name) {
  // Short enough for one line of the box, so that the question's end stays
  // with the rest: the path loses its leading folders as the caption's does.
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  const auto width = [&metrics](const QString& s) { return metrics.horizontalAdvance(s); };
  const int room = kSaveQuestionWidth - width(texts::kSaveFirst);
  return MinimizeName(name, room, width) + texts::kSaveFirst;
}

// --- Loading ----------------------------------------------------------------

bool DocumentCommands::Load() {
  if (!SaveFirstQuestion()) return false;
  FileRequest request = DocumentRequest(parts_.Settings->Values().OldDialogFilterIndex, false, openDialogFile_);
  request.Title = texts::kOpenTitle;
  const auto answer = parts_.Asker->OpenFile(request);
  if (!answer) return true;
  parts_.Settings->SetLastFilter(answer->FilterIndex);
  OpenIntoEditor(QFileInfo(answer->Files.front()).absoluteFilePath());
  return true;
}

void DocumentCommands::LoadWithReadings() {
  if (!Load()) return;
  ProcessPendingEvents();
  parts_.Runner->Run();  // also when the dialog was cancelled: the editor's text is annotated
}

bool DocumentCommands::OpenHanded(const QString& file) {
  return SaveFirstQuestion() && OpenIntoEditor(QFileInfo(file).absoluteFilePath());
}

void DocumentCommands::OpenAtStart(const QString& file) {
  try {
    LoadTextFile(QFileInfo(file).absoluteFilePath());
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);
    return;
  }
  parts_.NameChanged();
  if (parts_.FileUsed) parts_.FileUsed(QFileInfo(file).absoluteFilePath());
}

bool DocumentCommands::OpenIntoEditor(const QString& file) {
  openDialogFile_ = file;
  try {
    LoadTextFile(file);
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);  // the editor, its name, its state and the boxes are as they were
    return false;
  }
  ShowEncodingLabel();
  parts_.NameChanged();
  parts_.Paste->IsPasteText = false;
  if (parts_.FileUsed) parts_.FileUsed(file);
  return true;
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
    editor->ApplyColours();  // saved with every reading's colour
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

bool DocumentCommands::SaveAs() {
  SettingsModel& settings = *parts_.Settings;
  const QString current = FromPath(parts_.Doc->CurrentFileName());
  FileRequest request = DocumentRequest(settings.Values().OldDialogFilterIndex, false,
                                        current.isEmpty() ? saveDialogFile_ : current);
  request.Title = texts::kSaveAsTitle;
  const auto answer = parts_.Asker->SaveFile(request);
  if (!answer) return false;
  settings.SetLastFilter(answer->FilterIndex);
  QString file = QFileInfo(answer->Files.front()).absoluteFilePath();
  if (FileExtension(ToPath(file)).empty())
    file += settings.Values().OldDialogFilterIndex == 1 ? QStringLiteral(".txt") : QStringLiteral(".rtf");
  saveDialogFile_ = file;

  if (QFileInfo::exists(file) && !parts_.Asker->Confirm(texts::kOverwrite)) return false;
  try {
    WriteDocument(file);
  } catch (const std::exception& error) {
    ReportError(*parts_.Asker, error);  // name, state and caption stay as they were
    return false;
  }
  parts_.Doc->SavedAs(ToPath(file));
  parts_.NameChanged();
  if (parts_.FileUsed) parts_.FileUsed(file);
  return true;
}

}  // namespace kanasoe
