/*
 * Gathers the platform parts and ties them to one controller, which holds references into them and
 * to the host. Replace therefore drops the controller, swaps the parts and builds a new one; the
 * constructor goes through the same path.
 */
#include "clipboard/clipboard_capture.h"

namespace kanasoe {

CapturePlatform SystemCapturePlatform() {
  CapturePlatform p;
  p.Watcher = std::make_unique<QtClipboardWatcher>();
  p.Keys = CreateX11KeyState();
  p.Raiser = CreateWindowRaiser();
  return p;
}

ClipboardCapture::ClipboardCapture(std::unique_ptr<CaptureHost> host,
                                   std::unique_ptr<HotKeySettings> keySettings,
                                   CapturePlatform platform, QObject* parent)
    : QObject(parent), host_(std::move(host)), keySettings_(std::move(keySettings)) {
  Replace(std::move(platform));
}

// Members go in reverse order of declaration, so the controller dies before the parts and the
// host.
ClipboardCapture::~ClipboardCapture() = default;

void ClipboardCapture::Replace(CapturePlatform platform) {
  controller_.reset();  // before the parts it refers to
  platform_ = std::move(platform);
  controller_ = std::make_unique<CaptureController>(*host_, *platform_.Watcher, *platform_.Keys,
                                                    *platform_.Raiser);
}

bool ClipboardCapture::Available() const {
  return platform_.Keys->Available() && SystemClipboardWatchable();
}

}  // namespace kanasoe
