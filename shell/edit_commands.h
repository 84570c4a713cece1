// The main window's editor commands: 新規 and 終了, undo, redo and cut, find
// and replace, go to a line, wrapping for the text shown, zoom (kept in
// Config.ini as [Zoom] Value, percent), and the keys of the usual commands.
// Each slot is a few lines over the editor, the pass runner or the document
// commands.
//
//   EditCommands edit({&window, &view, &doc, &runner, &commands, &menus, &paste, ...});
//   edit.Connect();        // menus and keys
//   edit.ReadZoom();       // once Config.ini is known
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>

class QMainWindow;

namespace kanasoe {

class Document;
class DocumentCommands;
class EditorView;
class FindDialog;
class GoToLineDialog;
class PassRunner;
struct MainMenus;
struct PasteState;

class EditCommands : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    QMainWindow* Window = nullptr;
    EditorView* View = nullptr;
    Document* Doc = nullptr;
    PassRunner* Runner = nullptr;
    DocumentCommands* Commands = nullptr;
    MainMenus* Menus = nullptr;
    PasteState* Paste = nullptr;
    // The save-first question; false when the user chose not to go on.
    std::function<bool()> SaveFirst;
    std::function<void()> ShowCaption;  // after 新規
    std::function<void()> Execute;      // ルビ振り実行
    std::function<std::filesystem::path()> ConfigFile;
  };
  explicit EditCommands(Parts parts);

  void Connect();
  void ReadZoom();

  // The commands, as the menus and keys run them.
  void New();
  void Undo();
  void Redo();
  void Cut();
  void Find(bool replace);
  void GoToLine();
  void ChooseWrap(bool wrap);
  void Zoom(int steps);  // 0: back to 100 %
  void SaveKey();        // Ctrl+S: under the file's name, or as a new one
  void ExecuteKey();     // F5, Ctrl+R: as the Execute button, when it is enabled

  FindDialog* Finder() const { return finder_; }

 private:
  bool Busy() const;
  void EnableEditItems();
  void EnableFileKeys();

  Parts parts_;
  FindDialog* finder_ = nullptr;
  GoToLineDialog* lineDialog_ = nullptr;
};

}  // namespace kanasoe
