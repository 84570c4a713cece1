// The command line's batch through the window ("FOLDER /T|/R [/N]", or one
// file to open), with real files in temporary folders and the boxes
// answered by a script.
#include <sys/stat.h>

#include <QLabel>
#include <QTextDocument>
#include <string_view>

#include "documents/document_bytes.h"
#include "documents/qt/document_io.h"
#include "base/tests/test_files.h"
#include "shell/document_texts.h"
#include "shell/tests/window_fixture.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// 吾輩は猫である。名前はまだ無い。 in Shift_JIS.
const std::string kSjis =
    "\x8C\xE1\x94\x79\x82\xCD\x94\x4C\x82\xC5\x82\xA0\x82\xE9\x81\x42\x96\xBC\x91\x4F\x82\xCD"
    "\x82\xDC\x82\xBE\x96\xB3\x82\xA2\x81\x42";

QString Q(const fs::path& path) { return FromPath(path); }

std::string Utf16File(std::u16string_view text) {
  return std::string(test::kMarkUtf16LE) + test::Utf16LE(text);
}

// The window started with a command line; its batch runs during creation.
class CommandLineTest : public ::testing::Test {
 protected:
  void Start(QStringList arguments) {
    FormOptions options;
    options.ReadingService = [this] {
      return serviceless ? std::unique_ptr<IFELanguage>() : MeCabFactory()();
    };
    options.Dialogs = &dialogs;
    options.DataFolder = Q(data / "KanasoeData");
    options.ProgramFolder = Q(data.Path());
    options.Arguments = std::move(arguments);
    options.Quit = [this](int code) {
      ++quits;
      exitCode = code;
    };
    options.ReportQuietly = [this](const QString& line) { quietLines << line; };
    form = std::make_unique<TForm1>(std::move(options));
    form->FormCreate();
  }

  TempDir data;
  TempDir dir;
  ScriptedDialogs dialogs;
  int quits = 0;
  int exitCode = -1;
  QStringList quietLines;  // what a quiet batch wrote on standard error
  bool serviceless = false;  // the reading service cannot be had
  std::unique_ptr<TForm1> form;
};

TEST_F(CommandLineTest, QuietModeConvertsEveryTextFileAndEnds) {
  const fs::path folder = dir / "日本語 の フォルダ";
  fs::create_directories(folder / "sub.txt");
  WriteBytes(folder / "a.txt", kSjis);
  WriteBytes(folder / "a_rubi.txt", "old");
  WriteBytes(folder / "B.TXT", Utf16File(u"東京"));
  WriteBytes(folder / "c_rubi.txt", Utf16File(u"漢字"));
  WriteBytes(folder / "d.rtf", Utf16File(u"漢字"));
  WriteBytes(folder / "e.txt", Utf16File(u"\U00020BB7"));
  Start({Q(folder), QStringLiteral("/T"), QStringLiteral("/N")});

  EXPECT_TRUE(form->IsQuietBatch());
  EXPECT_TRUE(dialogs.shown.empty());  // no question, no count, no failure report
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(form->QuitRequested());
  EXPECT_EQ(form->SavedFileCount(), 3);
  EXPECT_EQ(ReadBytes(folder / "a_rubi.txt"),
            Utf16File(u"吾輩<わがはい>は猫<ねこ>である。名前<なまえ>はまだ無<な>い。\r\n"));
  // "B.TXT" is not exactly ".txt": its result is RTF.
  EXPECT_EQ(ReadBytes(folder / "B_rubi.TXT").rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(ReadBytes(folder / "e_rubi.txt"), Utf16File(u"\U00020BB7<?>\r\n"));
  EXPECT_FALSE(fs::exists(folder / "c_rubi_rubi.txt"));
  EXPECT_FALSE(fs::exists(folder / "d_rubi.rtf"));
  EXPECT_FALSE(form->IsStarting());
}

TEST_F(CommandLineTest, NormalModeAsksAndReportsTheCount) {
  WriteBytes(dir / "a.rtf", "{\\rtf1\\ansi \\u28450?\\u23383?\\par}");
  WriteBytes(dir / "a_rubi.rtf", "old");
  WriteBytes(dir / "b.rtf", "{\\rtf1\\ansi \\u26481?\\u20140?}");
  WriteBytes(dir / "c.txt", Utf16File(u"漢字"));
  dialogs.confirmAnswers = {true};
  Start({Q(dir.Path()), QStringLiteral("/R")});

  EXPECT_FALSE(form->IsQuietBatch());
  EXPECT_EQ(dialogs.Questions(),
            QStringList{QStringLiteral("\"a_rubi.rtf\"は既に存在しますが、上書きしますか?")});
  EXPECT_EQ(dialogs.Messages(),
            QStringList{QStringLiteral("2個のファイルにルビを振って別名で保存しました。")});
  EXPECT_EQ(quits, 1);  // the last file had no failed reading
  EXPECT_NE(ReadBytes(dir / "a_rubi.rtf"), "old");
  EXPECT_TRUE(fs::exists(dir / "b_rubi.rtf"));
  EXPECT_FALSE(fs::exists(dir / "c_rubi.txt"));
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "b.rtf");
}

