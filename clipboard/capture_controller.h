// Clipboard capture: when something is copied anywhere while the capture key
// (or the right mouse button) is held, the window comes forward and the
// copied text arrives in it annotated.
//
// Each clipboard change is looked at 100 ms later, from a single-shot timer,
// so the window keeps running meanwhile; changes during the wait are looked
// at together. A capture happens only when the clipboard holds text, that
// text differs from the editor's whole text, and the capture key or the
// right button is down at that moment. A change that arrives while a capture
// or a pass runs starts nothing: the pass's state is never shared.
#pragma once

#include <QObject>
#include <memory>

#include "clipboard/capture_wait.h"

namespace kanasoe {

class CaptureHost;
class ClipboardWatcher;
class KeyState;
class WindowRaiser;

class CaptureController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWaitMs = 100;

  // `wait` null: a timer of the event loop.
  CaptureController(CaptureHost& host, ClipboardWatcher& watcher, KeyState& keys,
                    WindowRaiser& raiser, QObject* parent = nullptr,
                    std::unique_ptr<CaptureWait> wait = nullptr);

  // What the last look at the clipboard found, for tests and benchmarks.
  enum class Outcome { NoText, SameAsEditor, KeyUp, Busy, Captured };

  bool Capturing() const { return capturing_; }
  bool Waiting() const { return wait_->Active(); }
  int Looks() const { return looks_; }

  // Looks at the clipboard now, as the timer does.
  Outcome LookAtClipboard();

 signals:
  void Looked(kanasoe::CaptureController::Outcome outcome);

 private:
  void OnChanged();
  void Capture(const QString& text);

  CaptureHost& host_;
  ClipboardWatcher& watcher_;
  KeyState& keys_;
  WindowRaiser& raiser_;
  std::unique_ptr<CaptureWait> wait_;
  bool capturing_ = false;
  int looks_ = 0;
};

}  // namespace kanasoe
