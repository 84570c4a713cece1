// The main window's controls, creation and closing.
#include "shell/main_window.h"
#include "shell/window_files.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "engine/failed_lines.h"
#include "platform/event_pump.h"
#include "platform/folders.h"
#include "platform/window_placement.h"
#include "shell/batch_runner.h"
#include "shell/edit_commands.h"
#include "shell/fonts.h"
#include "shell/qt_text.h"
#include "widgets/line_number_gutter.h"
#include "review/qt/review_panel.h"
#include "widgets/failed_lines_box.h"
#include "widgets/rich_edit.h"
#include "shell/settings_store.h"
#include "shell/texts.h"

using namespace kanasoe;


// Builds the window in two stages. The constructor creates the controls and menus and joins their
// signals to handlers; FormCreate then settles the folders, reads the settings, shows the window
// and picks the start-up work. Signal handlers pass through Reported, so their exceptions end in
// the error report. The helper objects made in ConnectHandlers share the view, document and paste
// state, and ask for paths and busy state through functions, because those values change after
// construction. Closing asks about unsaved text first, and the destructor stops the timer before
// the controls go.
TForm1::TForm1(FormOptions options, QWidget* parent)
    : QMainWindow(parent),
      serviceFactory_(options.ReadingService),
      dialogs_(options.Dialogs),
      options_(std::move(options)),
      runner_({&view_, &doc_, dialogs_, &paste_, &serviceFactory_, options_.ReadingServiceFolder,
               [this] { return IsQuietBatch(); }}),
      commands_({&view_, &doc_, dialogs_, &settings_, &paste_, &runner_, [this] { RichEdit1Change(); },
                 [this] { SetFileCaption(); }, [this](const QString& file) { files_->Used(file); }}) {
  // Members are initialised in the order the class declares them. serviceFactory_ and dialogs_
  // must stay declared above options_, since they read the parameter before it is moved from, and
  // runner_ below it, since it reads options_ itself.
  Q_ASSERT(dialogs_);
  // ConnectHandlers uses the pointers the two calls before it fill in, so it comes last.
  CreateControls();
  CreateMenus();
  ConnectHandlers();
}

TForm1::~TForm1() {
  FormDestroy();
  // The review marks watch the editor and the labels: they go before the
  // controls do, so nothing calls them back while the window comes apart.
  delete review_;
}

void TForm1::CreateControls() {
  setWindowTitle(texts::kAppTitle);
  setFont(GothicFont(16));
  view_.Client = new QWidget(this);
  view_.Client->setObjectName(QStringLiteral("Client"));
  view_.Client->setAutoFillBackground(true);
  setCentralWidget(view_.Client);

  view_.RichEdit1 = new RichEdit(view_.Client);
  view_.RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  view_.RichEdit1->setGeometry(88, 8, 458, 177);
  view_.RichEdit1->SetFont(GothicFont(16));
  view_.RichEdit1->SetBothScrollBars(true);
  view_.RichEdit1->SetWordWrap(false);
  view_.RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);

  // A hidden holding place: StartupAnnotation pastes the clipboard here, so the visible editor is
  // untouched until a pass begins.
  view_.RichEdit2 = new RichEdit(view_.Client);
  view_.RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
  view_.RichEdit2->setGeometry(88, 104, 458, 177);
  view_.RichEdit2->SetWordWrap(false);
  view_.RichEdit2->hide();

  view_.ImgLineNo = new LineNumberGutter(view_.Client);
  view_.ImgLineNo->setObjectName(QStringLiteral("ImgLineNo"));
  view_.ImgLineNo->setGeometry(8, 8, 74, 145);
  view_.ImgLineNo->SetLabelStyle(font(), palette().color(QPalette::Button));

  view_.Btn1 = new QPushButton(texts::kExecute, view_.Client);
  view_.Btn1->setObjectName(QStringLiteral("Btn1"));
  view_.Btn1->setGeometry(32, 287, 201, 33);
  view_.Btn1->setFont(UiGothicFont(13, true));
  view_.Btn1->setEnabled(false);

  view_.LblEncoding = new QLabel(texts::kEncodingLabel, view_.Client);
  view_.LblEncoding->setObjectName(QStringLiteral("LblEncoding"));
  view_.LblEncoding->setGeometry(256, 295, 119, 13);
  view_.LblEncoding->setFont(GothicFont(13));
  view_.LblEncoding->adjustSize();

  // Sized with all five dots in the text, so a shorter row of dots also fits. The minimum height
  // is set before adjustSize, which therefore cannot make the label lower than 15.
  view_.LblRubiing = new QLabel(texts::kBusy + QStringLiteral("....."), view_.Client);
  view_.LblRubiing->setObjectName(QStringLiteral("LblRubiing"));
  view_.LblRubiing->setGeometry(32, 326, 169, 15);
  view_.LblRubiing->setFont(UiGothicFont(15, true));
  view_.LblRubiing->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  view_.LblRubiing->setMinimumHeight(15);
  view_.LblRubiing->adjustSize();
  view_.LblRubiing->hide();

  view_.MemoErrLines = new FailedLinesBox(view_.Client);
  view_.MemoErrLines->setObjectName(QStringLiteral("MemoErrLines"));
  view_.MemoErrLines->setGeometry(8, 328, 529, 73);
  view_.MemoErrLines->setReadOnly(true);
  view_.MemoErrLines->setFont(GothicFont(13));
  view_.MemoErrLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette red = view_.MemoErrLines->palette();
  red.setColor(QPalette::Text, QColor(255, 0, 0));
  view_.MemoErrLines->setPalette(red);
  view_.MemoErrLines->SetList(FromU16(kFailedLinesHeader));
  view_.MemoErrLines->SetRowsFor(73);  // whole rows: the last is never cut

  view_.Timer1 = new QTimer(this);
  view_.Timer1->setObjectName(QStringLiteral("Timer1"));
  view_.Timer1->setInterval(500);
  view_.Timer1->setTimerType(Qt::PreciseTimer);  // the busy dots move on time

  // view_.Client area 554 × 414 below the menu bar.
  view_.Client->setMinimumSize(0, 0);
  resize(554, 414);
}

