// What the window keeps of its files and itself: the recent files in the
// File menu, files dropped on the window, and the window's place and size
// between runs (all in Config.ini, sections of their own).
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "platform/dialogs.h"
#include "platform/window_placement.h"
#include "shell/batch_runner.h"
#include "shell/document_texts.h"
#include "shell/document_commands.h"
#include "shell/editor_view.h"
#include "shell/window_files.h"
#include <QMainWindow>
#include "shell/qt_text.h"
#include "shell/settings_store.h"
#include "shell/window_memory.h"

namespace kanasoe {

namespace {

// The local files a drag carries; empty when it carries anything else.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) return {};
    files << QFileInfo(url.toLocalFile()).absoluteFilePath();
  }
  return files;
}

}  // namespace

WindowFiles::WindowFiles(Parts parts) : QObject(parts.Window), parts_(std::move(parts)) {
  parts_.Window->setAcceptDrops(true);  // a file dropped opens as 読み込み does
  parts_.Window->installEventFilter(this);
}

// --- Recent files -----------------------------------------------------------

void WindowFiles::Used(const QString& file) {
  RecentFiles recent(ReadRecentFiles(parts_.ConfigFile()));
  recent.Add(file.toStdU16String());
  WriteRecentFiles(parts_.ConfigFile(), recent.Files());
}

void WindowFiles::ShowRecent() {
  RecentFiles recent(ReadRecentFiles(parts_.ConfigFile()));
  // A file moved or deleted since leaves the list.
  if (recent.DropMissing([](const std::u16string& f) { return QFileInfo(QString::fromStdU16String(f)).isFile(); }))
    WriteRecentFiles(parts_.ConfigFile(), recent.Files());
  QMenu& menu = *parts_.RecentMenu;
  menu.clear();
  int number = 0;
  for (const std::u16string& name : recent.Files()) {
    const QString file = QString::fromStdU16String(name);
    QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(++number % 10).arg(file));
    item->setObjectName(QStringLiteral("MenuRecent%1").arg(number));
    connect(item, &QAction::triggered, this, [this, file] { OpenRecent(file); });
  }
  if (number == 0) menu.addAction(texts::kNoRecentFiles)->setEnabled(false);
}

void WindowFiles::OpenRecent(const QString& file) {
  if (!parts_.Busy()) parts_.Commands->OpenHanded(file);
}

// --- Dropped files ----------------------------------------------------------

bool WindowFiles::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parts_.Window) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!parts_.Busy() && !DroppedFiles(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList files = DroppedFiles(drop->mimeData());
      if (files.isEmpty()) return true;
      drop->acceptProposedAction();
      // Questions and dialogs wait until the drop has ended for the other side.
      QTimer::singleShot(0, this, [this, files] { Dropped(files); });
      return true;
    }
    default:
      return false;
  }
}

void WindowFiles::Dropped(const QStringList& files) {
  if (parts_.Busy() || files.isEmpty()) return;
  parts_.Window->activateWindow();
  if (files.size() == 1) {
    parts_.Commands->OpenHanded(files.front());
    return;
  }
  if (!parts_.Asker->Confirm(texts::DroppedBatchQuestion(int(files.size())))) return;
  if (!parts_.SaveFirst()) return;
  const auto before = parts_.Doc->CurrentFileName();
  parts_.Batch().ConvertFiles(files);
  if (parts_.Doc->CurrentFileName() != before) parts_.Paste->IsPasteText = false;
}

// --- The window's place -----------------------------------------------------

bool WindowFiles::PlaceAsLastTime() {
  const std::optional<WindowPlace> place = ReadWindowPlace(parts_.ConfigFile());
  if (!place) return false;
  const QRect kept(place->Left, place->Top, place->Width, place->Height);
  // Only on a screen there now: a screen since taken away gives no place.
  const QScreen* screen = QGuiApplication::screenAt(kept.center());
  if (!screen) return false;
  QMainWindow& window = *parts_.Window;
  window.setGeometry(kept);
  FitOnScreen(window);
  if (place->Maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return true;
}

void WindowFiles::KeepPlace() {
  const QMainWindow& window = *parts_.Window;
  const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  WriteWindowPlace(parts_.ConfigFile(), {normal.x(), normal.y(), normal.width(), normal.height(), window.isMaximized()});
}

}  // namespace kanasoe
