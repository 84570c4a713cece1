/*
 * Asks the X server for the current key and pointer state at each call, keeping nothing between
 * calls but the connection. Without a connection each query answers false.
 */
#include "platform/key_state.h"

#include "platform/virtual_keys.h"

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

namespace kanasoe {

namespace {

class X11KeyState : public KeyState {
 public:
  X11KeyState() : display_(XOpenDisplay(nullptr)) {}
  ~X11KeyState() override {
    if (display_) XCloseDisplay(display_);
  }
  X11KeyState(const X11KeyState&) = delete;
  X11KeyState& operator=(const X11KeyState&) = delete;

  bool Available() const override { return display_ != nullptr; }

  bool IsKeyDown(int code) const override {
    if (!display_) return false;
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    // One code may stand for several keysyms; any of their keys being down is enough.
    for (std::uint32_t keysym : KeysymsOf(code)) {
      const KeyCode keycode = XKeysymToKeycode(display_, keysym);
      // The 32 bytes hold one bit per keycode: 38 is bit 6 of byte 4. Keycode 0 means no key
      // carries the keysym.
      if (keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8)))) return true;
    }
    return false;
  }

  bool IsRightButtonDown() const override {
    if (!display_) return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // Fails when the pointer is on another screen; the button then counts as up.
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y,
                       &mask))
      return false;
    return (mask & Button3Mask) != 0;
  }

 private:
  Display* display_;
};

}  // namespace

std::unique_ptr<KeyState> CreateX11KeyState() { return std::make_unique<X11KeyState>(); }

}  // namespace kanasoe
