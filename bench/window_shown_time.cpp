// Starts a program on the X server named by DISPLAY and prints the
// milliseconds from the start until its first top-level window is mapped,
// and the processor time its threads had used by then (which a loaded
// machine changes less), then ends it (SIGTERM, and SIGKILL when it does
// not end).
//   window_shown_time PROGRAM [ARGUMENT...]
// The server should run nothing else: the first window mapped on it is
// taken to be the program's. bench/startup_time.sh runs it.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to `limitMs` for the child to end; true when it did.
bool Reap(pid_t child, int limitMs) {
  for (int waited = 0; waited < limitMs; waited += 10) {
    if (waitpid(child, nullptr, WNOHANG) == child) return true;
    usleep(10'000);
  }
  return false;
}

// Milliseconds on a processor so far, summed over the process's threads
// (the first field of each thread's schedstat, in nanoseconds).
double ProcessorMs(pid_t process) {
  double total = 0;
  std::error_code ec;
  const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "schedstat");
    double ns = 0;
    if (in >> ns) total += ns / 1e6;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_shown_time PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_shown_time: cannot open the display\n");
    return 2;
  }
  // Maps of the root's children are reported before the program starts.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("window_shown_time: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("window_shown_time: exec");
    _exit(127);
  }

  constexpr int kLimitMs = 30'000;
  double shownMs = -1;
  double processorMs = -1;
  bool ended = false;
  while (shownMs < 0) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        shownMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        processorMs = ProcessorMs(child);
        break;
      }
    }
    if (shownMs >= 0) break;
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (waitpid(child, nullptr, WNOHANG) == child) {
      ended = true;
      break;
    }
    if (elapsed > kLimitMs) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 50);
  }

  if (!ended) kill(child, SIGTERM);
  if (!ended && !Reap(child, 5000)) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  XCloseDisplay(display);
  if (shownMs < 0) {
    std::fprintf(stderr, "window_shown_time: %s showed no window\n", argv[1]);
    return 1;
  }
  std::printf("%.1f %.1f\n", shownMs, processorMs);
  return 0;
}
