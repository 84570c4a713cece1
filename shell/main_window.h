// The main window: the editor over the open document's model, its controls,
// menus and their handlers. The handlers are split over main_window_*.cpp by
// concern; what they decide lives in the Document (documents/document.h).
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "dictionary/dictionary_store.h"
#include "documents/document.h"
#include "engine/msime.h"
#include "ruby/ruby_text.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kanasoe {
class ClipboardCapture;
class Dialogs;
class SettingsFile;
class RichEdit;
class LineNumberGutter;
}  // namespace kanasoe

// What the window is built with; the program passes the real parts, tests
// their own.
struct FormOptions {
  kanasoe::ReadingServiceFactory ReadingService;
  // Where the reading service looks for its dictionary, for the message
  // shown when it cannot be had.
  QString ReadingServiceFolder;
  // The dictionaries it reads with, for the About box ("IPADIC + UniDic").
  QString ReadingServiceNames;
  kanasoe::Dialogs* Dialogs = nullptr;  // required
  QString DataFolder;                   // empty: under the user's documents folder
  QString ProgramFolder;                // empty: the running program's folder
  QStringList Arguments;       // the command line after the program's name
  // Ends the program with an exit code; empty: the application's exit, posted.
  std::function<void(int)> Quit;
};

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the controls and menus; FormCreate does the start-up work.
  explicit TForm1(FormOptions options, QWidget* parent = nullptr);
  ~TForm1() override;

  // The open document: its text's annotation state, settings, name and
  // saved state.
  kanasoe::Document& Doc() { return doc_; }
  const kanasoe::Document& Doc() const { return doc_; }
  kanasoe::Dialogs& Dialogs() const { return *dialogs_; }
  void SetReadingService(kanasoe::ReadingServiceFactory factory);

  // Start-up, in order: folders, settings, the dictionary, showing the
  // window, then the command-line batch or the start-up annotation.
  void FormCreate();
  void FormCloseQuery();
  void FormDestroy();

  // --- Handlers -----------------------------------------------------------
  void Btn1Click();
  void RedoRubi();
  void ColorRubi();
  void RecolorRubi();
  int ListFailedLines();
  // Annotates the clipboard's text at start-up when the user asked for it.
  void StartupAnnotation();
  // Opens the one file named on the command line, as 読み込み does.
  void OpenStartupFile(const QString& file);
  // Opens a file a later start of the program handed over, as 読み込み does.
  void OpenHandedFile(const QString& file);

  void DrawLineNumbers();
  void RichEditScrollEnded();
  void Timer1Timer();
  void FormResize();
  void RichEdit1Change();
  void ChangeFont(QWidget* ctrl);
  // "かなそえ-" and the shortened CurrentFileName, or "かなそえ" alone.
  void SetFileCaption();

  void MenuFileClick();
  void MenuHenshuClick();
  void PopupMenu1Popup();
  void MenuCopyClick();
  void MenuAllSelectClick();
  void MenuHelpClick();
  // Writes the text with its readings set above the kanji (main_window_export.cpp).
  void MenuExportRubyClick();

  // The other windows and the commands that open them (main_window_dialogs.cpp).
  void CreateDialogs();
  void MenuAboutClick();
  void MenuDictionaryClick();
  void MenuSetHotKeyClick();

  // Clipboard capture and the paste commands (main_window_capture.cpp).
  kanasoe::ClipboardCapture* Capture = nullptr;
  void StartClipboardCapture();
  bool ClipboardCaptureAvailable() const;
  // Puts the clipboard's content into RichEdit2 for the next pass.
  void StageClipboard(const QString& text);
  bool PasteReplacesAll() const;  // the editor is empty or wholly selected
  void MenuPasteClick();
  void RichEdit1KeyDown(const QKeyEvent& event);

  // Documents (main_window_documents.cpp).
  void MenuLoadClick();
  void MenuLoadWithRubiClick();
  void MenuReSaveClick();
  void MenuSaveClick();
  void MenuOpenFileAndSaveFileClick();
  void ProcessCommandLine();
  // Loads `fileName` into the editor; throws FileReadError, leaving the
  // editor and the document as they were.
  void LoadTextFile(const QString& fileName);
  // Offers to save a changed document that has a name.
  void SaveFirstQuestion();

  // Settings (main_window_settings.cpp). The menu items have already toggled
  // or checked themselves when their handler runs; while start-up runs the
  // handlers put the check marks back and do nothing else.
  void MenuStartRubiClick();
  void MenuExceptRubiClick(QAction* sender);
  void MenuRubiColorClick(QAction* sender);
  void MenuIsRubiColorClick();
  // Restyling the annotated text in place (main_window_restyle.cpp).
  void MenuRubiCharClick(QAction* sender);
  void MenuNoMarkClick(QAction* sender);
  // The user dictionary: read at start-up; replaced by the dictionary editor
  // with its list, in memory first, then in Dictionary.ini.
  void LoadDictionary();
  void SaveDictionary(const kanasoe::Dictionary& list);
  const kanasoe::DictionaryStore& DictionaryList() const { return DicStore; }

  // --- What tests and the program ask of the window ------------------------
  bool IsBusy() const { return Rubiing; }
  bool IsStarting() const { return IsStart; }
  bool QuitRequested() const { return quitRequested_; }
  int LastDialogFilterIndex() const { return OldDialogFilterIndex; }
  int SavedFileCount() const { return SaveFileCount; }
  bool IsQuietBatch() const { return CommandNoDialog; }
  QString DataFolder() const { return DataFolda; }
  int CaptureKey() const { return HotKey; }
  // The paste markers: the clipboard's text taken last, its lines, and
  // whether the next pass reads the staged content.
  QString CapturedText() const { return ClipBoardText; }
  QStringList StagedLines() const { return PasteSL; }
  bool IsStagedForPass() const { return IsPasteText; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WindowCaptureHost;
  class HotKeyFile;
  void CreateControls();
  void CreateMenus();
  void CreateMenuBar();
  void CreatePopupMenu();
  void ConnectHandlers();
  void ConnectDocumentCommands();
  void WireSettingsMenus();
  void ReadSettings();
  kanasoe::SettingsFile Settings() const;

  // The busy state around a long operation on the editor.
  void BeginBusy();
  void EndBusy();
  void SetViewMode(bool wrap);
  void WriteBack(const kanasoe::Lines& lines);
  void ReportFailures(int& lastFailedLine);
  void PlaceCaretAfterPass(int lastFailedLine);
  void RestyleInPlace(const kanasoe::Lines& text);
  // Tells the user that no reading service can be had, naming where it was
  // looked for.
  void ReportMissingService();
  void ReportError(const std::exception& error);
  // Writes the document to `fileName` (".txt": UTF-16 text, else RTF): the
  // annotated text from the model, an edited one from the editor.
  void WriteDocument(const QString& fileName);
  // One file of a batch; false stops the batch.
  bool MakeRubiFile(const QString& source, bool* written);
  // Shows the document's annotated text after a batch.
  void ShowAnnotatedDocument();
  void EndProgram(int exitCode = 0);
  int GutterWidth() const;
  // The settings as the editor shows them.
  QString RubiChar() const;
  QColor RubiColor() const;
  QColor FontColor() const;
  void CheckSettingsMenus();
  // Typing in a long text: BeforeRubiSL and the failed lines follow each
  // change from the blocks it touched instead of from the whole text.
  struct EditorEdit {
    int first = 0;        // the first block changed
    int removed = 0;      // lines it replaced
    kanasoe::Lines added;  // the lines in their place
  };
  void EditorContentsChange(int position, int added);
  std::optional<EditorEdit> FollowEditInLines();
  void FollowEditInFailedLines(const std::optional<EditorEdit>& edit);
  kanasoe::ruby::RubyText EditorRuby() const;

  // --- Controls -----------------------------------------------------------
  QWidget* Client = nullptr;  // the client area the controls are placed in
  kanasoe::RichEdit* RichEdit1 = nullptr;
  kanasoe::RichEdit* RichEdit2 = nullptr;  // hidden staging box for pasted content
  kanasoe::LineNumberGutter* ImgLineNo = nullptr;
  QPushButton* Btn1 = nullptr;
  QLabel* LblEncoding = nullptr;
  QLabel* LblRubiing = nullptr;
  QPlainTextEdit* MemoErrLines = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QTimer* Timer1 = nullptr;

  // --- Menus --------------------------------------------------------------
  QMenu* MenuFile = nullptr;
  QAction* MenuLoad = nullptr;
  QAction* MenuLoadWithRubi = nullptr;
  QAction* MenuReSave = nullptr;
  QAction* MenuSave = nullptr;
  QAction* MenuExportRuby = nullptr;  // readings above the kanji (main_window_export.cpp)
  QAction* MenuOpenFileAndSaveFile = nullptr;
  QMenu* MenuHenshu = nullptr;
  QAction* MenuCopy = nullptr;
  QAction* MenuPaste = nullptr;
  QAction* MenuAllSelect = nullptr;
  QMenu* MenuConfig = nullptr;
  QAction* MenuStartRubi = nullptr;
  QAction* MenuIsRubiColor = nullptr;
  QMenu* MenuRubiColor = nullptr;
  QAction* MenuSetHotKey = nullptr;
  QAction* MenuDictionary = nullptr;
  QMenu* H1 = nullptr;
  QAction* MenuHelp = nullptr;
  QAction* MenuAbout = nullptr;
  QAction* PopUpMenuCopy = nullptr;
  QAction* PopUpMenuPaste = nullptr;
  QAction* PopUpMenuAllSelect = nullptr;
  // The radio groups, indexed like the style table and Config.ini.
  std::array<QAction*, 7> MenuExceptRubi{};
  std::array<QAction*, 4> MenuRubiChars{};
  std::array<QAction*, 4> MenuRubiColors{};
  std::array<QAction*, 4> MenuMarks{};

  // --- State --------------------------------------------------------------
  kanasoe::Document doc_;
  bool Rubiing = false;  // a long operation is rewriting the editor
  QString ClipBoardText;
  QStringList PasteSL;       // lines taken from the clipboard
  bool IsPasteText = false;  // the next pass reads RichEdit2
  bool AllPasting = false;
  QString SystemFontName;
  int TimeCount = 1;
  bool IsStart = false;
  int OldDialogFilterIndex = 1;
  int FirstVisibleLineNo = 0;
  // Above 0 while the gutter is repainted outside Timer1Timer: ticks then
  // only move the busy dots.
  int Timer1Paused = 0;
  bool FileLoading = false;
  int SaveFileCount = 0;
  bool CommandNoDialog = false;
  QString Folda;      // program folder, ending in "/"
  QString DataFolda;  // data folder, ending in "/"
  int HotKey = 0x10;  // the capture key: Shift
  // The user dictionary as Dictionary.ini holds it (DicWord, DicRubi,
  // DicWordCount), for the dictionary editor; the document's settings hold
  // it as the pass takes it.
  kanasoe::DictionaryStore DicStore;
  // The file dialogs offer the name chosen in them last.
  QString openDialogFile_;
  QString saveDialogFile_;
  bool quitRequested_ = false;
  // The editor's last change, as blocks: the first changed, how many stand
  // there now, how many the document has; unknown after several changes.
  struct { bool pending = false, known = false; int first = 0, blocks = 0, total = 0; } change_;
  bool linesInStep_ = false;   // BeforeRubiSL holds the editor's lines
  bool lastLineDropped_ = false;  // the editor ends in an empty block, not a line
  bool failedInStep_ = false;  // failedLines_ holds the editor's failed lines
  std::vector<int> failedLines_;
  // The editor scrolls by pixels: the gutter also follows scrolls within a line.
  int gutterScrollValue_ = 0;
  kanasoe::ReadingServiceFactory serviceFactory_;
  kanasoe::Dialogs* dialogs_;
  FormOptions options_;
};

// The main window, for the other windows.
extern TForm1* Form1;
