// The settings as the main window reads them at start-up and writes them
// from its menus, and the user dictionary it loads and saves.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/application.h"
#include "base/file_access.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

// The window is created by each test, after it has put files in the data folder.
class SettingsWindowTest : public WindowTest {
 protected:
  // Does not call the base version and makes no window, so a test has to call Create before it
  // uses form. The clipboard is shared by the whole test program and is cleared because start-up
  // may annotate what it holds.
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    dataFolder = dataDir.path() + QStringLiteral("/Documents/朝凪舎/KanasoeData/");
    // WriteDataFile opens files but creates no folders, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    QApplication::clipboard()->clear();
  }
  // The application object outlives the test while dialogs belongs to the fixture, so the pointer
  // to it must be taken back before the fixture goes.
  void TearDown() override { ErrorReport()->SetErrorDialogs(nullptr); }

  // With start false the window is built but FormCreate is left to the test, which can queue
  // events before start-up runs. When form already holds a window, the new one is built before the
  // old one is destroyed; tests that loop reset form first.
  void Create(bool start = true) {
    FormOptions options;
    options.ReadingService = MeCabFactory();
    options.Dialogs = &dialogs;
    options.DataFolder = dataFolder;
    options.ProgramFolder = dataDir.path();
    form = std::make_unique<TForm1>(std::move(options));
    if (start) form->FormCreate();
  }

  // The file is closed when the function returns, so its bytes are in place for a Create that
  // follows. A failed ASSERT leaves only this helper, not the test that called it.
  void WriteDataFile(const QString& name, const QByteArray& bytes) {
    QFile file(dataFolder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The bytes of Config.ini; "none" when there is no such file.
  QByteArray Config() const {
    // A file that cannot be opened for another reason gives "none" as well.
    QFile file(dataFolder + QStringLiteral("Config.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
  }

  // Null unless the test program runs on an Application object; the callers use the result without
  // checking it.
  static Application* ErrorReport() { return qobject_cast<Application*>(QCoreApplication::instance()); }

  // Keeps the order of the names. Callers list them in the order of the stored values, so that the
  // index from Checked can be compared with a setting directly.
  std::vector<QAction*> Items(std::initializer_list<const char*> names) const {
    std::vector<QAction*> items;
    for (const char* name : names) items.push_back(Item(*form, name));
    return items;
  }

  // Gives the index of the one checked item, -1 when there is none. With items 1 and 2 checked,
  // found goes from -1 to 1 and then to 99, so a group that shows two marks matches no setting.
  static int Checked(const auto& items) {
    int found = -1;
    for (int i = 0; i < int(items.size()); ++i)
      if (items[i]->isChecked()) found = found < 0 ? i : 99;  // 99: more than one
    return found;
  }

  // Ends with a slash, so file names are appended to it as they are.
  QString dataFolder;
};

TEST_F(SettingsWindowTest, FirstStartShowsTheDefaultsAndWritesOnlyAtClose) {
  Create();
  EXPECT_EQ(Config(), "none");  // start-up writes nothing
  EXPECT_EQ(form->Doc().Settings().ExceptRubiLevel, 0);
  EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().RubiChar()), QStringLiteral("<>"));
  EXPECT_EQ(RubiColour(*form), QColor(255, 0, 0));
  EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().KanjiMark()), QString());
  EXPECT_EQ(form->CaptureKey(), 16);
  EXPECT_EQ(form->LastDialogFilterIndex(), 1);
  EXPECT_FALSE(Item(*form, "MenuStartRubi")->isChecked());
  EXPECT_TRUE(Item(*form, "MenuIsRubiColor")->isChecked());
  EXPECT_TRUE(Child<QMenu>(*form, "MenuRubiColor")->menuAction()->isEnabled());
  EXPECT_EQ(Item(*form, "MenuSetHotKey")->text(), QStringLiteral("コピーしてルビを振<ふ>るときのキー: [Shift]  (&K)"));

  form->close();
  // The filter, then the window's place in a section of its own.
  EXPECT_TRUE(std::string(Config()).starts_with("[OldDialogFilterIndex]\r\nValue=1\r\n[Window]\r\nLeft="));
  // The 2 is the filter picked in the dialog, which the second close is expected to store.
  dialogs.fileAnswers.push_back(FileAnswer{{dataFolder + QStringLiteral("none.txt")}, 2});
  form->MenuLoadClick();  // the filter chosen is kept, though the file cannot be read
  form->show();
  form->close();  // at every close
  // Value=2 has replaced Value=1 in the section that already stood first. Just the beginning is
  // compared, because the window's coordinates follow and are not fixed.
  EXPECT_TRUE(std::string(Config()).starts_with("[OldDialogFilterIndex]\r\nValue=2\r\n[Window]\r\n"));
}

