// The main window with its other windows: the commands that open them, what
// creating them does to all windows, and the enabling rules of the File, Edit
// and context menus as the menus open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "about/about_box.h"
#include "about/bevel_label.h"
#include "clipboard/capture_key_dialog.h"
#include "dictionary/dictionary_editor.h"
#include "dictionary/dictionary_store.h"
#include "documents/qt/document_io.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

// The face ChangeFont gives every window.
QString SystemFace() { return QFontDatabase::systemFont(QFontDatabase::TitleFont).family().left(31); }

// Runs menu commands and menu-opening signals on a real main window whose dialogs have been
// created. A modal command doesn't return until its window closes, so a test first queues its
// checks with WhileOpen(), then triggers the command, then checks what is left afterwards. Box and
// file answers come from the scripted `dialogs`, whose `shown` list tells whether anything was
// asked.
class DialogsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Needs the `form` the base set up; Form2() and Form4() look for the dialogs among its
    // children, so they are used only after this call.
    form->CreateDialogs();
  }
  // Runs `act` once the modal window `window` is up, then closes it.
  void WhileOpen(QDialog* window, std::function<void()> act) {
    // A zero timer fires only once an event loop runs, here the modal window's own. WhileOpen()
    // therefore has to come before the trigger. With `window` as context, the call is dropped if
    // the window is destroyed first.
    QTimer::singleShot(0, window, [window, act] {
      EXPECT_TRUE(window->isVisible());
      EXPECT_TRUE(window->isModal());
      act();
      // Ends the modal loop; without it trigger() would not return and the test would hang.
      window->close();
    });
  }
  // The About box and the dictionary editor, as the window owns them.
  TForm2* Form2() const { return form->findChild<TForm2*>(); }
  TForm4* Form4() const { return form->findChild<TForm4*>(); }
  template <typename T>
  T* Child(QWidget* window, const char* name) {
    // Matches both type and object name at any depth, and gives null if either differs; callers
    // use the result unchecked.
    return window->findChild<T*>(QString::fromLatin1(name));
  }
};

TEST_F(DialogsWindowTest, CreatingTheDialogsGivesEveryWindowTheSystemFace) {
  ASSERT_TRUE(Form2() && Form4());
  ASSERT_FALSE(SystemFace().isEmpty());
  EXPECT_EQ(FindControl<QPlainTextEdit>(*form, "MemoErrLines")->font().family(), SystemFace());
  auto* version = Child<QLabel>(Form2(), "Label1");
  EXPECT_EQ(version->font().family(), SystemFace());
  EXPECT_EQ(version->font().pixelSize(), 24);  // size and style stay
  EXPECT_TRUE(version->font().bold());
  auto* notice = Child<TBevelLabel>(Form2(), "BevelLabel1");
  EXPECT_EQ(notice->font().family(), QStringLiteral("Tahoma"));  // keeps its own face
  EXPECT_EQ(Child<QLineEdit>(Form4(), "LEWord")->font().family(), SystemFace());
  // The link is lined up with the notice line, the Execute button is off.
  auto* link = Child<QLabel>(Form2(), "LblURL");
  // Compares right edges: a link at x 100, width 80, and a notice at x 60, width 120, both end at
  // 180.
  EXPECT_EQ(link->x() + link->width(), notice->x() + notice->width());
  EXPECT_FALSE(FindControl<QPushButton>(*form, "Btn1")->isEnabled());
  EXPECT_EQ(Child<QLabel>(Form4(), "Label2")->width(), 154);
  EXPECT_FALSE(Child<QPushButton>(Form4(), "BtnToroku")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(Form4(), "BtnDel")->isEnabled());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(DialogsWindowTest, TheAboutCommandShowsTheAboutBoxModally) {
  bool seen = false;
  // The flag proves the callback ran. If the command opened nothing, the expectations inside
  // WhileOpen() would be skipped without failing.
  WhileOpen(Form2(), [&] { seen = true; });
  MenuItemOf(*form, "MenuAbout")->trigger();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Form2()->isVisible());
}

