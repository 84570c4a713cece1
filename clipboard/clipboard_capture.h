// Everything a window needs for clipboard capture, in one object it hosts:
// the system's clipboard watcher, key state and window raiser, the capture
// controller over them, and the window's side (CaptureHost) and the stored
// key (HotKeySettings). Tests put stand-ins in with Replace().
#pragma once

#include <QObject>
#include <memory>

#include "clipboard/capture_controller.h"
#include "clipboard/capture_host.h"
#include "clipboard/capture_key_dialog.h"
#include "platform/clipboard_watcher.h"
#include "platform/key_state.h"
#include "platform/window_raiser.h"

namespace kanasoe {

struct CapturePlatform {
  std::unique_ptr<ClipboardWatcher> Watcher;
  std::unique_ptr<KeyState> Keys;
  std::unique_ptr<WindowRaiser> Raiser;
};

// The real ones: Qt's clipboard, the X server's key state, the raiser.
CapturePlatform SystemCapturePlatform();

class ClipboardCapture : public QObject {
  Q_OBJECT

 public:
  ClipboardCapture(std::unique_ptr<CaptureHost> host, std::unique_ptr<HotKeySettings> keySettings,
                   CapturePlatform platform, QObject* parent = nullptr);
  ~ClipboardCapture() override;

  // Starts over with other parts (tests).
  void Replace(CapturePlatform platform);

  // Whether copies made elsewhere can be captured at all: the X server's
  // key state can be read and the clipboard is the system's.
  bool Available() const;

  CaptureController& Controller() { return *controller_; }
  ClipboardWatcher& Watcher() { return *platform_.Watcher; }
  KeyState& Keys() { return *platform_.Keys; }
  HotKeySettings& KeySettings() { return *keySettings_; }

 private:
  std::unique_ptr<CaptureHost> host_;
  std::unique_ptr<HotKeySettings> keySettings_;
  CapturePlatform platform_;
  std::unique_ptr<CaptureController> controller_;
};

// The message shown once at start-up when capture cannot work.
inline const QString kNoCaptureMessage =
    QStringLiteral("クリップボードのフックに失敗しました。\r"
                   "コピーしたときのルビ振りは使えません。");

}  // namespace kanasoe