// Checks each stored value twice, in the settings that the code works with and in the menu that
// shows them, since either could be set without the other.
TEST_F(SettingsWindowTest, StoredValuesSetFieldsAndMenus) {
  struct Case {
    const char* name;
    QByteArray file;
    bool startRubi;
    // Indexes into the arrays brackets, colours and marks below, and also positions in the lists
    // of menu items. The level is compared as a number and as a menu position.
    int level, bracket, colour, mark;
    bool colouring;
    int hotKey;
    const char* caption;
    int filter;
  };
  const char* shift = "コピーしてルビを振<ふ>るときのキー: [Shift]  (&K)";
  // In the row where HotKey has no name, key 18 is taken but the caption stays at [Shift]: the
  // number and the name are read independently. The rows with unusable values expect the same
  // state as a first start.
  const Case cases[] = {
      {"every key",
       "[StartRubi]\r\nValue=1\r\n[ExceptRubi]\r\nValue=5\r\n[RubiChar]\r\nValue=3\r\n"
       "[IsRubiColor]\r\nValue=0\r\n[RubiColor]\r\nValue=2\r\n[KanjiMark]\r\nValue=2\r\n"
       "[HotKey]\r\nValue=17\r\nName=[Ctrl]\r\n[OldDialogFilterIndex]\r\nValue=2\r\n",
       true, 5, 3, 2, 2, false, 17, "コピーしてルビを振<ふ>るときのキー: [Ctrl]  (&K)", 2},
      {"HotKey without a name", "[HotKey]\nValue=18\n[RubiChar]\nValue=1\n", false, 0, 1, 0, 0,
       true, 18, shift, 1},
      {"out of range",
       "[ExceptRubi]\nValue=9\n[RubiChar]\nValue=7\n[RubiColor]\nValue=5\n[KanjiMark]\nValue=8\n"
       "[HotKey]\nValue=-3\n[OldDialogFilterIndex]\nValue=5\n",
       false, 0, 0, 0, 0, true, 16, shift, 1},
      {"hexadecimal", "[ExceptRubi]\nValue=0x4\n[RubiColor]\nValue=$3\n[KanjiMark]\nValue=0X1\n",
       false, 4, 0, 3, 1, true, 16, shift, 1},
      {"not numbers", "[StartRubi]\nValue=on\n[ExceptRubi]\nValue=two\n[RubiChar]\nValue=\n",
       false, 0, 0, 0, 0, true, 16, shift, 1},
  };
  const QString brackets[] = {"<>", "()", "[]", "{}"};
  const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
  const QString marks[] = {"", "★", "●", "◆"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before Create, which reads the settings during start-up.
    WriteDataFile(QStringLiteral("Config.ini"), c.file);
    Create();
    // Holds for refused values too: ExceptRubi 9 is taken as 0, yet the 9 stays in the file.
    EXPECT_EQ(Config(), c.file);  // start-up writes nothing
    EXPECT_EQ(Item(*form, "MenuStartRubi")->isChecked(), c.startRubi);
    EXPECT_EQ(form->Doc().Settings().ExceptRubiLevel, c.level);
    EXPECT_EQ(Checked(Items({"MenuAllRubi", "MenuExceptRubi1", "MenuExceptRubi2", "MenuExceptRubi3", "MenuExceptRubi4", "MenuExceptRubi5", "MenuExceptRubi6"})), c.level);
    EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().RubiChar()), brackets[c.bracket]);
    EXPECT_EQ(Checked(Items({"MenuRubiChar0", "MenuRubiChar1", "MenuRubiChar2", "MenuRubiChar3"})), c.bracket);
    EXPECT_EQ(Item(*form, "MenuIsRubiColor")->isChecked(), c.colouring);
    EXPECT_EQ(Child<QMenu>(*form, "MenuRubiColor")->menuAction()->isEnabled(), c.colouring);
    // Goes from the stored index to its colour without asking whether colouring is on. The first
    // row needs this: it has colouring off and index 2, and still expects green.
    const Rgb stored = ColourStyleAt(form->Doc().Settings().RubiColorIndex).Colour;
    EXPECT_EQ(QColor(stored.red, stored.green, stored.blue), colours[c.colour]);  // also while off
    EXPECT_EQ(Checked(Items({"MenuRubiColorRed", "MenuRubiColorBlack", "MenuRubiColorGreen", "MenuRubiColorBlue"})), c.colour);
    EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().KanjiMark()), marks[c.mark]);
    EXPECT_EQ(Checked(Items({"MenuNoMark", "MenuMarkStar", "MenuMarkMaru", "MenuMarkShikaku"})), c.mark);
    EXPECT_EQ(form->CaptureKey(), c.hotKey);
    EXPECT_EQ(Item(*form, "MenuSetHotKey")->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(form->LastDialogFilterIndex(), c.filter);
    form.reset();
  }
}