TEST_F(DialogsWindowTest, SavedDictionaryEntriesServeTheNextPass) {
  // Sets the baseline reading, so the different one at the end can only come from the saved entry.
  EXPECT_EQ(Annotate(QStringLiteral("東京")).trimmed(), QStringLiteral("東京<とうきょう>"));
  WhileOpen(Form4(), [&] {
    Child<QLineEdit>(Form4(), "LEWord")->setText(QStringLiteral("東京"));
    // The reading field holds the whole annotated form, word and brackets included, not the bare
    // reading.
    Child<QLineEdit>(Form4(), "LERubi")->setText(QStringLiteral("東京<ひがしきょう>"));
    // click() does nothing on a disabled button, and this one starts disabled, so the test also
    // relies on it being enabled by now.
    Child<QPushButton>(Form4(), "BtnToroku")->click();
  });
  MenuItemOf(*form, "MenuDictionary")->trigger();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(QFileInfo::exists(form->DataFolder() + QStringLiteral("Dictionary.ini")));
  EXPECT_EQ(form->DictionaryList().DicWordCount, 1);
  // Same window, no restart: the new entry has to reach the next pass straight away.
  EXPECT_EQ(Annotate(QStringLiteral("東京")).trimmed(), QStringLiteral("東京<ひがしきょう>"));
}

// A hand-made dictionary in UTF-8 whose last character was cut short is read
// as UTF-8; closing the editor after a change asks before the file, which
// holds a line the window could not read, is rewritten, and keeps it first.
TEST_F(DialogsWindowTest, ADictionaryWithLinesItCouldNotReadIsRewrittenOnlyWhenTheUserAgrees) {
  const std::string cutLine = std::string("京都=京都<きょうと").substr(0, std::string("京都=京都<きょうと").size() - 1);
  const QByteArray damaged = QByteArray::fromStdString("[RubiDic]\n東京=東京<ひがしきょう>\n" + cutLine);
  const QString file = DataFolder() + QStringLiteral("Dictionary.ini");
  auto bytesOf = [](const QString& name) {
    QFile in(name);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("none");
  };
  ASSERT_TRUE(QDir().mkpath(DataFolder()));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(damaged);
  }
  StartWindow();
  form->CreateDialogs();
  EXPECT_EQ(Annotate(QStringLiteral("東京")).trimmed(), QStringLiteral("東京<ひがしきょう>"));
  auto registerOsaka = [&] {
    WhileOpen(Form4(), [&] {
      EXPECT_EQ(Form4()->Session().Entries().size(), 1u);  // the readable entry, not mojibake
      Child<QLineEdit>(Form4(), "LEWord")->setText(QStringLiteral("大阪"));
      Child<QLineEdit>(Form4(), "LERubi")->setText(QStringLiteral("大阪<おおさか>"));
      Child<QPushButton>(Form4(), "BtnToroku")->click();
    });
    MenuItemOf(*form, "MenuDictionary")->trigger();
  };

  // No: the file stays as it was, and the editor keeps the list for its next close.
  registerOsaka();
  ASSERT_EQ(dialogs.Questions().size(), 1);
  EXPECT_TRUE(dialogs.Questions()[0].contains(QStringLiteral("読み込めない行が 1 行"))) << dialogs.Questions()[0].toStdString();
  EXPECT_TRUE(dialogs.Questions()[0].contains(file + QStringLiteral(".bak")));
  EXPECT_EQ(bytesOf(file), damaged);
  EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".bak")));
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(file)) << dialogs.Messages()[0].toStdString();
  EXPECT_EQ(Annotate(QStringLiteral("大阪")).trimmed(), QStringLiteral("大阪<おおさか>"));

  // Yes: the old file is kept beside it, and the new one holds the list.
  dialogs.confirmAnswers.push_back(true);
  WhileOpen(Form4(), [] {});
  MenuItemOf(*form, "MenuDictionary")->trigger();
  EXPECT_EQ(dialogs.Questions().size(), 2);
  EXPECT_EQ(bytesOf(file + QStringLiteral(".bak")), damaged);
  EXPECT_EQ(LoadDictionary(ToPath(file)).DicWord, (std::vector<std::u16string>{u"東京", u"大阪"}));
}

TEST_F(DialogsWindowTest, TheCaptureKeyCommandShowsItsDialogModally) {
  auto* dialog = form->findChild<TForm3*>();
  ASSERT_NE(dialog, nullptr);
  bool seen = false;
  WhileOpen(dialog, [&] { seen = true; });
  MenuItemOf(*form, "MenuSetHotKey")->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(dialogs.shown.empty());
}

// --- Enabling rules, checked as each menu opens ----------------------------

void Opens(QMenu* menu) { emit menu->aboutToShow(); }