namespace {

// Every handler runs through here: an error it raises reaches the user
// through the program's general error report, and never unwinds through the
// toolkit's code that delivered the signal.
template <class Handler>
auto Reported(Handler handler) {
  // Takes as many of the signal's arguments as the handler does.
  return [handler](auto&&... args) -> decltype(handler(std::forward<decltype(args)>(args)...), void()) {
    // The decltype in the return type lets connect find out how many arguments the handler takes.
    // For clicked(bool) and a handler without parameters, the call with a bool drops out as a
    // candidate and Qt settles on none; a plain auto return type would fail to compile instead.
    try {
      handler(std::forward<decltype(args)>(args)...);
    } catch (...) {
      // Must be called inside the catch block, while there still is a current exception to report.
      ReportCurrentException();
    }
  };
}

}  // namespace

// Every signal the window answers, in one place.
void TForm1::ConnectHandlers() {
  // Client is the central widget, so its size follows the window and the menu bar; eventFilter
  // turns each of its resizes into a layout.
  view_.Client->installEventFilter(this);
  view_.SetBusyQuery([this] { return Rubiing(); });
  // The window is the context object of every connection made through here, so Qt drops them when
  // the window is destroyed.
  auto on = [this](auto* sender, auto signal, auto handler) {
    connect(sender, signal, this, Reported(handler));
  };
  const MainMenus& m = menus_;
  on(view_.Btn1, &QPushButton::clicked, [this] { Btn1Click(); });
  // The document sends contentsChange before the editor's textChanged, so the line records have
  // followed an edit by the time RichEdit1Change runs. The count of removed characters is not
  // passed on.
  on(view_.RichEdit1->document(), &QTextDocument::contentsChange,
     [this](int position, int, int added) { EditorContentsChange(position, added); });
  on(view_.RichEdit1, &QPlainTextEdit::textChanged, [this] { RichEdit1Change(); });
  // popup() returns without waiting for a choice, and emits aboutToShow first, so PopupMenu1Popup
  // has run before the items are seen.
  on(view_.RichEdit1, &QWidget::customContextMenuRequested,
     [this](QPoint at) { menus_.PopupMenu1->popup(view_.RichEdit1->mapToGlobal(at)); });
  on(view_.RichEdit1->verticalScrollBar(), &QScrollBar::sliderReleased, [this] { RichEditScrollEnded(); });
  on(view_.Timer1, &QTimer::timeout, [this] { Timer1Timer(); });

  on(m.MenuFile, &QMenu::aboutToShow, [this] { MenuFileClick(); });
  on(m.MenuLoad, &QAction::triggered, [this] { MenuLoadClick(); });
  on(m.MenuLoadWithRubi, &QAction::triggered, [this] { MenuLoadWithRubiClick(); });
  on(m.MenuRecent, &QMenu::aboutToShow, [this] { files_->ShowRecent(); });
  on(m.MenuReSave, &QAction::triggered, [this] { MenuReSaveClick(); });
  on(m.MenuSave, &QAction::triggered, [this] { MenuSaveClick(); });
  on(m.MenuExportRuby, &QAction::triggered, [this] { MenuExportRubyClick(); });
  on(m.MenuPageView, &QAction::triggered, [this] { MenuPageViewClick(); });
  on(m.MenuOpenFileAndSaveFile, &QAction::triggered, [this] { MenuOpenFileAndSaveFileClick(); });

  on(m.MenuHenshu, &QMenu::aboutToShow, [this] { MenuHenshuClick(); });
  on(m.PopupMenu1, &QMenu::aboutToShow, [this] { PopupMenu1Popup(); });
  for (QAction* item : {m.MenuCopy, m.PopUpMenuCopy}) on(item, &QAction::triggered, [this] { MenuCopyClick(); });
  for (QAction* item : {m.MenuPaste, m.PopUpMenuPaste})
    on(item, &QAction::triggered, [this] { MenuPasteClick(); });
  for (QAction* item : {m.MenuAllSelect, m.PopUpMenuAllSelect})
    on(item, &QAction::triggered, [this] { MenuAllSelectClick(); });

  // The settings items have toggled or checked themselves when these run.
  on(m.MenuStartRubi, &QAction::triggered, [this] { MenuStartRubiClick(); });
  // Each item is captured by value: the handler needs to know which member of the group was
  // chosen, and the loop variable is gone by then.
  for (QAction* item : m.MenuExceptRubi)
    on(item, &QAction::triggered, [this, item] { MenuExceptRubiClick(item); });
  for (QAction* item : m.MenuRubiChars)
    on(item, &QAction::triggered, [this, item] { MenuRubiCharClick(item); });
  on(m.MenuIsRubiColor, &QAction::triggered, [this] { MenuIsRubiColorClick(); });
  for (QAction* item : m.MenuRubiColors)
    on(item, &QAction::triggered, [this, item] { MenuRubiColorClick(item); });
  for (QAction* item : m.MenuMarks) on(item, &QAction::triggered, [this, item] { MenuNoMarkClick(item); });
  on(m.MenuSetHotKey, &QAction::triggered, [this] { MenuSetHotKeyClick(); });
  on(m.MenuDictionary, &QAction::triggered, [this] { MenuDictionaryClick(); });

  on(m.MenuHelp, &QAction::triggered, [this] { MenuHelpClick(); });
  on(m.MenuAbout, &QAction::triggered, [this] { MenuAboutClick(); });
  // The panel gets the dictionary's path as a function because DataFolda is still empty here;
  // FormCreate sets it after the constructor has finished.
  review_ = new ReviewPanel({&doc_, view_.RichEdit1, view_.LblEncoding, view_.MemoErrLines, m.MenuHenshu, dialogs_,
      [this] { return Rubiing() || FileLoading(); },
      [this](auto edit) {
        // Held for the whole of edit() and released on leaving the scope, also when edit() throws.
        const ScopedFlag rewriting = runner_.HoldRewriting();
        edit();
      },
      [this] { return std::filesystem::path((DataFolda + QString::fromUtf8(kDictionaryFileName.data())).toStdString()); },
      [this](const Dictionary& list) { SaveDictionary(list); }, m.PopUpMenuReview,
      // Where a choice reaches the readings stage, as evidence for the runs of the word not yet read.
      [](std::u16string_view /*base*/, std::u16string_view /*reading*/) {}}, this);
  on(view_.MemoErrLines, &FailedLinesBox::LineClicked, [this](int line) { GoToLine(line); });
  on(view_.MemoErrLines, &FailedLinesBox::HeightChanged, [this] { FormResize(); });
  edit_ = new EditCommands({this, &view_, &doc_, &runner_, &commands_, &menus_, &paste_,
                            [this] { return SaveFirstQuestion(); }, [this] { SetFileCaption(); },
                            [this] { Btn1Click(); }, [this] { return settings_.File().FileName(); }});
  edit_->Connect();
  // The callback given to commands_ in the constructor uses files_, so no file may be opened
  // before this line. The written return type of the last function keeps Batch() a reference;
  // without it the lambda would return by value.
  files_ = new WindowFiles({this, menus_.MenuRecent, &commands_, dialogs_, &doc_, &paste_,
                            [this] { return settings_.File().FileName(); }, [this] { return Rubiing(); },
                            [this] { return SaveFirstQuestion(); }, [this]() -> BatchRunner& { return Batch(); }});
  view_.ImgLineNo->Follow(*view_.RichEdit1);  // rows that flow anew move their numbers
  on(view_.ImgLineNo, &LineNumberGutter::EditorReflowed, [this] { RichEditScrollEnded(); });
  // Runs from here until FormDestroy, whether or not a pass is under way.
  view_.Timer1->start();
}