TEST_F(CommandLineTest, FailedReadingsKeepTheWindowOpenInNormalMode) {
  WriteBytes(dir / "a.txt", Utf16File(u"\U00020BB7"));
  dialogs.confirmAnswers = {true};  // save it anyway
  Start({Q(dir.Path()), QStringLiteral("/r"), QStringLiteral("/n")});  // lower case counts as other
  EXPECT_FALSE(form->IsQuietBatch());
  EXPECT_EQ(dialogs.Questions(),
            QStringList{QStringLiteral("1箇所ルビ振りに失敗しましたが保存しますか？")});
  EXPECT_TRUE(fs::exists(dir / "a_rubi.txt"));
  EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("1個のファイルにルビを振って別名で保存しました。"));
  EXPECT_EQ(quits, 0);
}

TEST_F(CommandLineTest, AFileThatFailsEndsTheBatchWithItsMessage) {
  WriteBytes(dir / "a.txt", Utf16File(u"東京"));
  fs::create_directory(dir / "b_rubi.txt");  // the output cannot be written
  WriteBytes(dir / "b.txt", Utf16File(u"漢字"));
  WriteBytes(dir / "c.txt", Utf16File(u"漢字"));
  dialogs.confirmAnswers = {true};  // replace "b_rubi.txt"
  Start({Q(dir.Path()), QStringLiteral("/T")});

  EXPECT_EQ(dialogs.Messages(),
            (QStringList{QStringLiteral("\"") + Q(dir / "b.txt") + QStringLiteral("\"のルビ振りに失敗しました。"),
                         QStringLiteral("1個のファイルにルビを振って別名で保存しました。")}));
  EXPECT_TRUE(fs::exists(dir / "a_rubi.txt"));
  EXPECT_FALSE(fs::exists(dir / "c_rubi.txt"));
  EXPECT_EQ(quits, 1);

  // An unreadable source fails the same way.
  TempDir other;
  fs::create_symlink(other / "nowhere.txt", other / "a.txt");
  dialogs.confirmAnswers.clear();
  CommandLineTest::dialogs.shown.clear();
  quits = 0;
  Start({Q(other.Path()), QStringLiteral("/T")});
  EXPECT_EQ(dialogs.Messages(),
            QStringList{QStringLiteral("\"") + Q(other / "a.txt") + QStringLiteral("\"のルビ振りに失敗しました。")});
  EXPECT_EQ(quits, 1);
}

// A quiet batch waits for nobody: a file that cannot be read or written is
// named on standard error, the next file is done, and the batch ends with 1.
TEST_F(CommandLineTest, AQuietBatchReportsFailedFilesOnStandardErrorAndGoesOn) {
  fs::create_directory(dir / "a_rubi.txt");  // the output name is taken by a folder
  WriteBytes(dir / "a.txt", Utf16File(u"漢字"));
  WriteBytes(dir / "b.txt", Utf16File(u"東京"));
  fs::create_symlink(dir / "nowhere.txt", dir / "c.txt");  // a dangling link
  WriteBytes(dir / "d.txt", Utf16File(u"山"));
  Start({Q(dir.Path()), QStringLiteral("/T"), QStringLiteral("/N")});

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(ReadBytes(dir / "b_rubi.txt"), Utf16File(u"東京<とうきょう>\r\n"));
  EXPECT_EQ(ReadBytes(dir / "d_rubi.txt"), Utf16File(u"山<やま>\r\n"));
  EXPECT_EQ(form->SavedFileCount(), 2);
  ASSERT_EQ(quietLines.size(), 2) << quietLines.join(u'|').toStdString();
  EXPECT_TRUE(quietLines[0].startsWith(QStringLiteral("\"") + Q(dir / "a.txt") + texts::kBatchFailedSuffix));
  EXPECT_TRUE(quietLines[1].startsWith(QStringLiteral("\"") + Q(dir / "c.txt") + texts::kBatchFailedSuffix));
  // Its result is never laid out in the editor: the program ends.
  EXPECT_TRUE(Editor(*form)->IsEmpty());
}

// A FIFO named like a document is passed over: reading it would wait forever.
TEST_F(CommandLineTest, FifosAreNotOpened) {
  ASSERT_EQ(::mkfifo((dir / "a.txt").c_str(), 0600), 0);
  WriteBytes(dir / "b.txt", Utf16File(u"漢字"));
  Start({Q(dir.Path()), QStringLiteral("/T"), QStringLiteral("/N")});
  EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
  EXPECT_TRUE(fs::exists(dir / "b_rubi.txt"));
  EXPECT_FALSE(fs::exists(dir / "a_rubi.txt"));
  EXPECT_EQ(quits, 1);
}