TEST_F(DialogsWindowTest, TheFileMenuOffersSavingWhenThereIsSomethingToSave) {
  // Emitting aboutToShow applies the rules without popping the menu up. It is repeated after each
  // change, before the states are read.
  Opens(FindControl<QMenu>(*form, "MenuFile"));
  EXPECT_FALSE(MenuItemOf(*form, "MenuSave")->isEnabled());    // empty editor
  EXPECT_FALSE(MenuItemOf(*form, "MenuReSave")->isEnabled());  // no file
  for (QAction* always : {MenuItemOf(*form, "MenuLoad"), MenuItemOf(*form, "MenuLoadWithRubi"), MenuItemOf(*form, "MenuOpenFileAndSaveFile")})
    EXPECT_TRUE(always->isEnabled());

  const QString file = dataDir.path() + QStringLiteral("/novel.txt");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The mark FF FE, then "ab" as 61 00 62 00: six bytes in UTF-16LE. The length is explicit
    // because of the zero bytes, and the literal is split so that the "a" isn't read as another
    // hex digit of \xFE.
    out.write("\xFF\xFE" "a\0b\0", 6);
  }
  dialogs.fileAnswers.push_back({QStringList{file}, 1});
  MenuItemOf(*form, "MenuLoad")->trigger();
  ASSERT_EQ(form->Doc().CurrentFileName(), ToPath(file));
  Opens(FindControl<QMenu>(*form, "MenuFile"));
  EXPECT_TRUE(MenuItemOf(*form, "MenuSave")->isEnabled());
  EXPECT_FALSE(MenuItemOf(*form, "MenuReSave")->isEnabled());  // loaded, unchanged
  QTest::keyClicks(EditorOf(*form), QStringLiteral("c"));
  Opens(FindControl<QMenu>(*form, "MenuFile"));
  EXPECT_TRUE(MenuItemOf(*form, "MenuReSave")->isEnabled());  // the first change
}

struct EditMenuCase {
  const char* name;
  QString text;
  bool select;
  std::function<void(QClipboard*)> clipboard;
  // Expected states, the same for both menus: copy needs a selection, paste needs non-empty text
  // on the clipboard, select all needs text in the editor.
  bool copy, paste, all;
};

TEST_F(DialogsWindowTest, TheEditAndContextMenusFollowSelectionClipboardAndText) {
  const EditMenuCase cases[] = {
      {"empty", QString(), false, [](QClipboard* c) { c->clear(); }, false, false, false},
      {"text", QStringLiteral("漢字"), false, [](QClipboard* c) { c->setText(QStringLiteral("x")); },
       false, true, true},
      {"selection", QStringLiteral("漢字"), true, [](QClipboard* c) { c->setText(QString()); },
       true, false, true},
      {"image", QStringLiteral("漢字"), true,
       [](QClipboard* c) {
         QImage image(4, 4, QImage::Format_RGB32);
         image.fill(Qt::red);
         c->setImage(image);
       },
       true, false, true},
  };
  for (const EditMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one window and clipboard, so each sets its own text and clipboard. The text
    // goes in before selectAll(), which would otherwise have nothing of this case to select.
    Type(c.text);
    if (c.select) EditorOf(*form)->selectAll();
    c.clipboard(QApplication::clipboard());
    Opens(FindControl<QMenu>(*form, "MenuHenshu"));
    EXPECT_EQ(MenuItemOf(*form, "MenuCopy")->isEnabled(), c.copy);
    EXPECT_EQ(MenuItemOf(*form, "MenuPaste")->isEnabled(), c.paste);
    EXPECT_EQ(MenuItemOf(*form, "MenuAllSelect")->isEnabled(), c.all);
    // The context menu has its own actions, so it is opened separately before they are read.
    Opens(FindControl<QMenu>(*form, "PopupMenu1"));
    EXPECT_EQ(MenuItemOf(*form, "PopUpMenuCopy")->isEnabled(), c.copy);
    EXPECT_EQ(MenuItemOf(*form, "PopUpMenuPaste")->isEnabled(), c.paste);
    EXPECT_EQ(MenuItemOf(*form, "PopUpMenuAllSelect")->isEnabled(), c.all);
  }
}

TEST_F(DialogsWindowTest, SelectAllFromTheContextMenuFocusesTheEditorFirst) {
  Type(QStringLiteral("漢字を書く"));
  // Puts the focus elsewhere first, so that finding it in the editor afterwards is the command's
  // doing.
  FindControl<QPlainTextEdit>(*form, "MemoErrLines")->setFocus();
  MenuItemOf(*form, "PopUpMenuAllSelect")->trigger();
  EXPECT_TRUE(EditorOf(*form)->hasFocus() || QApplication::focusWidget() == EditorOf(*form));
  // 漢字を書く is five UTF-16 units, so the whole text is selected.
  EXPECT_EQ(EditorOf(*form)->SelLength(), 5);
}

}  // namespace
}  // namespace kanasoe