// The window is never closed here, so the filter and the window's place are not written and the
// file holds the one section of the command, or does not exist.
TEST_F(SettingsWindowTest, EachCommandWritesItsKeyAtOnce) {
  struct Case {
    const char* item;
    QByteArray file;  // "none": the item was already checked
  };
  const Case cases[] = {
      {"MenuStartRubi", "[StartRubi]\r\nValue=1\r\n"},
      {"MenuExceptRubi3", "[ExceptRubi]\r\nValue=3\r\n"},
      {"MenuRubiChar2", "[RubiChar]\r\nValue=2\r\n"},
      {"MenuIsRubiColor", "[IsRubiColor]\r\nValue=0\r\n"},
      {"MenuRubiColorBlue", "[RubiColor]\r\nValue=3\r\n"},
      {"MenuMarkStar", "[KanjiMark]\r\nValue=1\r\n"},
      {"MenuNoMark", "[KanjiMark]\r\nValue=0\r\n"},  // the mark command always writes
      {"MenuAllRubi", "none"},
      {"MenuRubiChar0", "none"},
      {"MenuRubiColorRed", "none"},
  };
  for (const Case& c : cases) {
    Create();
    SCOPED_TRACE(Item(*form, c.item)->objectName().toStdString());
    // Acts like a click without opening the menu: a checkable item changes its mark first, then
    // its handler runs.
    Item(*form, c.item)->trigger();
    EXPECT_EQ(Config(), c.file);
    EXPECT_TRUE(dialogs.shown.empty());
    form.reset();
    // The next row compares the whole file, or expects none, so nothing may be left over from this
    // one.
    QFile::remove(dataFolder + QStringLiteral("Config.ini"));
  }
}

// Runs two phases on the same window, and the second relies on the first having left the defaults
// in force. Both queue clicks with a timer of 0 ms, which fires as soon as the code under test
// lets events run.
TEST_F(SettingsWindowTest, CommandsAreInertWhileStartingOrPassing) {
  // Clicks that arrive while the window starts (events run once it is shown)
  // or while a pass lets events run between its runs.
  auto expectInert = [this] {
    EXPECT_EQ(Config(), "none");
    EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().RubiChar()), QStringLiteral("<>"));
    EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().KanjiMark()), QString());
    EXPECT_EQ(form->Doc().Settings().ExceptRubiLevel, 0);
    EXPECT_EQ(RubiColour(*form), QColor(255, 0, 0));
    // The check marks show the settings still in force.
    EXPECT_FALSE(Item(*form, "MenuStartRubi")->isChecked());
    // Position 0 is the default. A click that was ignored but left its item checked would give
    // another index, or 99 if the default were still checked as well.
    EXPECT_EQ(Checked(Items({"MenuAllRubi", "MenuExceptRubi1", "MenuExceptRubi2"})), 0);
    EXPECT_EQ(Checked(Items({"MenuRubiChar0", "MenuRubiChar1", "MenuRubiChar2", "MenuRubiChar3"})), 0);
    EXPECT_EQ(Checked(Items({"MenuRubiColorRed", "MenuRubiColorGreen"})), 0);
    EXPECT_EQ(Checked(Items({"MenuNoMark", "MenuMarkStar", "MenuMarkMaru"})), 0);
  };
  {
    SCOPED_TRACE("starting");
    Create(false);
    // Queued before FormCreate, so the clicks arrive in the middle of start-up. The check of
    // IsStarting proves that they did not come after it.
    QTimer::singleShot(0, form.get(), [this] {
      EXPECT_TRUE(form->IsStarting());
      for (const char* item : {"MenuStartRubi", "MenuExceptRubi2", "MenuRubiChar1",
                               "MenuRubiColorGreen", "MenuMarkStar"})
        Item(*form, item)->trigger();
    });
    form->FormCreate();
    expectInert();
  }
  {
    SCOPED_TRACE("passing");
    // The factory may be called more than once; this lets just the first call queue the clicks.
    bool clicked = false;
    // The pass fetches its service through this factory, so a timer started here is queued when
    // the pass is already under way.
    form->SetReadingService([this, &clicked] {
      auto service = MeCabFactory()();
      if (!clicked) {
        clicked = true;
        QTimer::singleShot(0, form.get(), [this] {
          EXPECT_TRUE(form->IsBusy());
          Item(*form, "MenuRubiChar3")->trigger();
          Item(*form, "MenuMarkMaru")->trigger();
        });
      }
      return service;
    });
    // The long text gives the pass occasion to let events run before it ends. Its readings do not
    // matter here, so just the first three characters are compared.
    ASSERT_EQ(Annotate(QString(200, QChar(u'漢')) + QStringLiteral("字")).left(3), QStringLiteral("漢漢漢"));
    // Proves that the factory ran and queued the clicks; without that, the checks below would pass
    // with nothing tested.
    EXPECT_TRUE(clicked);
    expectInert();
  }
}

