// Whether a key or the right mouse button is down now, anywhere on the
// desktop: the user copies in another program, so the window's own event
// state knows nothing of it.
#pragma once

#include <memory>

namespace kanasoe {

class KeyState {
 public:
  virtual ~KeyState() = default;
  // False when the state cannot be read.
  virtual bool Available() const = 0;
  // `code` is a virtual-key code (platform/virtual_keys.h).
  virtual bool IsKeyDown(int code) const = 0;
  virtual bool IsRightButtonDown() const = 0;
};

// Reads the X server's keyboard and pointer on a connection of its own to
// $DISPLAY. Without a display it is not Available() and reports every key up.
std::unique_ptr<KeyState> CreateX11KeyState();

}  // namespace kanasoe
