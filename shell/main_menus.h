// The main window's menu bar and the editor's pop-up menu: the items (named
// as a user's script finds them), their radio groups and the rules that
// enable them. The window connects the items to its handlers.
#pragma once

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace kanasoe {

struct MainMenus {
  // Builds the items into the window's menu bar and the pop-up menu.
  void Create(QMainWindow& window);

  // 上書き保存 for a named, changed file; saving and export over any text.
  void EnableFileItems(bool hasText, bool changedFile);
  void EnableEditItems(bool selection, bool clipboardText, bool hasText);
  void EnablePopupItems(bool selection, bool clipboardText, bool hasText);

  QMenuBar* MainMenu1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QMenu* MenuFile = nullptr;
  QAction* MenuLoad = nullptr;
  QAction* MenuLoadWithRubi = nullptr;
  QMenu* MenuRecent = nullptr;  // the files used last, filled as it opens
  QAction* MenuReSave = nullptr;
  QAction* MenuSave = nullptr;
  QAction* MenuExportRuby = nullptr;  // readings above the kanji
  QAction* MenuPageView = nullptr;    // pages with the readings, print, PDF
  QAction* MenuOpenFileAndSaveFile = nullptr;
  QMenu* MenuHenshu = nullptr;
  QAction* MenuCopy = nullptr;
  QAction* MenuPaste = nullptr;
  QAction* MenuAllSelect = nullptr;
  QMenu* MenuConfig = nullptr;
  QAction* MenuStartRubi = nullptr;
  QAction* MenuIsRubiColor = nullptr;
  QMenu* MenuRubiColor = nullptr;
  QAction* MenuSetHotKey = nullptr;
  QAction* MenuDictionary = nullptr;
  QMenu* H1 = nullptr;
  QAction* MenuHelp = nullptr;
  QAction* MenuAbout = nullptr;
  QAction* PopUpMenuCopy = nullptr;
  QAction* PopUpMenuPaste = nullptr;
  QAction* PopUpMenuAllSelect = nullptr;
  QAction* PopUpMenuReview = nullptr;  // the list for the marked reading under the click
  // An editor's usual commands (edit_commands.cpp wires them).
  QAction* MenuNew = nullptr;
  QAction* MenuExit = nullptr;
  QAction* MenuUndo = nullptr;
  QAction* MenuRedo = nullptr;
  QAction* MenuCut = nullptr;
  QAction* MenuFind = nullptr;
  QAction* MenuReplace = nullptr;
  QAction* MenuGoToLine = nullptr;
  QMenu* MenuView = nullptr;
  QAction* MenuWordWrap = nullptr;
  QAction* MenuZoomIn = nullptr;
  QAction* MenuZoomOut = nullptr;
  QAction* MenuZoomReset = nullptr;
  QAction* PopUpMenuUndo = nullptr;
  QAction* PopUpMenuRedo = nullptr;
  QAction* PopUpMenuCut = nullptr;
  // The radio groups, indexed like the style table and Config.ini.
  std::array<QAction*, 7> MenuExceptRubi{};
  std::array<QAction*, 4> MenuRubiChars{};
  std::array<QAction*, 4> MenuRubiColors{};
  std::array<QAction*, 4> MenuMarks{};

 private:
  void CreateMenuBar(QMainWindow& window);
  void CreatePopupMenu(QMainWindow& window);
  void AddEditorCommands(QMainWindow& window);
};

}  // namespace kanasoe
