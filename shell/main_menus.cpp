/*
 * Builds the main window's menu bar and the editor's popup menu and keeps a pointer to the items
 * that others need. Create runs the steps in order: the two menus first, then the editor commands,
 * which are slotted in among items that must already exist. Choices that exclude each other become
 * radio groups whose items carry their index as data. After that the Enable methods switch items
 * on and off from what the caller knows of the text, the selection, the clipboard and the file; no
 * slots are connected here.
 */
#include "shell/main_menus.h"

#include "platform/menu_mnemonics.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "engine/annotation_styles.h"
#include "shell/qt_text.h"

namespace kanasoe {

namespace {

// The menu owns the action it adds. The object name lets the item be looked up independently of
// its caption.
QAction* Item(QMenu* menu, const QString& name, const QString& caption) {
  auto* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  return Item(menu, QString::fromLatin1(name), caption);
}


QAction* Separator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* menu = parent->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  // A submenu is two objects, the menu and the action that opens it in its parent. They get
  // separate names, such as MenuRecent and MenuRecentItem.
  menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
  return menu;
}

// Makes the items one radio group, the first checked; each item's data is its tag.
template <std::size_t N>
void RadioGroup(QObject* owner, const std::array<QAction*, N>& items) {
  // The group belongs to `owner` and lives as long as it does. N must be at least 1, since the
  // first item is checked at the end.
  auto* group = new QActionGroup(owner);
  group->setExclusive(true);
  for (std::size_t i = 0; i < N; ++i) {
    items[i]->setCheckable(true);
    // The data is the item's place in the array, so the order of the array decides what a checked
    // item's tag means.
    items[i]->setData(int(i));
    group->addAction(items[i]);
  }
  items[0]->setChecked(true);
}

}  // namespace

void MainMenus::Create(QMainWindow& window) {
  CreateMenuBar(window);
  CreatePopupMenu(window);
  // Must come last: it inserts before MenuLoad, MenuCopy and PopUpMenuCopy and sets keys on items
  // that the two calls above create.
  AddEditorCommands(window);
}