TEST_F(SettingsWindowTest, ColouringOffPaintsReadingsLikeTheTextAndOnRestoresTheColour) {
  Create();
  Item(*form, "MenuRubiColorGreen")->trigger();
  ASSERT_EQ(Annotate(QStringLiteral("漢字")), QStringLiteral("漢字<かんじ>\n"));
  // Counted from 0, position 3 in 漢字<かんじ> is か, the first character of the reading after the
  // bracket.
  EXPECT_EQ(ColourAt(3), QColor(0, 128, 0));

  Item(*form, "MenuIsRubiColor")->trigger();
  EXPECT_FALSE(Child<QMenu>(*form, "MenuRubiColor")->menuAction()->isEnabled());
  EXPECT_EQ(ColourAt(3), QColor(Qt::black));
  // Switching colouring off adds its own section and leaves RubiColor at 2, which is how green can
  // come back below. The sections stand in the order in which the commands first wrote them.
  EXPECT_EQ(Config(), "[RubiColor]\r\nValue=2\r\n[IsRubiColor]\r\nValue=0\r\n");

  Item(*form, "MenuIsRubiColor")->trigger();
  EXPECT_TRUE(Child<QMenu>(*form, "MenuRubiColor")->menuAction()->isEnabled());
  EXPECT_EQ(RubiColour(*form), QColor(0, 128, 0));
  // The text is repainted by the command itself; no new pass is started in between.
  EXPECT_EQ(ColourAt(3), QColor(0, 128, 0));
}

TEST_F(SettingsWindowTest, StartupAnnotationFollowsTheStoredSetting) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    WriteDataFile(QStringLiteral("Config.ini"), on ? "[StartRubi]\nValue=1\n" : "[StartRubi]\nValue=0\n");
    // Set before Create because start-up takes its text from the clipboard. With the setting off
    // the editor must stay empty even though there is text to take.
    QApplication::clipboard()->setText(QStringLiteral("漢字を書く"));
    Create();
    EXPECT_EQ(Editor(*form)->Text(), on ? QStringLiteral("漢字<かんじ>を書<か>く\n") : QString());
    form.reset();
  }
}

