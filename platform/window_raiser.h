// Brings a window to the front for a while: restored if minimized, raised,
// activated, and kept above other windows until told to stop. A window
// manager may refuse to hand over the focus; the window is raised anyway.
#pragma once

#include <memory>

class QWidget;

namespace kanasoe {

class WindowRaiser {
 public:
  virtual ~WindowRaiser() = default;
  // Restores, raises, activates and keeps `window` above the others.
  virtual void BringForward(QWidget& window) = 0;
  // Ends keeping it above; it stays where it is in the stack.
  virtual void EndKeepAbove(QWidget& window) = 0;
};

// Through Qt, and on X11 the window manager's "above" state
// (_NET_WM_STATE_ABOVE) asked for on a connection of its own.
std::unique_ptr<WindowRaiser> CreateWindowRaiser();

}  // namespace kanasoe
