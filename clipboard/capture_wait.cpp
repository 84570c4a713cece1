#include "clipboard/capture_wait.h"

namespace kanasoe {

TimerWait::TimerWait() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // A copy: what it calls may start the wait again.
    if (const std::function<void()> then = then_) then();
  });
}

void TimerWait::Start(int ms, std::function<void()> then) {
  then_ = std::move(then);
  timer_.start(ms);
}

}  // namespace kanasoe