void MainMenus::AddEditorCommands(QMainWindow& window) {
  MenuNew = Item(MenuFile, "MenuNew", QStringLiteral("新規<しんき>(&N)"));
  // Item has appended the action at the end; inserting an action the menu already holds moves it,
  // here to the top of the File menu.
  MenuFile->insertAction(MenuLoad, MenuNew);
  MenuNew->setShortcut(QKeySequence::New);
  MenuLoad->setShortcut(QKeySequence::Open);
  MenuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  MenuPageView->setShortcut(QKeySequence::Print);
  Separator(MenuFile, "N7");
  MenuExit = Item(MenuFile, "MenuExit", QStringLiteral("終了<しゅうりょう>(&X)"));
  MenuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  MenuHelp->setShortcut(QKeySequence(Qt::Key_F1));

  // Undo, redo and cut lead the Edit menu as in every editor.
  QAction* first = MenuCopy;
  MenuUndo = Item(MenuHenshu, "MenuUndo", QStringLiteral("元<もと>に戻<もど>す(&U)"));
  MenuRedo = Item(MenuHenshu, "MenuRedo", QStringLiteral("やり直<なお>し(&R)"));
  QAction* line = Separator(MenuHenshu, "N8");
  MenuCut = Item(MenuHenshu, "MenuCut", QStringLiteral("切<き>り取<と>り(&T)"));
  // Each item goes directly before MenuCopy, so the list keeps its order: undo, redo, separator,
  // cut, copy. Inserting them in reverse would turn it round.
  for (QAction* item : {MenuUndo, MenuRedo, line, MenuCut}) MenuHenshu->insertAction(first, item);
  MenuUndo->setShortcut(QKeySequence::Undo);
  // Both common redo keys are set explicitly, so they do not depend on the platform's standard
  // binding.
  MenuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  MenuCut->setShortcut(QKeySequence::Cut);
  Separator(MenuHenshu, "N9");
  MenuFind = Item(MenuHenshu, "MenuFind", QStringLiteral("検索<けんさく>(&F)..."));
  MenuFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  MenuReplace = Item(MenuHenshu, "MenuReplace", QStringLiteral("置換<ちかん>(&H)..."));
  MenuReplace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  MenuGoToLine = Item(MenuHenshu, "MenuGoToLine", QStringLiteral("指定行<していぎょう>へ移動<いどう>(&G)..."));
  MenuGoToLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  Separator(MenuHenshu, "N12");  // before the review's items, which follow

  // The view's items open from the settings menu: a menu of their own
  // would push 設定 and ヘルプ off the bar of the window's designed width.
  MenuView = new QMenu(QStringLiteral("表示<ひょうじ>(&V)"), MenuConfig);
  MenuView->setObjectName(QStringLiteral("MenuView"));
  // Named by hand in the way SubMenu does it, because this menu is inserted at a chosen place and
  // not appended.
  MenuView->menuAction()->setObjectName(QStringLiteral("MenuViewItem"));
  // This is MenuStartRubi, the first item CreateMenuBar put there. The submenu and then the
  // separator are both inserted before it, so the separator ends up between the two. Were the menu
  // empty, value(0) would give null and both would be appended.
  QAction* firstSetting = MenuConfig->actions().value(0);
  MenuConfig->insertMenu(firstSetting, MenuView);
  QAction* viewLine = MenuConfig->insertSeparator(firstSetting);
  viewLine->setObjectName(QStringLiteral("N11"));
  MenuWordWrap = Item(MenuView, "MenuWordWrap", QStringLiteral("折<お>り返<かえ>し(&W)"));
  MenuWordWrap->setCheckable(true);
  Separator(MenuView, "N10");
  MenuZoomIn = Item(MenuView, "MenuZoomIn", QStringLiteral("拡大<かくだい>(&I)"));
  // The plus sign is Shift with the = key on a US keyboard and Shift with the ; key on a Japanese
  // one, so the three sequences cover both as well as a plus key of its own.
  MenuZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Semicolon)});
  MenuZoomOut = Item(MenuView, "MenuZoomOut", QStringLiteral("縮小<しゅくしょう>(&O)"));
  MenuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  MenuZoomReset = Item(MenuView, "MenuZoomReset", QStringLiteral("標準<ひょうじゅん>の大<おお>きさ(&D)"));
  MenuZoomReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

  QAction* popupFirst = PopUpMenuCopy;
  // The popup has its own actions, apart from those in the Edit menu. They get no shortcuts: the
  // same key on two actions of one window would be ambiguous to Qt, and neither would be
  // triggered.
  PopUpMenuUndo = Item(PopupMenu1, "PopUpMenuUndo", QStringLiteral("元<もと>に戻<もど>す(&U)"));
  PopUpMenuRedo = Item(PopupMenu1, "PopUpMenuRedo", QStringLiteral("やり直<なお>し(&R)"));
  QAction* popupLine = Separator(PopupMenu1, "PopUpMenuUndoSeparator");
  PopUpMenuCut = Item(PopupMenu1, "PopUpMenuCut", QStringLiteral("切<き>り取<と>り(&T)"));
  for (QAction* item : {PopUpMenuUndo, PopUpMenuRedo, popupLine, PopUpMenuCut})
    PopupMenu1->insertAction(popupFirst, item);
  // Keys work while the menus are closed: the window holds the actions.
  window.addActions({MenuNew, MenuLoad, MenuSave, MenuPageView, MenuExit, MenuHelp, MenuUndo, MenuRedo, MenuCut,
                     MenuFind, MenuReplace, MenuGoToLine, MenuZoomIn, MenuZoomOut, MenuZoomReset});
}

