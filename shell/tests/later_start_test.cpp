// A later start of the program while the window runs: the file it was asked
// to open reaches the running window over the local socket.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

#include "clipboard/tests/capture_fakes.h"
#include "documents/qt/document_io.h"
#include "platform/single_instance.h"
#include "shell/startup.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

class LaterStartTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(socketDir.isValid());
    ASSERT_TRUE(running.TryAcquire());
    ASSERT_TRUE(running.Listen(
        [this](const QStringList& files) {
          ++receptions;
          ReceiveLaterStart(*form, raiser, files);
        }));
  }

  // Starts the program again with `arguments`, as the desktop would, and
  // waits until that start has ended.
  bool StartAgain(const QStringList& arguments, ScriptedDialogs& laterDialogs) {
    SingleInstance later(QStringLiteral("KanasoeMutex"), socketDir.path());
    // -1 means the later start is still running, 0 or 1 is its answer. It is atomic because one
    // thread writes it while the other polls it.
    std::atomic<int> result{-1};
    // The later start waits for the answer; this thread's events must run.
    std::thread start([&] { result = StartAsOnlyCopy(later, laterDialogs, arguments) ? 1 : 0; });
    const bool ended = QTest::qWaitFor([&] { return result >= 0; }, 10000);
    // The join comes before any check and also after a timeout: the thread refers to locals of
    // this method, and destroying a std::thread that is still joinable ends the whole process.
    start.join();
    EXPECT_TRUE(ended);
    return result == 1;
  }

  // The file closes when this method returns, so its text is on disk before any start is told its
  // name.
  QString WriteFile(const QString& name, const QString& text) {
    const QString path = socketDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }

  QTemporaryDir socketDir;
  SingleInstance running{QStringLiteral("KanasoeMutex"), socketDir.path()};
  CallLog raised;
  FakeRaiser raiser{raised};
  int receptions = 0;  // what later starts handed over, as the window took it in
};

TEST_F(LaterStartTest, AFileIsOpenedInTheRunningWindowAfterTheSaveFirstQuestion) {
  const QString previous = OpenFile(QStringLiteral("前の作品.txt"), QStringLiteral("元の文章\n"));
  Type(QStringLiteral("変更した文章"));
  const QString file = WriteFile(QStringLiteral("新しい作品.txt"), QStringLiteral("東京へ行く\n"));

  ScriptedDialogs laterDialogs;
  EXPECT_FALSE(StartAgain({file}, laterDialogs));  // the later start ends...
  EXPECT_TRUE(laterDialogs.shown.empty());         // ...without a word
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Doc().CurrentFileName() == ToPath(file); }, 10000));
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("東京へ行く\n"));
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("新しい作品.txt")));
  EXPECT_EQ(dialogs.Questions(),
            QStringList{SaveFirstText(previous)});
  EXPECT_EQ(raised.calls, (QStringList{"forward", "end above"}));
}

TEST_F(LaterStartTest, ARelativeNameIsTheLaterStartsAndWithoutAFileTheWindowComesForward) {
  const QString file = WriteFile(QStringLiteral("相対.txt"), QStringLiteral("かな\n"));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(socketDir.path()));
  ScriptedDialogs laterDialogs;
  StartAgain({QStringLiteral("相対.txt")}, laterDialogs);
  // The folder is put back once the later start has ended, so the full path expected below can
  // only come from resolving the name against the folder that start ran in.
  QDir::setCurrent(previous);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Doc().CurrentFileName() == ToPath(file); }, 10000));

  // Without this the wait below would be satisfied at once by the calls from the first start.
  raised.calls.clear();
  StartAgain({}, laterDialogs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !raised.calls.isEmpty(); }, 10000));
  EXPECT_EQ(raised.calls, (QStringList{"forward", "end above"}));
  EXPECT_EQ(form->Doc().CurrentFileName(), ToPath(file));
  EXPECT_TRUE(laterDialogs.shown.empty());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LaterStartTest, AFileThatCannotBeReadIsNamedAndAMissingWindowIsReported) {
  ScriptedDialogs laterDialogs;
  const QString missing = socketDir.filePath(QStringLiteral("ない.txt"));
  StartAgain({missing}, laterDialogs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Messages().isEmpty(); }, 10000));
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("ない.txt"))) << dialogs.Messages()[0].toStdString();
  EXPECT_TRUE(form->Doc().CurrentFileName().empty());

  // A batch's arguments are not handed over: the later start says why it ends.
  StartAgain({socketDir.path(), QStringLiteral("/T")}, laterDialogs);
  // Both starts share laterDialogs, so a single message also shows that the first one, with the
  // unreadable file, said nothing itself.
  EXPECT_EQ(laterDialogs.Messages(),
            QStringList{QStringLiteral("「かなそえ」は既に起動しています。\rタスクバーを確認してください。")});
}

TEST_F(LaterStartTest, AFileArrivingWhileABoxIsOpenWaitsForIt) {
  const QString file = WriteFile(QStringLiteral("待つ.txt"), QStringLiteral("待つ\n"));
  OpenFile(QStringLiteral("a.txt"), QStringLiteral("a\n"));
  Type(QStringLiteral("x"));
  bool openedMeanwhile = true;
  ScriptedDialogs laterDialogs;
  dialogs.onShow = [&](const ScriptedDialogs::Shown&) {
    // The file arrives while the user reads a modal box.
    QDialog box(form.get());
    box.setModal(true);
    box.show();
    const int before = receptions;
    StartAgain({file}, laterDialogs);
    // The window has taken the file in and decided what to do with it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return receptions > before; }, 10000));
    openedMeanwhile = form->Doc().CurrentFileName() == ToPath(file);
  };
  form->SaveFirstQuestion();
  dialogs.onShow = nullptr;
  EXPECT_FALSE(openedMeanwhile);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Doc().CurrentFileName() == ToPath(file); }, 10000));
}

}  // namespace
}  // namespace kanasoe
