// The window against a real X server with a window manager: the gutter's
// numbers as laid out on screen, and a second start of the program itself
// handing its file to the running copy. Runs on its own Xvfb with openbox
// (see main below).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <cstdio>
#include <memory>

#include "engine/mecab_service.h"
#include "platform/application.h"
#include "widgets/rich_edit.h"
#include "platform/tests/scripted_dialogs.h"
#include "widgets/line_number_gutter.h"
#include "shell/main_window.h"
#include "shell/tests/window_controls.h"
#include "shell/tests/x_session.h"

namespace kanasoe {
namespace {

XSession* gSession = nullptr;
QString gSkipReason;

class WindowX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gSkipReason.isEmpty()) GTEST_SKIP() << gSkipReason.toStdString();
    ASSERT_TRUE(dir.isValid());
  }

  void StartWindow() {
    const std::string dicdir = ChooseMeCabDictionaryDir();
    FormOptions options;
    options.ReadingService = [dicdir] { return CreateMeCabService(dicdir); };
    options.Dialogs = &dialogs;
    options.DataFolder = dir.path() + QStringLiteral("/data/");
    options.ProgramFolder = dir.path();
    form = std::make_unique<TForm1>(std::move(options));
    form->FormCreate();
    ASSERT_TRUE(WaitUntilExposed(*form));
  }

  QString WriteText(const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }

  RichEdit& Editor() const { return *FindControl<RichEdit>(*form, "RichEdit1"); }
  LineNumberGutter& Gutter() const { return *FindControl<LineNumberGutter>(*form, "ImgLineNo"); }

  // The first row of `line` in the editor's (and the gutter's) coordinates.
  QRect FirstRow(int line) const {
    QTextCursor start(Editor().document());
    start.setPosition(Editor().LineIndex(line));
    const QRect caret = Editor().cursorRect(start);  // the row's height, in the view
    return QRect(0, caret.top() + Editor().viewport()->y(), Gutter().width(), caret.height());
  }

  // Every label stands level with its line's first row, inside the frame.
  void ExpectLabelsOnTheirLines() {
    const auto& labels = Gutter().Labels();
    ASSERT_FALSE(labels.empty());
    const QFontMetrics metrics(Gutter().LabelFont());
    for (const auto& label : labels) {
      SCOPED_TRACE(label.text.toStdString());
      const QRect row = FirstRow(label.text.toInt() - 1);
      const int centre = label.topLeft.y() + metrics.height() / 2;
      EXPECT_LE(std::abs(centre - row.center().y()), 2)
          << "label at " << label.topLeft.y() << ", row from " << row.top() << " to " << row.bottom();
      EXPECT_GE(label.topLeft.x(), 1);
      EXPECT_LE(label.topLeft.x() + metrics.horizontalAdvance(label.text), Gutter().width() - 1);
    }
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

TEST_F(WindowX11Test, GutterNumbersStandBesideTheFirstRowOfWrappedLinesRightAfterOpening) {
  StartWindow();
  QStringList lines;
  const QString longLine = QString(QStringLiteral("吾輩は猫である。名前はまだ無い。")).repeated(6);
  for (int i = 1; i <= 40; ++i) lines << (i % 2 == 0 ? longLine : QStringLiteral("短い行"));
  const QString file = WriteText(QStringLiteral("wrapped.txt"), lines.join('\n'));
  form->LoadTextFile(file);
  QTest::qWait(100);  // the window repaints; nothing is scrolled
  ASSERT_TRUE(Editor().WordWrap());
  ASSERT_GT(FirstRow(2).top() - FirstRow(1).top(), FirstRow(1).height() * 2) << "line 2 wraps";
  ExpectLabelsOnTheirLines();
  EXPECT_EQ(Gutter().Labels().front().text, QStringLiteral("1"));
}

TEST_F(WindowX11Test, CtrlZPressedAfterAPassTakesTheWholePassBack) {
  StartWindow();
  Editor().SetText(QStringLiteral("漢字を書く"));
  form->Btn1Click();
  ASSERT_EQ(Editor().Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
  form->activateWindow();
  Editor().setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::qWait(100);

  // Keys from the X server, as the user presses them.
  ASSERT_TRUE(XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+z")}));
  EXPECT_TRUE(QTest::qWaitFor([this] { return Editor().Text() == QStringLiteral("漢字を書く"); }, 5000))
      << Editor().Text().toStdString();
  EXPECT_FALSE(form->Doc().IsAnnotated());
  EXPECT_TRUE(FindControl<QPushButton>(*form, "Btn1")->isEnabled());
  ASSERT_TRUE(XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+y")}));
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return Editor().Text() == QStringLiteral("漢字<かんじ>を書<か>く\n"); }, 5000));
}

TEST_F(WindowX11Test, FourDigitNumbersStayInsideTheGutterOfASmallWindow) {
  StartWindow();
  form->resize(360, 340);
  QTest::qWait(200);
  ASSERT_GT(Editor().height(), 60) << "the editor keeps a few rows";
  QStringList lines;
  for (int i = 1; i <= 1200; ++i) lines << QStringLiteral("行");
  Editor().SetText(lines.join('\n'));
  Editor().LineScroll(1000);
  form->RichEditScrollEnded();
  ASSERT_FALSE(Gutter().Labels().empty()) << "editor " << Editor().height() << " px high";
  EXPECT_EQ(Gutter().Labels().front().text.size(), 4);
  ExpectLabelsOnTheirLines();
}

// The window manager's close (Alt+F4 under openbox) meets the save question:
// キャンセル keeps the window and its text, いいえ closes it.
TEST_F(WindowX11Test, CancelInTheSaveQuestionKeepsTheWindowOnAClose) {
  if (!gSession->HasWindowManager()) GTEST_SKIP() << "no window manager";
  StartWindow();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }, 5000));
  Editor().SetText(QStringLiteral("打ち込んだ文"));
  const QString window = QString::number(form->winId());
  dialogs.askAnswers = {Answer::Cancel};
  ASSERT_TRUE(XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), window,
                                                        QStringLiteral("alt+F4")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Questions().isEmpty(); }, 5000)) << "no question at the close";
  QTest::qWait(200);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Editor().Text(), QStringLiteral("打ち込んだ文"));
  dialogs.askAnswers = {Answer::No};
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }, 5000));
  ASSERT_TRUE(XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), window,
                                                        QStringLiteral("alt+F4")}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 5000)) << "いいえ did not close the window";
  EXPECT_EQ(dialogs.Questions().size(), 2);
}

