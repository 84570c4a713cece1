// Guards for the window's flags, so that no way out of an operation (an
// error included) leaves one set.
//
//   {
//     BusyGuard busy(view, rubiing);  // busy label shown, editor disabled
//     RewriteEditor();                // may throw
//   }                                 // the failed-lines box is back
#pragma once

namespace kanasoe {

class EditorView;

// Sets a flag for its life: FileLoading while a file fills the editor,
// Rubiing while the review rewrites a reading.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
};

// A long operation rewrites the editor: `busy` (Rubiing) is set, the busy
// label takes the failed-lines box's place with its dots from one, and the
// editor is disabled. The destructor undoes all of it in reverse.
class BusyGuard {
 public:
  BusyGuard(EditorView& view, bool& busy);
  ~BusyGuard();
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  EditorView& view_;
  bool& busy_;
};

}  // namespace kanasoe
