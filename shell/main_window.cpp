// The main window's controls, creation and closing.
#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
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
#include "shell/fonts.h"
#include "shell/qt_text.h"
#include "shell/line_number_gutter.h"
#include "platform/rich_edit.h"
#include "shell/settings_store.h"
#include "shell/texts.h"

using namespace kanasoe;

TForm1* Form1 = nullptr;

TForm1::TForm1(FormOptions options, QWidget* parent)
    : QMainWindow(parent),
      serviceFactory_(options.ReadingService),
      dialogs_(options.Dialogs),
      options_(std::move(options)) {
  Q_ASSERT(dialogs_);
  CreateControls();
  CreateMenus();
  ConnectHandlers();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::SetReadingService(ReadingServiceFactory factory) {
  serviceFactory_ = std::move(factory);
}

void TForm1::CreateControls() {
  setWindowTitle(texts::kAppTitle);
  setFont(GothicFont(16));
  Client = new QWidget(this);
  Client->setObjectName(QStringLiteral("Client"));
  Client->setAutoFillBackground(true);
  setCentralWidget(Client);

  RichEdit1 = new RichEdit(Client);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setGeometry(88, 8, 458, 177);
  RichEdit1->SetFont(GothicFont(16));
  RichEdit1->SetBothScrollBars(true);
  RichEdit1->SetWordWrap(false);
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);

  RichEdit2 = new RichEdit(Client);
  RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
  RichEdit2->setGeometry(88, 104, 458, 177);
  RichEdit2->SetWordWrap(false);
  RichEdit2->hide();

  ImgLineNo = new LineNumberGutter(Client);
  ImgLineNo->setObjectName(QStringLiteral("ImgLineNo"));
  ImgLineNo->setGeometry(8, 8, 74, 145);
  ImgLineNo->SetLabelStyle(font(), palette().color(QPalette::Button));

  Btn1 = new QPushButton(texts::kExecute, Client);
  Btn1->setObjectName(QStringLiteral("Btn1"));
  Btn1->setGeometry(32, 287, 201, 33);
  Btn1->setFont(UiGothicFont(13, true));
  Btn1->setEnabled(false);

  LblEncoding = new QLabel(texts::kEncodingLabel, Client);
  LblEncoding->setObjectName(QStringLiteral("LblEncoding"));
  LblEncoding->setGeometry(256, 295, 119, 13);
  LblEncoding->setFont(GothicFont(13));
  LblEncoding->adjustSize();

  LblRubiing = new QLabel(texts::kBusy + QStringLiteral("....."), Client);
  LblRubiing->setObjectName(QStringLiteral("LblRubiing"));
  LblRubiing->setGeometry(32, 326, 169, 15);
  LblRubiing->setFont(UiGothicFont(15, true));
  LblRubiing->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  LblRubiing->setMinimumHeight(15);
  LblRubiing->adjustSize();
  LblRubiing->hide();

  MemoErrLines = new QPlainTextEdit(Client);
  MemoErrLines->setObjectName(QStringLiteral("MemoErrLines"));
  MemoErrLines->setGeometry(8, 328, 529, 73);
  MemoErrLines->setReadOnly(true);
  MemoErrLines->setFont(GothicFont(13));
  MemoErrLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette red = MemoErrLines->palette();
  red.setColor(QPalette::Text, QColor(255, 0, 0));
  MemoErrLines->setPalette(red);
  MemoErrLines->setPlainText(FromU16(kFailedLinesHeader));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  Timer1->setTimerType(Qt::PreciseTimer);  // the busy dots move on time

  // Client area 554 × 414 below the menu bar.
  Client->setMinimumSize(0, 0);
  resize(554, 414);
}

void TForm1::ConnectHandlers() {
  Client->installEventFilter(this);
  connect(Btn1, &QPushButton::clicked, this, [this] { Btn1Click(); });
  connect(RichEdit1->document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { EditorContentsChange(position, added); });
  connect(RichEdit1, &QTextEdit::textChanged, this, [this] { RichEdit1Change(); });
  connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    PopupMenu1->popup(RichEdit1->mapToGlobal(at));
  });
  connect(RichEdit1->verticalScrollBar(), &QScrollBar::sliderReleased, this,
          [this] { RichEditScrollEnded(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  ImgLineNo->Follow(*RichEdit1);  // rows that flow anew move their numbers
  connect(ImgLineNo, &LineNumberGutter::EditorReflowed, this, [this] { RichEditScrollEnded(); });
  ConnectDocumentCommands();
  Timer1->start();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Client && event->type() == QEvent::Resize) FormResize();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormCreate() {
  StartClipboardCapture();
  // The program folder holds ReadMe.txt; the data folder the settings and
  // the user dictionary.
  Folda = options_.ProgramFolder.isEmpty() ? ProgramFolder() : options_.ProgramFolder;
  if (!Folda.endsWith('/')) Folda += '/';
  DataFolda = options_.DataFolder.isEmpty() ? StandardDataFolder() : options_.DataFolder;
  if (!DataFolda.endsWith('/')) DataFolda += '/';
  EnsureFolder(DataFolda);

  SystemFontName = QFontDatabase::systemFont(QFontDatabase::TitleFont).family().left(31);
  doc_.IsSaved = true;
  IsStart = true;
  WireSettingsMenus();

  ImgLineNo->setGeometry(ImgLineNo->x(), RichEdit1->y(), ImgLineNo->width(), RichEdit1->height());
  ReadSettings();
  LoadDictionary();

  // Centred on the screen when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
  ProcessPendingEvents();
  if (options_.Arguments.size() >= 2) {
    ProcessCommandLine();
  } else if (options_.Arguments.size() == 1 && QFileInfo(options_.Arguments[0]).isFile()) {
    OpenStartupFile(options_.Arguments[0]);  // "Open with" from a file manager
  } else if (MenuStartRubi->isChecked()) {
    StartupAnnotation();
  }
  IsStart = false;
}

void TForm1::OpenStartupFile(const QString& file) {
  try {
    LoadTextFile(QFileInfo(file).absoluteFilePath());
  } catch (const std::exception& error) {
    ReportError(error);
    return;
  }
  SetFileCaption();
}

void TForm1::StartupAnnotation() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasText() || data->text().isEmpty()) return;
  RichEdit2->clear();
  RichEdit2->paste();
  ClipBoardText = data->text();
  PasteSL = FromLines(SplitLines(ToU16(ClipBoardText)));
  IsPasteText = true;
  ProcessPendingEvents();
  Btn1Click();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();  // closing is never refused, not even by a failed write
  try {
    FormCloseQuery();
  } catch (...) {
    ReportCurrentException();
  }
}

void TForm1::FormCloseQuery() {
  SaveFirstQuestion();
  Settings().WriteOldDialogFilterIndex(OldDialogFilterIndex);
}

void TForm1::FormDestroy() {
  Timer1->stop();
  if (Form1 == this) Form1 = nullptr;
}

QString TForm1::RubiChar() const { return QString::fromStdU16String(doc_.Settings.RubiChar()); }

QColor TForm1::RubiColor() const {
  // While colouring is off the readings are painted like the text around them.
  const auto colour = doc_.Settings.RubiColor();
  return colour ? QColor(colour->red, colour->green, colour->blue) : FontColor();
}

QColor TForm1::FontColor() const { return QColor(Qt::black); }