// FormResize only listens in: the base class's answer is returned, so Client still receives the
// event. Its size is already the new one at this point.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_.Client && event->type() == QEvent::Resize) FormResize();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormCreate() {
  // The program folder holds ReadMe.txt; the data folder the settings and
  // the user dictionary.
  Folda = options_.ProgramFolder.isEmpty() ? ProgramFolder() : options_.ProgramFolder;
  // Paths are made by plain concatenation, so both folders must end in a slash: "/home/data"
  // becomes "/home/data/", and a file name can follow directly.
  if (!Folda.endsWith('/')) Folda += '/';
  DataFolda = options_.DataFolder.isEmpty() ? StandardDataFolder() : options_.DataFolder;
  if (!DataFolda.endsWith('/')) DataFolda += '/';
  // Comes before the settings and the dictionary are read, as the data folder may not exist on a
  // first start.
  EnsureFolder(DataFolda);

  SystemFontName = QFontDatabase::systemFont(QFontDatabase::TitleFont).family().left(31);
  // Stays true through the event pumping and start-up work below; IsStarting() reports it.
  IsStart = true;

  // Lines the gutter up with the editor, keeping its own x and width. With the sizes from
  // CreateControls its height goes from 145 to 177.
  view_.ImgLineNo->setGeometry(view_.ImgLineNo->x(), view_.RichEdit1->y(), view_.ImgLineNo->width(), view_.RichEdit1->height());
  ReadSettings();

  // Where it was left last time; centred on the screen the first time.
  if (!files_->PlaceAsLastTime()) CentreOnScreen(*this);
  show();
  ProcessPendingEvents();
  // What the first look does not need comes after it: the capture (with its
  // dialog) and the user's word list.
  StartClipboardCapture();
  LoadDictionary();
  // Two or more arguments are a batch, a single one is a file to open. A single argument that
  // names no existing file falls through, so the clipboard is still annotated if StartRubi is set.
  if (options_.Arguments.size() >= 2) {
    ProcessCommandLine();
  } else if (options_.Arguments.size() == 1 && QFileInfo(options_.Arguments[0]).isFile()) {
    OpenStartupFile(options_.Arguments[0]);  // "Open with" from a file manager
  } else if (settings_.Values().StartRubi) {
    StartupAnnotation();
  }
  IsStart = false;
}

