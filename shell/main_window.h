// The main window. Its handlers keep the names that trace the program's
// behaviour and hand the work to the rooms it owns: the pass runner (every
// long rewrite of the editor, busy state held by a guard), the document
// commands (open, save), the batch runner, the settings model, the menus, the
// editor view and the review marks. ConnectHandlers wires the signals.
#pragma once

#include <QMainWindow>
#include <exception>
#include <memory>
#include <optional>

#include "dictionary/dictionary_store.h"
#include "documents/document.h"
#include "ruby/ruby_text.h"
#include "shell/document_commands.h"
#include "shell/editor_view.h"
#include "shell/form_options.h"
#include "shell/main_menus.h"
#include "shell/pass_runner.h"
#include "shell/settings_model.h"

class QAction;
class QKeyEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace kanasoe {
class BatchRunner;
class ClipboardCapture;
class EditCommands;
class ReviewPanel;
}  // namespace kanasoe

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the controls and menus; FormCreate does the start-up work.
  explicit TForm1(FormOptions options, QWidget* parent = nullptr);
  ~TForm1() override;

  // The open document, changed only through the window's commands.
  const kanasoe::Document& Doc() const { return doc_; }
  kanasoe::Dialogs& Dialogs() const { return *dialogs_; }
  void SetReadingService(kanasoe::ReadingServiceFactory factory) { serviceFactory_ = std::move(factory); }

  // Start-up, in order: folders, settings, the dictionary, showing the
  // window, then the command-line batch, the file named or the start-up pass.
  void FormCreate();
  // False when the user cancelled the save question: the window stays.
  bool FormCloseQuery();
  void FormDestroy();

  // The pass, colouring and the failure list (the pass runner's work).
  void Btn1Click() { runner_.Run(); }
  void RedoRubi() { runner_.Redo(); }
  void ColorRubi() { runner_.ColorRubi(); }
  void RecolorRubi() { runner_.Recolor(); }
  int ListFailedLines() { return runner_.ListFailedLines(); }
  void StartupAnnotation();  // the clipboard's text, when the user asked for it
  void OpenStartupFile(const QString& file) { commands_.OpenAtStart(file); }  // as 読み込み does
  void OpenHandedFile(const QString& file) { commands_.OpenHanded(file); }  // from a later start
  // The editor view (main_window_view.cpp; the work is the view's).
  void DrawLineNumbers(), RichEditScrollEnded(), Timer1Timer(), FormResize(), RichEdit1Change();
  void ChangeFont(QWidget* ctrl);
  void SetFileCaption();  // "かなそえ-" and the shortened file name, or "かなそえ"
  // Menus, edit and help commands (main_window_commands.cpp, _export.cpp).
  void MenuFileClick(), MenuHenshuClick(), PopupMenu1Popup();
  void MenuCopyClick(), MenuAllSelectClick(), MenuHelpClick();
  void GoToLine(int line);  // the caret at the start of a line (from 0), in view
  void MenuExportRubyClick();  // the readings set above the kanji
  void MenuPageViewClick();  // pages with the readings, print, PDF
  void CreateDialogs(), MenuAboutClick(), MenuDictionaryClick(), MenuSetHotKeyClick();
  // Clipboard capture and the paste commands (main_window_capture.cpp).
  kanasoe::ClipboardCapture* Capture = nullptr;
  void StartClipboardCapture();
  bool ClipboardCaptureAvailable() const;
  void StageClipboard(const QString& text);  // into RichEdit2, for the next pass
  bool PasteReplacesAll() const;  // the editor is empty or wholly selected
  void MenuPasteClick();
  void RichEdit1KeyDown(const QKeyEvent& event);
  // Documents (the document commands' work) and batches.
  void MenuLoadClick() { commands_.Load(); }
  void MenuLoadWithRubiClick() { commands_.LoadWithReadings(); }
  void MenuReSaveClick() { commands_.Save(); }
  void MenuSaveClick() { commands_.SaveAs(); }
  void MenuOpenFileAndSaveFileClick(), ProcessCommandLine();
  // Throws FileReadError, leaving the editor and the document as they were.
  void LoadTextFile(const QString& fileName) { commands_.LoadTextFile(fileName); }
  // A changed document: "save first?"; false when the user cancelled.
  bool SaveFirstQuestion() { return commands_.SaveFirstQuestion(); }
  // Settings and restyling (main_window_settings.cpp): the items have
  // toggled or checked themselves when these run.
  void MenuStartRubiClick(), MenuIsRubiColorClick();
  void MenuExceptRubiClick(QAction* sender), MenuRubiColorClick(QAction* sender);
  void MenuRubiCharClick(QAction* sender), MenuNoMarkClick(QAction* sender);
  // The user dictionary: read at start-up; the dictionary editor's list
  // replaces it in memory first, then in Dictionary.ini.
  void LoadDictionary();
  void SaveDictionary(const kanasoe::Dictionary& list);
  const kanasoe::DictionaryStore& DictionaryList() const { return DicStore; }

  // What tests and the program ask of the window.
  bool IsBusy() const { return runner_.IsBusy(); }
  bool IsStarting() const { return IsStart; }
  bool QuitRequested() const { return quitRequested_; }
  int LastDialogFilterIndex() const { return settings_.Values().OldDialogFilterIndex; }
  int SavedFileCount() const;
  bool IsQuietBatch() const;
  QString DataFolder() const { return DataFolda; }
  int CaptureKey() const { return settings_.Values().HotKey; }
  QString CapturedText() const { return paste_.ClipBoardText; }
  QStringList StagedLines() const { return paste_.PasteSL; }
  bool IsStagedForPass() const { return paste_.IsPasteText; }

  // Recent files, dropped files and the window's place (main_window_files.cpp).
  void FileUsed(const QString& file);  // opened or saved: first in the recent files
  void MenuRecentShow();
  void OpenRecentFile(const QString& file);  // as 読み込み, after its dialog
  void FilesDropped(const QStringList& files);  // one opens; several may be a batch

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WindowCaptureHost;
  class HotKeyFile;
  void CreateControls(), CreateMenus(), ConnectHandlers();
  void ReadSettings(), CheckSettingsMenus();
  void ReportError(const std::exception& error);
  kanasoe::BatchRunner& Batch();
  void ShowAnnotatedDocument();  // after a batch
  void EndProgram(int exitCode = 0);
  std::filesystem::path ConfigFile() const;
  bool PlaceAsLastTime();  // the place kept at the last close; false without one
  void KeepPlace();
  // Typing: BeforeRubiSL and the failed lines follow the blocks a change touched.
  void EditorContentsChange(int position, int added);
  std::optional<kanasoe::LineEdit> FollowEditInLines();
  void FollowEditInFailedLines(const std::optional<kanasoe::LineEdit>& edit);
  kanasoe::ruby::RubyText EditorRuby() const;
  bool Rubiing() const { return runner_.IsBusy(); }  // a long operation is rewriting the editor
  bool FileLoading() const { return commands_.IsLoading(); }

  kanasoe::EditorView view_;  // the controls and their display state
  kanasoe::MainMenus menus_;
  kanasoe::Document doc_;  // with the annotation settings
  kanasoe::SettingsModel settings_{doc_};  // the rest of what Config.ini keeps
  kanasoe::PasteState paste_;
  kanasoe::ReadingServiceFactory serviceFactory_;
  kanasoe::Dialogs* dialogs_;
  FormOptions options_;
  kanasoe::PassRunner runner_;
  kanasoe::DocumentCommands commands_;
  bool IsStart = false;
  QString SystemFontName;
  QString Folda, DataFolda;  // the program's and the data folder, ending in "/"
  kanasoe::DictionaryStore DicStore;  // as Dictionary.ini holds it
  bool quitRequested_ = false;
  std::unique_ptr<kanasoe::BatchRunner> batch_;
  kanasoe::ReviewPanel* review_ = nullptr;  // the doubtful readings' marks and list
  kanasoe::EditCommands* edit_ = nullptr;  // undo, find, go to a line, wrap, zoom, keys
};
