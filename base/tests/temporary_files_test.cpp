/*
 * Checks how temporary names are matched to their target, and that a process ended by a signal
 * leaves no registered file behind. The second test forks for each signal, so the child dies of it
 * while the parent waits and then looks at the folder.
 */
#include "base/temporary_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include <gtest/gtest.h>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFiles, NamesAreRecognisedPerTarget) {
  EXPECT_TRUE(IsTemporaryNameOf(".a.txt.kanasoe-tmp-Ab3xYz", "a.txt"));
  // Five characters follow the last dash here, against six in the accepted name.
  EXPECT_FALSE(IsTemporaryNameOf(".a.txt.kanasoe-tmp-Ab3xY", "a.txt"));
  EXPECT_FALSE(IsTemporaryNameOf(".b.txt.kanasoe-tmp-Ab3xYz", "a.txt"));
  EXPECT_FALSE(IsTemporaryNameOf("a.txt.kanasoe-tmp-Ab3xYz", "a.txt"));
  EXPECT_FALSE(IsTemporaryNameOf(".a.txt.tmp-Ab3xYzab", "a.txt"));
}

// A child process registers files and is then ended by a signal: the files
// registered at that moment are gone, the others are not.
TEST(TemporaryFiles, ASignalRemovesTheRegisteredFiles) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    test::TempDir dir;
    for (const char* name : {"a", "b", "done"}) test::WriteBytes(dir / name, "x");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RemoveTemporariesOnSignals();
      { RegisteredTemporary done(dir / "done"); }
      // The object for "done" is already destroyed, so its file must outlive the signal.
      RegisteredTemporary a(dir / "a");
      std::optional<RegisteredTemporary> b(std::in_place, dir / "b");
      ::raise(signal);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells death by the signal from the plain exit that follows if raise returns.
    EXPECT_TRUE(WIFSIGNALED(status));
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"done"});
  }
}

}  // namespace
}  // namespace kanasoe
