// Tells when another program (or this one) puts something on the system
// clipboard, and reads its text. On X11 this is the CLIPBOARD selection; Qt
// learns of other programs' copies through XFixes.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QMimeData;

namespace kanasoe {

class ClipboardWatcher : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // The clipboard's text, or nothing when it holds no text or cannot be
  // read (another program holds it, its owner went away mid-transfer).
  virtual std::optional<QString> Text() const = 0;

 signals:
  // The clipboard got new content. A change that leaves it without any
  // content (its owner ended) is no change.
  void Changed();
};

// Watches QGuiApplication's clipboard.
class QtClipboardWatcher : public ClipboardWatcher {
  Q_OBJECT

 public:
  explicit QtClipboardWatcher(QObject* parent = nullptr);
  std::optional<QString> Text() const override;

 private:
  void OnChanged();
};

// Whether the content offers text of its own (not only a list of files).
bool HoldsText(const QMimeData& data);

// Whether copies made in other programs can be seen at all: the window
// system is X11 (not offscreen, not Wayland without XWayland).
bool SystemClipboardWatchable();

}  // namespace kanasoe
