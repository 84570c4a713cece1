// What the clipboard capture needs from the window it brings text into. The
// main window implements it; tests implement it with a recording fake.
#pragma once

#include <QString>

class QWidget;

namespace kanasoe {

class CaptureHost {
 public:
  virtual ~CaptureHost() = default;

  // A pass or another long operation is rewriting the editor.
  virtual bool IsBusy() const = 0;
  // The editor's whole text, as the clipboard's text is compared with it.
  virtual QString WholeText() const = 0;
  // The capture key, a virtual-key code ("HotKey").
  virtual int CaptureKey() const = 0;
  // The window to bring forward.
  virtual QWidget& Window() = 0;
  // Offers to save a changed document; false when the user cancelled, and
  // the capture then stops with the clipboard's text left where it is.
  virtual bool SaveFirstQuestion() = 0;
  // Puts the clipboard's content into the staging box, remembers `text` as
  // the pasted lines, forgets the previous document's pre-pass text and runs
  // the annotation pass over it.
  virtual void StageClipboardAndAnnotate(const QString& text) = 0;
  // The captured text belongs to no file: no current file, the caption the
  // product name alone.
  virtual void BecomeUnnamedDocument() = 0;
};

}  // namespace kanasoe
