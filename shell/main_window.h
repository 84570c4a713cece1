// The main window. Its handlers keep the names that trace the program's
// behaviour and move text between the editor and what it owns: the document,
// the settings, the batch runner, the menus, the editor view and the review
// marks. They live in main_window_*.cpp by concern; ConnectHandlers wires signals.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <exception>
#include <memory>
#include <optional>

#include "dictionary/dictionary_store.h"
#include "documents/document.h"
#include "ruby/ruby_text.h"
#include "shell/editor_view.h"
#include "shell/form_options.h"
#include "shell/main_menus.h"
#include "shell/settings_model.h"

class QAction;
class QKeyEvent;

namespace kanasoe {
class BatchRunner;
class ClipboardCapture;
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
  void SetReadingService(kanasoe::ReadingServiceFactory factory);

  // Start-up, in order: folders, settings, the dictionary, showing the
  // window, then the command-line batch, the file named or the start-up pass.
  void FormCreate();
  void FormCloseQuery(), FormDestroy();

  // The pass, colouring and the failure list (main_window_annotate.cpp, _colour.cpp).
  void Btn1Click(), RedoRubi(), ColorRubi(), RecolorRubi();
  int ListFailedLines();
  void StartupAnnotation();  // the clipboard's text, when the user asked for it
  void OpenStartupFile(const QString& file);  // as 読み込み does
  void OpenHandedFile(const QString& file);   // from a later start, as 読み込み does
  // The editor view (main_window_view.cpp; the work is the view's).
  void DrawLineNumbers(), RichEditScrollEnded(), Timer1Timer(), FormResize(), RichEdit1Change();
  void ChangeFont(QWidget* ctrl);
  void SetFileCaption();  // "かなそえ-" and the shortened file name, or "かなそえ"
  // Menus, edit and help commands (main_window_menus.cpp, _export.cpp, _dialogs.cpp).
  void MenuFileClick(), MenuHenshuClick(), PopupMenu1Popup();
  void MenuCopyClick(), MenuAllSelectClick(), MenuHelpClick();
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
  // Documents and batches (main_window_documents.cpp).
  void MenuLoadClick(), MenuLoadWithRubiClick(), MenuReSaveClick(), MenuSaveClick();
  void MenuOpenFileAndSaveFileClick(), ProcessCommandLine();
  // Throws FileReadError, leaving the editor and the document as they were.
  void LoadTextFile(const QString& fileName);
  void SaveFirstQuestion();  // for a changed document that has a name
  // Settings and restyling (main_window_settings.cpp, _restyle.cpp): the
  // items have toggled or checked themselves when these run.
  void MenuStartRubiClick(), MenuIsRubiColorClick();
  void MenuExceptRubiClick(QAction* sender), MenuRubiColorClick(QAction* sender);
  void MenuRubiCharClick(QAction* sender), MenuNoMarkClick(QAction* sender);
  // The user dictionary: read at start-up; the dictionary editor's list
  // replaces it in memory first, then in Dictionary.ini.
  void LoadDictionary();
  void SaveDictionary(const kanasoe::Dictionary& list);
  const kanasoe::DictionaryStore& DictionaryList() const { return DicStore; }

  // What tests and the program ask of the window.
  bool IsBusy() const { return Rubiing; }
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WindowCaptureHost;
  class HotKeyFile;
  void CreateControls(), CreateMenus(), ConnectHandlers();
  void ReadSettings(), CheckSettingsMenus();
  void BeginBusy(), EndBusy();  // around a long operation on the editor
  void SetViewMode(bool wrap);
  void WriteBack(const kanasoe::Lines& lines);
  void ReportFailures(int& lastFailedLine);
  void PlaceCaretAfterPass(int lastFailedLine);
  void RestyleInPlace(const kanasoe::Lines& text);
  void ReportMissingService();  // naming where the dictionary was looked for
  void ReportError(const std::exception& error);
  void WriteDocument(const QString& fileName);
  void OpenIntoEditor(const QString& file);  // as 読み込み does after its dialog
  kanasoe::BatchRunner& Batch();
  void ShowAnnotatedDocument();  // after a batch
  void EndProgram(int exitCode = 0);
  QString RubiChar() const;
  QColor RubiColor() const, FontColor() const;
  // Typing: BeforeRubiSL and the failed lines follow the blocks a change touched.
  void EditorContentsChange(int position, int added);
  std::optional<kanasoe::LineEdit> FollowEditInLines();
  void FollowEditInFailedLines(const std::optional<kanasoe::LineEdit>& edit);
  kanasoe::ruby::RubyText EditorRuby() const;

  kanasoe::EditorView view_;  // the controls and their display state
  kanasoe::MainMenus menus_;
  kanasoe::Document doc_;
  kanasoe::SettingsModel settings_;  // what Config.ini keeps
  kanasoe::PasteState paste_;
  bool Rubiing = false;  // a long operation is rewriting the editor
  bool IsStart = false;
  bool FileLoading = false;
  QString SystemFontName;
  QString Folda, DataFolda;  // the program's and the data folder, ending in "/"
  kanasoe::DictionaryStore DicStore;  // as Dictionary.ini holds it
  QString openDialogFile_, saveDialogFile_;  // the names chosen last
  bool quitRequested_ = false;
  std::unique_ptr<kanasoe::BatchRunner> batch_;
  kanasoe::ReadingServiceFactory serviceFactory_;
  kanasoe::Dialogs* dialogs_;
  FormOptions options_;
  kanasoe::ReviewPanel* review_ = nullptr;  // the doubtful readings' marks and list
};
