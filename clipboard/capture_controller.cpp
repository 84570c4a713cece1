/*
 * Turns the watcher's change signals into one pending look, and each look into an Outcome by
 * testing conditions in a fixed order, where the first that fails names the result. Only a look
 * that passes them all goes on to Capture, which drives the raiser and the host. The two share
 * capturing_: it is set for as long as Capture runs, so a look made from events handled inside a
 * capture ends as Busy.
 */
#include "clipboard/capture_controller.h"

#include "clipboard/capture_host.h"
#include "platform/application.h"
#include "platform/clipboard_watcher.h"
#include "platform/key_state.h"
#include "platform/window_raiser.h"

namespace kanasoe {

namespace {

// Clears a flag however the scope is left.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Sets false rather than the earlier value, so scopes on one flag must not nest; LookAtClipboard
  // ensures this by not calling Capture while the flag is set.
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Line breaks as the editor gives them: other programs copy CR LF.
QString WithLfBreaks(QString text) {
  // Pairs go first: were lone CRs replaced before them, "a\r\nb" would become "a\n\nb" and no
  // longer equal the editor's "a\nb".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

CaptureController::CaptureController(CaptureHost& host, ClipboardWatcher& watcher, KeyState& keys,
                                     WindowRaiser& raiser, QObject* parent,
                                     std::unique_ptr<CaptureWait> wait)
    : QObject(parent),
      host_(host),
      watcher_(watcher),
      keys_(keys),
      raiser_(raiser),
      wait_(wait ? std::move(wait) : std::make_unique<TimerWait>()) {
  connect(&watcher_, &ClipboardWatcher::Changed, this, &CaptureController::OnChanged);
}

void CaptureController::OnChanged() {
  // A change during the wait is seen by the look already planned.
  if (!wait_->Active()) wait_->Start(kWaitMs, [this] { LookAtClipboard(); });
}

CaptureController::Outcome CaptureController::LookAtClipboard() {
  ++looks_;
  Outcome outcome = Outcome::Busy;
  // Tested before the clipboard or the editor is read, so a look during a pass touches neither.
  if (!capturing_ && !host_.IsBusy()) {
    const std::optional<QString> text = watcher_.Text();
    if (!text || text->isEmpty()) {
      outcome = Outcome::NoText;
    } else if (WithLfBreaks(*text) == WithLfBreaks(host_.WholeText())) {
      outcome = Outcome::SameAsEditor;
    } else if (!keys_.IsKeyDown(host_.CaptureKey()) && !keys_.IsRightButtonDown()) {
      outcome = Outcome::KeyUp;
    } else {
      // Set before the capture runs, so Captured is reported even when the user cancels the save
      // question or the pass throws.
      outcome = Outcome::Captured;
      Capture(*text);
    }
  }
  emit Looked(outcome);
  return outcome;
}

void CaptureController::Capture(const QString& text) {
  FlagScope capturing(capturing_);
  QWidget& window = host_.Window();
  raiser_.BringForward(window);
  try {
    if (!host_.SaveFirstQuestion()) {
      raiser_.EndKeepAbove(window);
      return;
    }
    host_.StageClipboardAndAnnotate(text);
  } catch (...) {
    // Reported like any other error; the window must not stay above.
    raiser_.EndKeepAbove(window);
    ReportCurrentException();
    return;
  }
  // Reached only when staging succeeded; after a cancel or an error the document keeps its name.
  raiser_.EndKeepAbove(window);
  host_.BecomeUnnamedDocument();
}

}  // namespace kanasoe
