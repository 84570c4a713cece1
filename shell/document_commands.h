// The File menu's commands on the open document: loading a file into the
// editor (with or without a pass after it), saving it under its name or a
// new one, and the save-first question that comes before the document is
// replaced or the window closes. Batches are the BatchRunner's.
//
//   DocumentCommands commands({&view, &doc, &dialogs, &settings, &paste, &runner, changed, caption});
//   commands.Load();        // 読み込み: the dialog, then the file
//   commands.SaveAs();      // 名前を付けて保存
#pragma once

#include <QString>
#include <functional>

#include "platform/dialogs.h"

namespace kanasoe {

class Document;
class EditorView;
class PassRunner;
class SettingsModel;
struct PasteState;

// The file dialogs' request for documents: text files, rich text, any file.
FileRequest DocumentRequest(int filterIndex, bool multiple, const QString& lastFile);
// The save question for the document `name` (a path or the unnamed
// document's name), its path shortened to keep the question on one line.
QString SaveFirstText(const QString& name);

class DocumentCommands {
 public:
  struct Parts {
    EditorView* View = nullptr;
    Document* Doc = nullptr;
    kanasoe::Dialogs* Asker = nullptr;
    SettingsModel* Settings = nullptr;  // the file dialogs' last filter
    PasteState* Paste = nullptr;
    PassRunner* Runner = nullptr;  // the pass after 「ルビを振って読み込み」
    // The editor holds a loaded file (the change handler runs once, then).
    std::function<void()> EditorFilled;
    // The document's name changed: the caption follows.
    std::function<void()> NameChanged;
    // A file was opened or saved under a name (the recent files follow).
    std::function<void(const QString&)> FileUsed;
  };
  explicit DocumentCommands(Parts parts) : parts_(std::move(parts)) {}

  // FileLoading: a file is filling the editor.
  bool IsLoading() const { return loading_; }

  // For a changed document, named or not: "save first?"; Yes runs SaveAs.
  // False when the user cancelled (in the question or in the save dialog)
  // or the save failed: the command that asked must not go on.
  bool SaveFirstQuestion();
  // 読み込み: the question, the dialog, then the file. False when the
  // question was cancelled.
  bool Load();
  // 読み込み, then the pass (also when the dialog was cancelled).
  void LoadWithReadings();
  // A file handed over from outside (a later start, a drop, the recent
  // files): as 読み込み after its dialog. False when nothing was opened.
  bool OpenHanded(const QString& file);
  // A file named at start-up: loaded, errors reported.
  void OpenAtStart(const QString& file);
  // 上書き保存 and 名前を付けて保存; errors are reported, the name kept.
  void Save();
  // True when the document was written.
  bool SaveAs();
  // The last names chosen in the open dialog (the batch's dialog starts there too).
  const QString& LastOpened() const { return openDialogFile_; }
  void SetLastOpened(const QString& file) { openDialogFile_ = file; }

  // Fills the editor from `fileName`. Throws FileReadError, leaving the
  // editor and the document as they were.
  void LoadTextFile(const QString& fileName);

 private:
  bool OpenIntoEditor(const QString& file);
  void WriteDocument(const QString& fileName);
  void ShowEncodingLabel();

  Parts parts_;
  bool loading_ = false;
  QString openDialogFile_, saveDialogFile_;  // the names chosen last
};

}  // namespace kanasoe
