// What the window keeps of its files and itself: the recent files in the
// File menu, files dropped on the window, and the window's place and size
// between runs (all in Config.ini, sections of their own).
#pragma once

#include <QObject>
#include <QStringList>
#include <filesystem>
#include <functional>

class QMainWindow;
class QMenu;

namespace kanasoe {

class BatchRunner;
class Dialogs;
class Document;
class DocumentCommands;
struct PasteState;

class WindowFiles : public QObject {
 public:
  struct Parts {
    QMainWindow* Window = nullptr;  // watched for files dropped on it
    QMenu* RecentMenu = nullptr;
    DocumentCommands* Commands = nullptr;
    Dialogs* Asker = nullptr;
    Document* Doc = nullptr;
    PasteState* Paste = nullptr;
    std::function<std::filesystem::path()> ConfigFile;
    std::function<bool()> Busy;       // a long operation is rewriting the editor
    std::function<bool()> SaveFirst;  // the save question; false when cancelled
    std::function<BatchRunner&()> Batch;
  };
  explicit WindowFiles(Parts parts);

  void Used(const QString& file);  // opened or saved: first in the recent files
  void ShowRecent();               // the menu made anew as it opens
  void OpenRecent(const QString& file);  // as 読み込み, after its dialog
  void Dropped(const QStringList& files);  // one opens; several may be a batch
  bool PlaceAsLastTime();  // the place kept at the last close; false without one
  void KeepPlace();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Parts parts_;
};

}  // namespace kanasoe
