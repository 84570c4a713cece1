#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>
#include <vector>

namespace kanasoe {
namespace {

TEST(SingleInstance, SecondHolderOfTheNameIsRefused) {
  QTemporaryDir dir;
  SingleInstance first(QStringLiteral("KanasoeMutex"), dir.path());
  SingleInstance second(QStringLiteral("KanasoeMutex"), dir.path());
  ASSERT_TRUE(first.TryAcquire());
  EXPECT_FALSE(second.TryAcquire());
  SingleInstance other(QStringLiteral("OtherName"), dir.path());
  EXPECT_TRUE(other.TryAcquire());
}

TEST(SingleInstance, LockOfACopyThatDiedIsTakenOver) {
  QTemporaryDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Take the lock and die without releasing it, as a crashed copy would.
    SingleInstance crashed(QStringLiteral("KanasoeMutex"), dir.path());
    _exit(crashed.TryAcquire() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SingleInstance next(QStringLiteral("KanasoeMutex"), dir.path());
  ASSERT_TRUE(QFile::exists(next.LockPath()));
  EXPECT_TRUE(next.TryAcquire());
}

// A later start hands its files to the copy holding the name, which gets
// them in its event loop; the later start learns that they were taken.
TEST(SingleInstance, ALaterStartHandsItsFilesToTheRunningCopy) {
  QTemporaryDir dir;
  SingleInstance running(QStringLiteral("KanasoeMutex"), dir.path());
  ASSERT_TRUE(running.TryAcquire());
  std::vector<QStringList> received;
  QString error;
  ASSERT_TRUE(running.Listen([&](const QStringList& files) { received.push_back(files); }, &error))
      << error.toStdString();
  EXPECT_TRUE(QFileInfo(running.SocketPath()).exists());

  const QStringList cases[] = {{QStringLiteral("/home/user/作品 1.txt")}, {}};
  for (const QStringList& files : cases) {
    SingleInstance later(QStringLiteral("KanasoeMutex"), dir.path());
    ASSERT_FALSE(later.TryAcquire());
    // The sender waits; this thread's event loop must run meanwhile.
    std::atomic<int> sent{-1};
    std::thread sender([&] { sent = later.SendToRunning(files) ? 1 : 0; });
    const size_t before = received.size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() > before && sent >= 0; }, 10000));
    sender.join();
    EXPECT_EQ(sent, 1);
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received.back(), files);
  }
}

TEST(SingleInstance, NothingListeningMeansNotHandedOver) {
  QTemporaryDir dir;
  SingleInstance running(QStringLiteral("KanasoeMutex"), dir.path());
  ASSERT_TRUE(running.TryAcquire());  // an older copy that does not listen
  SingleInstance later(QStringLiteral("KanasoeMutex"), dir.path());
  EXPECT_FALSE(later.SendToRunning({QStringLiteral("/tmp/a.txt")}, 500));
  // A socket file left by a copy that died is no listener either, and the
  // next holder of the name replaces it.
  QFile stale(running.SocketPath());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  EXPECT_FALSE(later.SendToRunning({}, 500));
  EXPECT_TRUE(running.Listen([](const QStringList&) {}));
}

TEST(SingleInstance, OnlyTheHolderListens) {
  QTemporaryDir dir;
  SingleInstance first(QStringLiteral("KanasoeMutex"), dir.path());
  SingleInstance second(QStringLiteral("KanasoeMutex"), dir.path());
  ASSERT_TRUE(first.TryAcquire());
  EXPECT_FALSE(second.Listen([](const QStringList&) {}));
}

}  // namespace
}  // namespace kanasoe