void TForm1::StartupAnnotation() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // Without text on the clipboard nothing is staged and no pass starts.
  if (!data || !data->hasText() || data->text().isEmpty()) return;
  view_.RichEdit2->Clear();
  view_.RichEdit2->paste();
  // The clipboard owns data and may invalidate it when its contents change, so the text is copied
  // out before events are processed below.
  paste_.ClipBoardText = data->text();
  paste_.PasteSL = FromLines(SplitLines(ToU16(paste_.ClipBoardText)));
  // Marks the text as staged for the next pass, once the hidden editor, the text and its lines are
  // all filled.
  paste_.IsPasteText = true;
  ProcessPendingEvents();
  // Calls the handler, not the button, so it works although Btn1 was created disabled.
  Btn1Click();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Only the user's キャンセル keeps the window: a failed write does not.
  bool close = true;
  // An exception must not leave a Qt event handler. As close starts out true, one thrown by the
  // save question or the settings is reported and the window still closes.
  try {
    close = FormCloseQuery();
  } catch (...) {
    ReportCurrentException();
  }
  if (close) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm1::FormCloseQuery() {
  // Asked before anything is written: a cancelled close leaves the kept filter and window place as
  // they were.
  if (!SaveFirstQuestion()) return false;
  settings_.WriteLastFilter();
  files_->KeepPlace();
  return true;
}

void TForm1::FormDestroy() {
  // No tick may reach Timer1Timer while the window is being taken down. Stopping a stopped timer
  // does nothing, so a second call does no harm.
  view_.Timer1->stop();
}
