#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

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

}  // namespace
}  // namespace kanasoe
