// The real program, in a quiet batch, ended by a signal while it writes its
// result: the save's temporary file goes with it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Waits until a file whose name holds `part` is created in the watched
// folder; false after `seconds`.
bool WaitForCreated(int inotify, const std::string& part, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The buffer is aligned for inotify_event because the events are read in place through a cast
  // pointer.
  alignas(inotify_event) char buffer[4096];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{inotify, POLLIN, 0};
    // Waits at most 100 ms at a time, so the deadline is looked at again even when nothing happens
    // in the folder; a timeout and an interrupted poll both just go round again.
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t got = ::read(inotify, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string(event->name).find(part) != std::string::npos) return true;
      // Events vary in size: the header is followed by `len` bytes of padded name, so both are
      // needed to reach the next one.
      at += sizeof(inotify_event) + event->len;
    }
  }
  return false;
}

TEST(SignalDuringSave, LeavesNoTemporaryFileAndEndsTheProgram) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    bool caught = false;  // the signal came while the temporary file was there
    // The signal races with the save, so an attempt that comes too late is repeated in a fresh
    // folder, up to ten times.
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
      char pattern[] = "/tmp/kanasoe-signal-save-XXXXXX";
      const fs::path root = ::mkdtemp(pattern), folder = root / "texts";
      fs::create_directories(folder);
      fs::create_directories(root / "home");
      fs::create_directories(root / "runtime");
      fs::permissions(root / "runtime", fs::perms::owner_all);
      {
        std::ofstream text(folder / "a.txt", std::ios::binary);
        for (int i = 0; i < 100000; ++i) text << "漢字を書く\n";
      }
      // The watch is set before the fork, so a temporary file cannot appear before anyone is
      // looking.
      const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      ASSERT_GE(inotify, 0);
      ::inotify_add_watch(inotify, folder.c_str(), IN_CREATE);
      const pid_t child = ::fork();
      if (child == 0) {
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("KANASOE_MECAB_SECOND_DICDIR", "", 1);
        ::execl(KANASOE_PROGRAM, KANASOE_PROGRAM, folder.c_str(), "/T", "/N", nullptr);
        ::_exit(127);
      }
      const bool created = WaitForCreated(inotify, ".kanasoe-tmp-", 120);
      ::kill(child, signal);
      int status = 0;
      ::waitpid(child, &status, 0);
      ::close(inotify);
      // Asserted only after the child is reaped and the descriptor closed, since a failed ASSERT
      // leaves the test at once.
      ASSERT_TRUE(created) << "no save started";
      // A finished result means the save won the race and the attempt shows nothing. Without one,
      // the program must have died of the signal itself, not exited with a code, and left no
      // temporary file.
      if (!fs::exists(folder / "a_rubi.txt")) {
        caught = true;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        for (const auto& entry : fs::directory_iterator(folder))
          EXPECT_EQ(entry.path().filename().string().find("kanasoe-tmp"), std::string::npos)
              << entry.path();
      }
      fs::remove_all(root);
    }
    EXPECT_TRUE(caught) << "every save ended before the signal came";
  }
}

}  // namespace
