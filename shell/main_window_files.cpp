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
#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "shell/settings_store.h"
#include "shell/window_memory.h"

using namespace kanasoe;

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

std::filesystem::path TForm1::ConfigFile() const { return settings_.File().FileName(); }

// --- Recent files -----------------------------------------------------------

void TForm1::FileUsed(const QString& file) {
  RecentFiles recent(ReadRecentFiles(ConfigFile()));
  recent.Add(file.toStdU16String());
  WriteRecentFiles(ConfigFile(), recent.Files());
}

void TForm1::MenuRecentShow() {
  RecentFiles recent(ReadRecentFiles(ConfigFile()));
  // A file moved or deleted since leaves the list.
  if (recent.DropMissing([](const std::u16string& f) { return QFileInfo(QString::fromStdU16String(f)).isFile(); }))
    WriteRecentFiles(ConfigFile(), recent.Files());
  QMenu& menu = *menus_.MenuRecent;
  menu.clear();
  int number = 0;
  for (const std::u16string& name : recent.Files()) {
    const QString file = QString::fromStdU16String(name);
    QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(++number % 10).arg(file));
    item->setObjectName(QStringLiteral("MenuRecent%1").arg(number));
    connect(item, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
  }
  if (number == 0) menu.addAction(texts::kNoRecentFiles)->setEnabled(false);
}

void TForm1::OpenRecentFile(const QString& file) {
  if (!Rubiing()) commands_.OpenHanded(file);
}

// --- Dropped files ----------------------------------------------------------

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!Rubiing() && !DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (!Rubiing() && !DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // Questions and dialogs wait until the drop has ended for the other side.
  QTimer::singleShot(0, this, [this, files] { FilesDropped(files); });
}

void TForm1::FilesDropped(const QStringList& files) {
  if (Rubiing() || files.isEmpty()) return;
  activateWindow();
  if (files.size() == 1) {
    commands_.OpenHanded(files.front());
    return;
  }
  if (!dialogs_->Confirm(texts::DroppedBatchQuestion(int(files.size())))) return;
  if (!SaveFirstQuestion()) return;
  const auto before = doc_.CurrentFileName();
  Batch().ConvertFiles(files);
  if (doc_.CurrentFileName() != before) paste_.IsPasteText = false;
}

// --- The window's place -----------------------------------------------------

bool TForm1::PlaceAsLastTime() {
  const std::optional<WindowPlace> place = ReadWindowPlace(ConfigFile());
  if (!place) return false;
  const QRect kept(place->Left, place->Top, place->Width, place->Height);
  // Only on a screen there now: a screen since taken away gives no place.
  const QScreen* screen = QGuiApplication::screenAt(kept.center());
  if (!screen) return false;
  setGeometry(kept);
  FitOnScreen(*this);
  if (place->Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  return true;
}

void TForm1::KeepPlace() {
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  WriteWindowPlace(ConfigFile(), {normal.x(), normal.y(), normal.width(), normal.height(), isMaximized()});
}
