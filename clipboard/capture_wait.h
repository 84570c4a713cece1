// The wait between a clipboard change and the look at it. The program waits
// on a timer of the event loop; tests stand in a wait they end by hand, so
// they decide when time has passed instead of sleeping.
#pragma once

#include <QTimer>
#include <functional>

namespace kanasoe {

class CaptureWait {
 public:
  virtual ~CaptureWait() = default;
  // Calls `then` once, `ms` milliseconds from now, from the event loop.
  virtual void Start(int ms, std::function<void()> then) = 0;
  virtual bool Active() const = 0;
};

// A single-shot precise timer.
class TimerWait : public CaptureWait {
 public:
  TimerWait();
  void Start(int ms, std::function<void()> then) override;
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> then_;
};

}  // namespace kanasoe