void MainMenus::CreateMenuBar(QMainWindow& window) {
  // QMainWindow creates its menu bar on the first call and owns it.
  MainMenu1 = window.menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  MenuFile = MainMenu1->addMenu(QStringLiteral("ファイル(&F)"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  MenuLoad = Item(MenuFile, "MenuLoad", QStringLiteral("読<よ>み込<こ>み(&L)"));
  MenuLoadWithRubi =
      Item(MenuFile, "MenuLoadWithRubi", QStringLiteral("ルビを振<ふ>って読<よ>み込<こ>み(&R)"));
  // No entries are added here; the submenu starts empty.
  MenuRecent = SubMenu(MenuFile, "MenuRecent", QStringLiteral("最近使<つか>ったファイル(&T)"));
  Separator(MenuFile, "N3");
  MenuReSave = Item(MenuFile, "MenuReSave", QStringLiteral("上書<うわが>き保存<ほぞん>(&U)"));
  MenuSave = Item(MenuFile, "MenuSave", QStringLiteral("名前<なまえ>を付<つ>けて保存<ほぞん>(&S)"));
  MenuExportRuby =
      Item(MenuFile, "MenuExportRuby", QStringLiteral("ルビを上<うえ>に付<つ>けて書<か>き出<だ>し(&E)..."));
  MenuPageView = Item(MenuFile, "MenuPageView",
                      QStringLiteral("ルビ付<つ>きで表示<ひょうじ>・印刷<いんさつ>(&P)..."));
  Separator(MenuFile, "N6");
  MenuOpenFileAndSaveFile = Item(
      MenuFile, "MenuOpenFileAndSaveFile",
      QStringLiteral("ファイルを開<ひら>いてルビを振<ふ>ったファイルを作成<さくせい>(&O)"));

  MenuHenshu = MainMenu1->addMenu(QStringLiteral("編集<へんしゅう>(&E)"));
  MenuHenshu->setObjectName(QStringLiteral("MenuHenshu"));
  MenuCopy = Item(MenuHenshu, "MenuCopy", QStringLiteral("コピー(&C)"));
  // Copy and paste start disabled and stay so until EnableEditItems finds a selection or clipboard
  // text.
  MenuCopy->setEnabled(false);
  MenuPaste = Item(MenuHenshu, "MenuPaste", QStringLiteral("貼<は>り付<つ>け(&P)"));
  MenuPaste->setEnabled(false);
  MenuAllSelect = Item(MenuHenshu, "MenuAllSelect", QStringLiteral("すべて選択<せんたく>(&S)"));

  MenuConfig = MainMenu1->addMenu(QStringLiteral("設定<せってい>(&S)"));
  MenuConfig->setObjectName(QStringLiteral("MenuConfig"));
  MenuStartRubi = Item(MenuConfig, "MenuStartRubi",
                       QStringLiteral("起動時<きどうじ>にルビ振<ふ>りを実行<じっこう>する(&S)"));
  MenuStartRubi->setCheckable(true);
  Separator(MenuConfig, "N2");
  // The index is the highest school year whose kanji get no ruby: 0 leaves none out, 3 leaves out
  // years 1 to 3. RadioGroup later stores the same number as the item's data.
  MenuExceptRubi[0] = Item(MenuConfig, "MenuAllRubi",
                           QStringLiteral("すべての漢字<かんじ>にルビを振<ふ>る(&A)"));
  MenuExceptRubi[1] = Item(
      MenuConfig, "MenuExceptRubi1",
      QStringLiteral("小学校<しょうがっこう>１年<ねん>で習<なら>う漢字<かんじ>にはルビを振<ふ>らない(&B)"));
  // The first arg fills %1 with the year, the second fills %2 with the access key. 'A' + level
  // carries on from the A and B above: year 2 gets C and year 6 gets G.
  for (int level = 2; level <= 6; ++level) {
    MenuExceptRubi[level] =
        Item(MenuConfig, QStringLiteral("MenuExceptRubi%1").arg(level),
             QStringLiteral("小学校<しょうがっこう>１～%1年<ねん>で習<なら>う漢字<かんじ>に"
                            "はルビを振<ふ>らない(&%2)")
                 .arg(level)
                 .arg(QChar('A' + level)));
  }
  Separator(MenuConfig, "N4");

  // The bracket, colour and mark items come from the style table.
  QMenu* brackets = SubMenu(MenuConfig, "MenuRubiChar", QStringLiteral("ルビの記号文字<きごうもじ>(&X)"));
  // Item i shows row i of the style table, so the tag RadioGroup gives it is also the row of its
  // style.
  for (int i = 0; i < 4; ++i)
    MenuRubiChars[i] = Item(brackets, QStringLiteral("MenuRubiChar%1").arg(i),
                            FromU16(kBracketStyles[i].Caption));

  MenuIsRubiColor = Item(MenuConfig, "MenuIsRubiColor", QStringLiteral("ルビに色<いろ>を付<つ>ける(&H)"));
  MenuIsRubiColor->setCheckable(true);
  // Checked before any stored setting can be applied, so this is the state a fresh window starts
  // with.
  MenuIsRubiColor->setChecked(true);
  MenuRubiColor = SubMenu(MenuConfig, "MenuRubiColor", QStringLiteral("ルビの色<いろ>(&Y)"));
  // These names run parallel to the rows of kColourStyles: a change in the table's order needs the
  // same change here, or a name would go with another colour. The mark names and kMarkStyles below
  // are tied in the same way.
  const char* colourNames[] = {"MenuRubiColorRed", "MenuRubiColorBlack", "MenuRubiColorGreen",
                               "MenuRubiColorBlue"};
  for (int i = 0; i < 4; ++i)
    MenuRubiColors[i] = Item(MenuRubiColor, colourNames[i], FromU16(kColourStyles[i].Caption));

  QMenu* marks = SubMenu(MenuConfig, "MenuMark",
                         QStringLiteral("漢字<かんじ>の先頭<せんとう>に付<つ>ける記号<きごう>(&M)"));
  const char* markNames[] = {"MenuNoMark", "MenuMarkStar", "MenuMarkMaru", "MenuMarkShikaku"};
  for (int i = 0; i < 4; ++i) MenuMarks[i] = Item(marks, markNames[i], FromU16(kMarkStyles[i].Caption));
  Separator(MenuConfig, "N5");
  MenuSetHotKey = Item(MenuConfig, "MenuSetHotKey",
                       QStringLiteral("コピーしてルビを振<ふ>るときのキー: [Shift]  (&K)"));
  MenuDictionary =
      Item(MenuConfig, "MenuDictionary", QStringLiteral("ルビ振<ふ>り辞書<じしょ>の編集<へんしゅう>(&S)"));

  H1 = MainMenu1->addMenu(QStringLiteral("ヘルプ(&H)"));
  H1->setObjectName(QStringLiteral("H1"));
  MenuHelp = Item(H1, "MenuHelp", QStringLiteral("ヘルプ(&H)"));
  Separator(H1, "N1");
  MenuAbout = Item(H1, "MenuAbout", QStringLiteral("バージョン情報<じょうほう>(&V)"));

  // Only now are all the arrays filled; RadioGroup dereferences every element. Until something
  // else is chosen, ruby for all kanji and the first bracket, colour and mark are checked.
  RadioGroup(&window, MenuExceptRubi);
  RadioGroup(&window, MenuRubiChars);
  RadioGroup(&window, MenuRubiColors);
  RadioGroup(&window, MenuMarks);

}

void MainMenus::CreatePopupMenu(QMainWindow& window) {
  // The window is the parent and deletes the popup with itself.
  PopupMenu1 = new QMenu(&window);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopUpMenuCopy = Item(PopupMenu1, "PopUpMenuCopy", QStringLiteral("コピー(&C)"));
  PopUpMenuPaste = Item(PopupMenu1, "PopUpMenuPaste", QStringLiteral("貼<は>り付<つ>け(&C)"));
  PopUpMenuAllSelect = Item(PopupMenu1, "PopUpMenuAllSelect", QStringLiteral("すべて選択<せんたく>(&S)"));
  Separator(PopupMenu1, "PopUpMenuReviewSeparator");
  PopUpMenuReview = Item(PopupMenu1, "PopUpMenuReview", QStringLiteral("読みの候補(&Y)"));
  PopUpMenuReview->setEnabled(false);  // until a click on a marked run
  CycleSharedMnemonicsOverEnabledItems(*PopupMenu1);  // two items share C
}

void MainMenus::EnableFileItems(bool hasText, bool changedFile) {
  // A disabled action ignores its shortcut too. The window holds the save and page view actions,
  // so their keys work with the menus closed, and these states must be current at all times, not
  // just when the File menu opens.
  MenuSave->setEnabled(hasText);
  MenuExportRuby->setEnabled(hasText);
  MenuPageView->setEnabled(hasText);
  // Depends on `changedFile` alone; a caller that wants text as well must take that into account
  // in the value it passes.
  MenuReSave->setEnabled(changedFile);
}

void MainMenus::EnableEditItems(bool selection, bool clipboardText, bool hasText) {
  // Undo, redo and cut are not touched here.
  MenuCopy->setEnabled(selection);
  MenuPaste->setEnabled(clipboardText);
  MenuAllSelect->setEnabled(hasText);
}

void MainMenus::EnablePopupItems(bool selection, bool clipboardText, bool hasText) {
  // The popup's items are separate actions, so EnableEditItems does not reach them; each menu
  // needs its own call.
  PopUpMenuCopy->setEnabled(selection);
  PopUpMenuPaste->setEnabled(clipboardText);
  PopUpMenuAllSelect->setEnabled(hasText);
}

}  // namespace kanasoe
