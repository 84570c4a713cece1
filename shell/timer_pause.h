// Keeps Timer1 switched off while the gutter is repainted by someone else.
#pragma once

#include <QTimer>

namespace kanasoe {

class TimerPause {
 public:
  explicit TimerPause(QTimer* timer) : timer_(timer) { timer_->stop(); }
  ~TimerPause() { timer_->start(); }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  QTimer* timer_;
};

}  // namespace kanasoe
