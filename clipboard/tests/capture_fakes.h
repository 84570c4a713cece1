// Stand-ins for the window, the clipboard, the key state and the window
// raiser, recording what the capture asks of them.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

#include "clipboard/capture_host.h"
#include "clipboard/capture_wait.h"
#include "platform/clipboard_watcher.h"
#include "platform/key_state.h"
#include "platform/window_raiser.h"

namespace kanasoe {

class FakeClipboard : public ClipboardWatcher {
 public:
  // Assigned directly, it changes the clipboard without a signal, for tests that call
  // LookAtClipboard themselves; nullopt stands for content that is not text.
  std::optional<QString> text;
  std::optional<QString> Text() const override { return text; }
  void Copy(std::optional<QString> t) {
    // Stored before the signal, so a slot that runs during the emit already reads the new text.
    text = std::move(t);
    emit Changed();
  }
};

class FakeKeys : public KeyState {
 public:
  std::set<int> down;
  bool rightButton = false;
  bool Available() const override { return true; }
  bool IsKeyDown(int code) const override { return down.count(code) != 0; }
  bool IsRightButtonDown() const override { return rightButton; }
};

// A wait that ends only when the test says so.
class FakeWait : public CaptureWait {
 public:
  int starts = 0;
  int lastMs = 0;
  void Start(int ms, std::function<void()> then) override {
    ++starts;
    lastMs = ms;
    then_ = std::move(then);
  }
  // The held function is itself the state: active from Start until Elapse takes it out.
  bool Active() const override { return static_cast<bool>(then_); }
  // The time has passed: the waiting call runs (once).
  void Elapse() {
    // Taken out and cleared before the call, so Active() is already false inside it and a Start
    // made there is kept. Without this, a copy arriving during a capture could not plan its own
    // look.
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    if (then) then();
  }

 private:
  std::function<void()> then_;
};

// Shared by the raiser and the host, so one list shows the order of calls across both. They hold
// it by reference, so it must be declared before them and outlive them.
struct CallLog {
  QStringList calls;
};

class FakeRaiser : public WindowRaiser {
 public:
  explicit FakeRaiser(CallLog& log) : log_(log) {}
  void BringForward(QWidget&) override { log_.calls << QStringLiteral("forward"); }
  void EndKeepAbove(QWidget&) override { log_.calls << QStringLiteral("end above"); }

 private:
  CallLog& log_;
};

class FakeHost : public CaptureHost {
 public:
  explicit FakeHost(CallLog& log) : log_(log) {}
  bool busy = false;
  QString editorText;
  int key = 16;
  // A real widget, so a QApplication must exist before a FakeHost is made.
  QWidget window;
  // Runs in the middle of staging, while busy is true; tests use it to copy again or to throw.
  std::function<void()> whileStaging;

  bool IsBusy() const override { return busy; }
  QString WholeText() const override { return editorText; }
  int CaptureKey() const override { return key; }
  QWidget& Window() override { return window; }
  bool SaveFirstQuestion() override {
    log_.calls << QStringLiteral("save?");
    return !cancelSave;
  }
  // When true, a capture logs "forward", "save?", "end above" and stops there.
  bool cancelSave = false;  // the user's キャンセル
  void StageClipboardAndAnnotate(const QString& text) override {
    log_.calls << QStringLiteral("stage ") + text;
    busy = true;  // the pass runs
    if (whileStaging) whileStaging();
    busy = false;
    // The mark stands for the annotation: after staging "猫" the editor holds "猫*", so a second
    // look at the same clipboard text is not SameAsEditor.
    editorText = text + QStringLiteral("*");
  }
  void BecomeUnnamedDocument() override { log_.calls << QStringLiteral("unnamed"); }

 private:
  CallLog& log_;
};

}  // namespace kanasoe
