// Keeps Timer1's ticks away from the gutter while someone else repaints it.
// The timer itself keeps running, so the busy dots keep their pace.
#pragma once

namespace kanasoe {

class TimerPause {
 public:
  explicit TimerPause(int& pauses) : pauses_(pauses) { ++pauses_; }
  ~TimerPause() { --pauses_; }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  int& pauses_;
};

}  // namespace kanasoe
