// "Let pending events run" during long operations on the UI thread. Events
// really run here: callers keep their re-entry flags set meanwhile.
#pragma once

#include <QElapsedTimer>

namespace kanasoe {

// Runs the pending events once.
void ProcessPendingEvents();

// For loops that would ask many thousand times a second: runs the pending
// events at most once per interval, so the window repaints and timers fire
// without the loop paying for an event-loop pass at every step.
class ThrottledPump {
 public:
  explicit ThrottledPump(int intervalMs = 15);
  void operator()();
  int Runs() const { return runs_; }

 private:
  QElapsedTimer clock_;
  int intervalMs_;
  int runs_ = 0;
};

}  // namespace kanasoe
