// The main window: the document editor, the state the program's parts share
// and the handlers of its controls and menus. The handlers are split over
// Unit1*.cpp by concern.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>

#include "dictionary/dictionary_store.h"
#include "engine/annotation.h"
#include "engine/msime.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kanasoe {
class Dialogs;
class SettingsFile;
class RichEdit;
class LineNumberGutter;
}  // namespace kanasoe

// What the window is built with; the program passes the real parts, tests
// their own.
struct FormOptions {
  kanasoe::ReadingServiceFactory ReadingService;
  kanasoe::Dialogs* Dialogs = nullptr;  // required
  QString DataFolder;                   // empty: under the user's documents folder
  QString ProgramFolder;                // empty: the running program's folder
  QStringList Arguments;       // the command line after the program's name
  std::function<void()> Quit;  // ends the program; empty: the application's exit, posted
};

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(FormOptions options, QWidget* parent = nullptr);
  ~TForm1() override;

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
  QAction* MenuAllRubi = nullptr;
  QAction* MenuExceptRubi1 = nullptr;
  QAction* MenuExceptRubi2 = nullptr;
  QAction* MenuExceptRubi3 = nullptr;
  QAction* MenuExceptRubi4 = nullptr;
  QAction* MenuExceptRubi5 = nullptr;
  QAction* MenuExceptRubi6 = nullptr;
  QMenu* MenuRubiChar = nullptr;
  QAction* MenuRubiChar0 = nullptr;
  QAction* MenuRubiChar1 = nullptr;
  QAction* MenuRubiChar2 = nullptr;
  QAction* MenuRubiChar3 = nullptr;
  QAction* MenuIsRubiColor = nullptr;
  QMenu* MenuRubiColor = nullptr;
  QAction* MenuRubiColorRed = nullptr;
  QAction* MenuRubiColorBlack = nullptr;
  QAction* MenuRubiColorGreen = nullptr;
  QAction* MenuRubiColorBlue = nullptr;
  QMenu* MenuMark = nullptr;
  QAction* MenuNoMark = nullptr;
  QAction* MenuMarkStar = nullptr;
  QAction* MenuMarkMaru = nullptr;
  QAction* MenuMarkShikaku = nullptr;
  QAction* MenuSetHotKey = nullptr;
  QAction* MenuDictionary = nullptr;
  QMenu* H1 = nullptr;
  QAction* MenuHelp = nullptr;
  QAction* MenuAbout = nullptr;
  QAction* PopUpMenuCopy = nullptr;
  QAction* PopUpMenuPaste = nullptr;
  QAction* PopUpMenuAllSelect = nullptr;
  // The radio groups, indexed like the items' tags.
  std::array<QAction*, 7> MenuExceptRubi{};
  std::array<QAction*, 4> MenuRubiChars{};
  std::array<QAction*, 4> MenuRubiColors{};
  std::array<QAction*, 4> MenuMarks{};

  // --- State --------------------------------------------------------------
  bool Rubiing = false;  // a long operation is rewriting the editor
  QString ClipBoardText;
  QStringList PasteSL;   // lines taken from the clipboard
  bool IsPasteText = false;  // the next pass reads RichEdit2
  // Rubi, RubiPos, KanjiMarkPos, RubiCount, BeforeRubiSL, AfterRubiSL,
  // RubiErrCount and RubiComplete of the last pass.
  kanasoe::AnnotationState Annotation;
  QString SystemFontName;
  QString CurrentFileName;
  bool IsSaved = true;
  bool AllPasting = false;
  int TimeCount = 1;
  bool IsStart = false;
  int ExceptRubiLevel = 0;
  QString RubiChar = QStringLiteral("<>");
  QColor RubiColor = QColor(255, 0, 0);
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
  kanasoe::Dictionary Dic;  // the user dictionary as the pass takes it
  // The user dictionary as Dictionary.ini holds it (DicWord, DicRubi,
  // DicWordCount), for the dictionary editor; LoadDictionary and
  // SaveDictionary keep Dic in step with it.
  kanasoe::DictionaryStore DicStore;
  QString KanjiMark;

  kanasoe::Dialogs& Dialogs() const { return *dialogs_; }
  void SetReadingService(kanasoe::ReadingServiceFactory factory);

  // --- Handlers -----------------------------------------------------------
  void FormCreate();
  // Annotates the clipboard's text at start-up when the user asked for it.
  void StartupAnnotation();
  void FormCloseQuery();
  void FormDestroy();

  void Btn1Click();
  void RedoRubi();
  void ColorRubi();
  void RecolorRubi();
  int ListFailedLines();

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
  void MenuSaveClick();
  void MenuExportRubyClick();

  // Documents (Unit1_documents.cpp).
  void MenuLoadClick();
  void MenuLoadWithRubiClick();
  void MenuReSaveClick();
  void MenuOpenFileAndSaveFileClick();
  void ProcessCommandLine();
  // Loads, annotates and writes one file of a batch; false stops the batch.
  // `written` tells whether the output was written.
  bool MakeRubiFile(const QString& source, bool* written = nullptr);
  void LoadTextFile(const QString& fileName);
  // Offers to save a changed document that has a name.
  void SaveFirstQuestion();
  // Writes the editor to `fileName` (".txt": UTF-16 text, else RTF). Throws
  // FileWriteError; the existing file is then untouched.
  void WriteDocument(const QString& fileName);
  bool QuitRequested = false;  // a batch has asked the program to end

  // Settings (Unit1_settings.cpp). The menu items have already toggled or
  // checked themselves when their handler runs; while start-up runs the
  // handlers put the check marks back and do nothing else (the colour
  // switch still enables or disables its sub-menu).
  void ReadSettings();
  // Config.ini in the data folder, for every writer of a setting.
  kanasoe::SettingsFile Settings() const;
  void MenuStartRubiClick();
  void MenuExceptRubiClick(QAction* sender);
  void MenuRubiColorClick(QAction* sender);
  void MenuIsRubiColorClick();
  // The user dictionary: read at start-up; replaced by the dictionary editor
  // with its list, in memory first, then in Dictionary.ini.
  void LoadDictionary();
  void SaveDictionary(const kanasoe::Dictionary& list);

  // Restyling the annotated text in place (Unit1_restyle.cpp).
  void MenuRubiCharClick(QAction* sender);
  void MenuNoMarkClick(QAction* sender);

  // The busy state around a long operation on the editor.
  void BeginBusy();
  void EndBusy();

  // The settings the pass reads, as the engine takes them.
  kanasoe::AnnotationSettings CurrentSettings() const;
  // The colour of the editor's plain text.
  QColor FontColor() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void CreateMenuBar();
  void CreatePopupMenu();
  void ConnectHandlers();
  void ConnectDocumentCommands();
  void ReportError(const std::exception& error);
  void EndProgram();
  // The file dialogs offer the name chosen in them last.
  QString openDialogFile_;
  QString saveDialogFile_;
  void SetViewMode(bool wrap);
  void WriteBack(const kanasoe::Lines& lines);
  void ReportFailures(int& lastFailedLine);
  void PlaceCaretAfterPass(int lastFailedLine);
  int GutterWidth() const;
  void WireSettingsMenus();
  void RestyleInPlace(const std::function<void(kanasoe::Lines&)>& rewrite);

  // The editor scrolls by pixels: the gutter also follows scrolls within a line.
  int gutterScrollValue_ = 0;
  kanasoe::ReadingServiceFactory serviceFactory_;
  kanasoe::Dialogs* dialogs_;
  FormOptions options_;
};

// The main window, for the other windows.
extern TForm1* Form1;