// The dictionary's reading wins over the analyser's: 家 alone would give いえ, so うち can only come
// from the file. The spaces around the equals sign do not become part of the entry.
TEST_F(SettingsWindowTest, DictionaryFromStartUpServesThePassAndSavesServeTheNext) {
  // Hand-made, UTF-8 without a mark.
  WriteDataFile(QStringLiteral("Dictionary.ini"), "[rubidic]\n家 = 家<うち>\n");
  Create();
  EXPECT_EQ(form->DictionaryList().DicWordCount, 1);
  EXPECT_EQ(Annotate(QStringLiteral("家に帰る")), QStringLiteral("家<うち>に帰<かえ>る\n"));

  // 帰<もど>る is an unusual reading chosen over the かえ seen above, so it shows that the saved entry
  // reached the next pass without a restart.
  form->SaveDictionary({{u"家", u"家<いえ>"}, {u"帰る", u"帰<もど>る"}});
  EXPECT_EQ(form->DictionaryList().DicWord, (std::vector<std::u16string>{u"家", u"帰る"}));
  EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("Dictionary.ini")));
  EXPECT_EQ(Annotate(QStringLiteral("家に帰る")), QStringLiteral("家<いえ>に帰<もど>る\n"));

  // Saving an empty list removes the file instead of leaving one without entries.
  form->SaveDictionary({});
  EXPECT_FALSE(QFile::exists(dataFolder + QStringLiteral("Dictionary.ini")));
  EXPECT_EQ(Annotate(QStringLiteral("家")), QStringLiteral("家<いえ>\n"));
}

TEST_F(SettingsWindowTest, RefusedWriteIsReportedWithTheFileNameAndTheWindowStillCloses) {
  // A folder in the place of Config.ini makes each write fail, while reading it just gives the
  // defaults, so the window can still start.
  ASSERT_TRUE(QDir().mkpath(dataFolder + QStringLiteral("Config.ini")));
  Create();
  ErrorReport()->SetErrorDialogs(&dialogs);
  // The bracket command needs annotated text in the editor, or its effect could not be seen there.
  ASSERT_EQ(Annotate(QStringLiteral("漢字")), QStringLiteral("漢字<かんじ>\n"));

  // The command finishes its work, then the error names the file.
  Item(*form, "MenuRubiChar1")->trigger();
  // The text and the setting have both changed although the write failed: the new value counts for
  // this session and is merely not stored.
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字(かんじ)\n"));
  EXPECT_EQ(QString::fromStdU16String(form->Doc().Settings().RubiChar()), QStringLiteral("()"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(form->DataFolder() + QStringLiteral("Config.ini")))
      << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);

  // Called directly, the handler lets the error out to its caller. Chosen through the menu item,
  // as above, the same error ends as a message.
  EXPECT_THROW(form->MenuStartRubiClick(), FileWriteError);

  dialogs.shown.clear();
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
  // Closing normally stores both the filter and the window's place, yet the failure is reported
  // once and does not keep the window open.
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("Config.ini")));
}

TEST_F(SettingsWindowTest, UnreadableDictionaryIsReportedAndTheWindowStartsWithout) {
  ASSERT_TRUE(QDir().mkpath(dataFolder + QStringLiteral("Dictionary.ini")));
  // Set before Create, unlike in the test above, because here the error arises during start-up.
  ErrorReport()->SetErrorDialogs(&dialogs);
  Create();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->DictionaryList().DicWordCount, 0);
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("Dictionary.ini")));
}

// A dictionary file too large to hold, or a FIFO that would keep the
// window waiting, is refused at once with the file named.
TEST_F(SettingsWindowTest, AHugeOrSpecialDictionaryIsRefusedWithoutWaiting) {
  const QString file = dataFolder + QStringLiteral("Dictionary.ini");
  ErrorReport()->SetErrorDialogs(&dialogs);
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo);
    // Clears away the huge file of the first round; mkfifo fails when the name is already taken.
    QFile::remove(file);
    if (fifo) {
      // Opening a FIFO for reading normally blocks until something opens it for writing, and here
      // nothing does.
      ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else {
      WriteDataFile(QStringLiteral("Dictionary.ini"), "");
      // Stretches the empty file to 2 GiB, 2147483648 bytes, without writing them. The shift is
      // done in uintmax_t because the result does not fit a 32-bit int.
      std::filesystem::resize_file(QFile::encodeName(file).toStdString(), std::uintmax_t{2} << 30);
    }
    // Drops the message of the previous round, so that the count of 1 below belongs to this one.
    dialogs.shown.clear();
    ::alarm(20);  // a read that waits forever ends the test program
    Create();
    ::alarm(0);
    EXPECT_EQ(form->DictionaryList().DicWordCount, 0);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(file)) << dialogs.Messages()[0].toStdString();
    form.reset();
  }
  QFile::remove(file);
}

}  // namespace
}  // namespace kanasoe