TEST_F(CommandLineTest, MissingFolderOrNoMatchingFiles) {
  // Quiet, the message goes to standard error instead of a box.
  struct Case {
    QStringList arguments;
    QString message;
    int quits;
    int exitCode;
  } cases[] = {
      {{Q(dir / "ない"), QStringLiteral("/T")}, QStringLiteral("指定されたフォルダは存在しません。"), 0, -1},
      {{Q(dir / "ない"), QStringLiteral("/T"), QStringLiteral("/N")},
       QStringLiteral("指定されたフォルダは存在しません。 ") + Q(dir / "ない"), 1, 1},
      {{Q(dir.Path()), QStringLiteral("/R")},
       QStringLiteral("指定されたフォルダにはリッチテキストファイルはありませんでした。"), 0, -1},
      {{Q(dir.Path()), QStringLiteral("x"), QStringLiteral("/N")},
       QStringLiteral("指定されたフォルダにはテキストファイルはありませんでした。"), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    dialogs.shown.clear();
    quietLines.clear();
    quits = 0;
    exitCode = -1;
    Start(c.arguments);
    const bool quiet = c.arguments.size() > 2;
    EXPECT_EQ(dialogs.Messages(), quiet ? QStringList() : QStringList{c.message});
    EXPECT_EQ(quietLines, quiet ? QStringList{c.message} : QStringList());
    EXPECT_EQ(quits, c.quits);
    EXPECT_EQ(exitCode, c.exitCode);
  }
}

TEST_F(CommandLineTest, OneExistingFileIsOpenedAsTheFileMenuOpensIt) {
  WriteBytes(dir / "猫.txt", kSjis);
  Start({Q(dir / "猫.txt")});
  EXPECT_EQ(Editor(*form)->Text(), QString::fromStdU16String(u"吾輩は猫である。名前はまだ無い。"));
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "猫.txt");
  EXPECT_TRUE(form->Doc().IsSaved());
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("猫.txt")));
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(dialogs.shown.empty());
  form->CreateDialogs();  // the rest of start-up: Execute stays on for the file
  ASSERT_TRUE(Child<QPushButton>(*form, "Btn1")->isEnabled());
  form->Btn1Click();
  EXPECT_EQ(Editor(*form)->Text(),
            QString::fromStdU16String(u"吾輩<わがはい>は猫<ねこ>である。名前<なまえ>はまだ無<な>い。\n"));

  // One argument that is no file is ignored; so is a folder.
  for (const fs::path& other : {dir / "ない.txt", dir.Path()}) {
    Start({Q(other)});
    EXPECT_TRUE(Editor(*form)->IsEmpty());
    EXPECT_TRUE(form->Doc().CurrentFileName().empty());
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST_F(CommandLineTest, AQuietBatchEndsWithFailureWhenItCannotConvert) {
  struct Case {
    const char* name;
    QStringList arguments;
    std::function<void()> setUp;
    int exitCode;
  } cases[] = {
      {"converted", {Q(dir.Path()), QStringLiteral("/T"), QStringLiteral("/N")}, [] {}, 0},
      {"no dictionary",
       {Q(dir.Path()), QStringLiteral("/T"), QStringLiteral("/N")},
       [this] { serviceless = true; },
       1},
      {"missing folder", {Q(dir / "ない"), QStringLiteral("/T"), QStringLiteral("/N")}, [] {}, 1},
  };
  WriteBytes(dir / "a.txt", Utf16File(u"漢字"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serviceless = false;
    fs::remove(dir / "a_rubi.txt");
    c.setUp();
    quits = 0;
    Start(c.arguments);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(fs::exists(dir / "a_rubi.txt"), c.exitCode == 0);
    EXPECT_TRUE(dialogs.shown.empty());
  }
  // Quiet, the missing dictionary is named on standard error.
  serviceless = true;
  quietLines.clear();
  Start({Q(dir.Path()), QStringLiteral("/T"), QStringLiteral("/N")});
  ASSERT_EQ(quietLines.size(), 1);
  EXPECT_TRUE(quietLines[0].contains(QStringLiteral("mecab-ipadic-utf8")));
  EXPECT_FALSE(quietLines[0].contains(QLatin1Char('\r')));
  // Asked, not quiet: the missing dictionary is named in a message.
  serviceless = true;
  dialogs.shown.clear();
  Start({Q(dir.Path()), QStringLiteral("/T")});
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("mecab-ipadic-utf8")));
  EXPECT_EQ(exitCode, 1);
}

TEST_F(CommandLineTest, OnlyOutputsOrOnlyTheFolderConvertNothing) {
  WriteBytes(dir / "a_rubi.txt", Utf16File(u"漢字"));
  Start({Q(dir.Path()), QStringLiteral("/T")});
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(quits, 1);  // no pass ran, so no failed reading: the program ends

  WriteBytes(dir / "b.txt", Utf16File(u"漢字"));
  quits = 0;
  Start({Q(dir.Path())});
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(fs::exists(dir / "b_rubi.txt"));

  // Called again after start-up, it does nothing.
  form->ProcessCommandLine();
  EXPECT_FALSE(fs::exists(dir / "b_rubi.txt"));
}

}  // namespace
}  // namespace kanasoe