// A file dragged from another window and dropped on the editor opens, as
// 読み込み does. The drag is a real one (XDND), the pointer moved by xdotool.
TEST_F(WindowX11Test, AFileDroppedOnTheEditorOpens) {
  if (!gSession->HasWindowManager()) GTEST_SKIP() << "no window manager";
  StartWindow();
  const QString file = WriteText(QStringLiteral("落とす.txt"), QStringLiteral("東京へ行く"));
  QWidget source;
  source.setWindowTitle(QStringLiteral("file manager"));
  source.setGeometry(form->frameGeometry().right() + 40, form->y(), 160, 120);
  source.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&source, 10000));
  QTest::qWait(300);
  const QPoint from = source.mapToGlobal(QPoint(80, 60));
  const QPoint to = Editor().viewport()->mapToGlobal(Editor().viewport()->rect().center());
  auto pointer = [](QPoint at) { return QStringList{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}; };
  ASSERT_TRUE(XSession::Run(QStringLiteral("xdotool"), pointer(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
  // The drag starts at the press; xdotool carries it over and lets go,
  // while this thread runs the drag's own loop.
  QProcess mover;
  QStringList steps{QStringLiteral("sleep"), QStringLiteral("0.5")};
  for (int i = 1; i <= 8; ++i) {
    steps << pointer(from + (to - from) * i / 8) << QStringLiteral("sleep") << QStringLiteral("0.1");
  }
  steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
  mover.start(QStringLiteral("xdotool"), steps);
  ASSERT_TRUE(mover.waitForStarted(5000));
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(file)});
  auto* drag = new QDrag(&source);  // Qt deletes it once the drop is over
  drag->setMimeData(data);
  const Qt::DropAction action = drag->exec(Qt::CopyAction);
  mover.waitForFinished(10000);
  EXPECT_EQ(action, Qt::CopyAction);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Editor().Text() == QStringLiteral("東京へ行く"); }, 5000))
      << Editor().Text().toStdString();
  EXPECT_EQ(form->Doc().CurrentFileName(), std::filesystem::path(file.toStdString()));
}


// The program itself, started twice as a file manager would.
class SecondStartTest : public WindowX11Test {
 protected:
  void TearDown() override {
    for (QProcess* p : {&first, &second}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(5000);
    }
  }

  void Start(QProcess& process, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(KANASOE_PROGRAM), args);
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  QString runtime() {
    const QString path = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  // The window whose title matches `pattern`, or nothing.
  static QString WindowNamed(const QString& pattern) {
    const auto out = XSession::Run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--name"), pattern});
    return out ? out->split('\n', Qt::SkipEmptyParts).value(0) : QString();
  }
  static QString ActiveWindow() {
    const auto out = XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    return out ? out->trimmed() : QString();
  }

  QProcess first, second;
};

TEST_F(SecondStartTest, AFileGivenToASecondStartOpensInTheRunningWindow) {
  if (!gSession->HasWindowManager()) GTEST_SKIP() << "no window manager";
  Start(first, {});
  QString window;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(window = WindowNamed(QStringLiteral("^かなそえ$"))).isEmpty(); }, 20000))
      << "the first copy shows no window";

  // Another window has the focus when the file manager starts the program.
  QWidget other;
  other.setWindowTitle(QStringLiteral("file manager"));
  other.resize(200, 100);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, 10000));
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ActiveWindow() == QString::number(other.winId()); }, 5000));

  const QString file = WriteText(QStringLiteral("開く.txt"), QStringLiteral("東京へ行く\n"));
  Start(second, {file});
  ASSERT_TRUE(second.waitForFinished(15000)) << "the second start waits (for a box?)";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !WindowNamed(QStringLiteral("開く\\.txt$")).isEmpty(); }, 10000))
      << "the running window did not open the file";
  EXPECT_EQ(WindowNamed(QStringLiteral("開く\\.txt$")), window);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ActiveWindow() == window; }, 5000)) << "not brought forward";

  // Without a file, a second start just brings the window forward.
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ActiveWindow() == QString::number(other.winId()); }, 5000));
  Start(second, {});
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ActiveWindow() == window; }, 5000)) << "not brought forward";
  EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
}  // namespace kanasoe

// Starts the private X server before the application connects to it. With
// CI set, a missing X server is a failure, not a skip.
int main(int argc, char** argv) {
  kanasoe::XSession session;
  kanasoe::gSession = &session;
  return kanasoe::RunTestsOnXServer(argc, argv, "window tests", session, kanasoe::gSkipReason);
}
