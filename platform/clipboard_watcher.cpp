#include "platform/clipboard_watcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kanasoe {

QtClipboardWatcher::QtClipboardWatcher(QObject* parent) : ClipboardWatcher(parent) {
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard) OnChanged();
  });
}

void QtClipboardWatcher::OnChanged() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || data->formats().isEmpty()) return;
  emit Changed();
}

std::optional<QString> QtClipboardWatcher::Text() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || !HoldsText(*data)) return std::nullopt;
  return data->text();
}

bool HoldsText(const QMimeData& data) {
  // QMimeData::hasText() also says yes to a list of files, which it would
  // give as their URLs: copied files are no text.
  for (const QString& format : data.formats())
    if (format.startsWith(QLatin1String("text/plain"))) return true;
  return false;
}

bool SystemClipboardWatchable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace kanasoe
