// Loading, saving and batch conversion from the File menu through the
// window, with real files in temporary folders and the boxes answered by a
// script. The command line's batch: command_line_window_test.cpp.
#include <sys/stat.h>

#include <fstream>

#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <string_view>

#include "documents/document_bytes.h"
#include "documents/qt/document_io.h"
#include "documents/tests/golden_variants.h"
#include "engine/failed_lines.h"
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
const QString kNovel = QStringLiteral("吾輩は猫である。名前はまだ無い。");

QString Q(const fs::path& path) { return FromPath(path); }

std::string Utf16File(std::u16string_view text) {
  return std::string(test::kMarkUtf16LE) + test::Utf16LE(text);
}

FileAnswer Chosen(QStringList files, int filter) { return FileAnswer{std::move(files), filter}; }

class DocumentsTest : public WindowTest {
 protected:
  TempDir dir;
};

TEST_F(DocumentsTest, LoadingReadsTheDetectedEncodingAndNamesTheDocument) {
  WriteBytes(dir / "猫.txt", kSjis);
  StartWithDialogFilter(2);
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "猫.txt")}, 1));
  form->MenuLoadClick();

  ASSERT_EQ(dialogs.shown.size(), 1u);  // nothing to save first: no question
  const FileRequest& request = dialogs.shown[0].request;
  EXPECT_EQ(request.FilterIndex, 2);
  ASSERT_EQ(request.Filters.size(), 3);
  EXPECT_EQ(request.Filters[0].Caption, QStringLiteral("Textファイル(*.txt)"));
  EXPECT_EQ(request.Filters[1].Caption, QStringLiteral("リッチテキストファイル(*.rtf)"));
  EXPECT_EQ(request.Filters[2].Caption, QStringLiteral("すべてのファイル(*.*)"));
  EXPECT_FALSE(request.Multiple);

  EXPECT_EQ(Editor(*form)->Text(), kNovel);
  EXPECT_EQ(Child<QLabel>(*form, "LblEncoding")->text(), QStringLiteral("エンコードの種類:932  (日本語 (シフト JIS))"));
  EXPECT_FALSE(Child<QLabel>(*form, "LblEncoding")->isHidden());
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "猫.txt");
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("かなそえ-")));
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("猫.txt")));
  EXPECT_TRUE(form->Doc().IsSaved());
  EXPECT_EQ(form->LastDialogFilterIndex(), 1);
  EXPECT_TRUE(Editor(*form)->WordWrap());  // a short text wraps
  EXPECT_TRUE(form->Doc().Annotation().BeforeRubiSL.empty());

  // Re-saving under its ".txt" name turns it into UTF-16 with a mark.
  Editor(*form)->SetText(kNovel + QStringLiteral("\n続き"));
  form->MenuFileClick();
  EXPECT_TRUE(Item(*form, "MenuReSave")->isEnabled());
  form->MenuReSaveClick();
  EXPECT_EQ(ReadBytes(dir / "猫.txt"), Utf16File(kNovel.toStdU16String() + u"\r\n続き"));
  EXPECT_TRUE(form->Doc().IsSaved());
}

TEST_F(DocumentsTest, ALongTextIsShownUnwrapped) {
  WriteBytes(dir / "long.txt", Utf16File(std::u16string(24998, u'字')));
  WriteBytes(dir / "short.txt", Utf16File(std::u16string(24997, u'字')));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "long.txt")}, 1));
  form->MenuLoadClick();
  EXPECT_FALSE(Editor(*form)->WordWrap());
  EXPECT_EQ(Editor(*form)->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

  dialogs.fileAnswers.push_back(Chosen({Q(dir / "short.txt")}, 1));
  form->MenuLoadClick();
  EXPECT_TRUE(Editor(*form)->WordWrap());
  EXPECT_EQ(Editor(*form)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A text of many short lines is packed in the editor (many lines a
// paragraph, to keep it small): the failed lines, edits, saving in both
// formats, a pass and its colours still count lines, never paragraphs.
TEST_F(DocumentsTest, ALongTextOfShortLinesIsHandledLineByLine) {
  constexpr int kLines = RichEdit::kPackFromLines + 10;
  std::u16string text;
  for (int i = 0; i < kLines; ++i) {
    text += i == 3 || i == kLines - 2 ? std::u16string(u"謎<?>") : u"漢字" + ToU16(QString::number(i));
    text += u"\r\n";
  }
  WriteBytes(dir / "long.txt", Utf16File(text));
  form->show();  // laid out as a user sees it
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "long.txt")}, 1));
  form->MenuLoadClick();
  RichEdit* editor = Editor(*form);
  auto* failed = Child<FailedLinesBox>(*form, "MemoErrLines");
  ASSERT_TRUE(editor->PackedLines());
  EXPECT_EQ(editor->LineCount(), kLines);
  failed->show();  // edits are followed in the list shown

  // Keys deep in the text: each edit is followed line by line.
  auto typeAt = [&](int line, const QString& keys) {
    editor->SetSel(editor->LineIndex(line), 0);
    for (QChar key : keys)
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, key, Qt::NoModifier);
    EXPECT_EQ(form->Doc().Annotation().BeforeRubiSL, SplitLines(ToU16(editor->Text())));
  };
  typeAt(kLines - 5, QStringLiteral("字"));
  typeAt(kLines - 6, QStringLiteral("謎<?>"));
  editor->SetSel(editor->LineIndex(70) + 2, 0);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(editor->LineCount(), kLines + 1);
  typeAt(kLines - 3, QStringLiteral("字"));
  typeAt(kLines + 1, QStringLiteral("謎<?>"));  // on the empty line after the final break
  EXPECT_EQ(editor->LineCount(), kLines + 2);
  EXPECT_EQ(failed->List(), QStringLiteral("ルビを振れなかった行:\n4,%1,%2,%3")
                                       .arg(kLines - 4)
                                       .arg(kLines)
                                       .arg(kLines + 2));

  // Saved as text and as RTF, every line is a line of its own.
  const std::u16string edited = ToU16(editor->Text());
  for (const char* name : {"saved.txt", "saved.rtf"}) {
    SCOPED_TRACE(name);
    dialogs.fileAnswers.push_back(Chosen({Q(dir / name)}, 1));
    form->MenuSaveClick();
    if (std::string_view(name).ends_with(".txt")) {
      std::u16string crlf;
      for (char16_t c : edited) c == u'\n' ? crlf += u"\r\n" : crlf += c;
      EXPECT_EQ(ReadBytes(dir / name), Utf16File(crlf));
    } else {
      QTextDocument back;
      FillDocumentFromBytes(ReadDocumentFile(Q(dir / name)), back);
      EXPECT_EQ(back.blockCount(), kLines + 2);  // and the empty one after the final break
      const QString backText =
          back.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
      EXPECT_EQ(ToU16(backText), edited);
    }
  }

  // A pass writes the result back packed, and colours each line's readings.
  form->Btn1Click();
  ASSERT_TRUE(editor->PackedLines());
  EXPECT_EQ(editor->LineCount(), kLines + 2);
  const int line = kLines - 20;  // 漢字N<かんじ>
  const int start = editor->LineIndex(line);
  EXPECT_TRUE(editor->LineText(line).startsWith(QStringLiteral("漢字<かんじ>")));
  EXPECT_EQ(ColourAt(start + 3), RubiColour(*form));
  EXPECT_EQ(ColourAt(start), QColor(Qt::black));
  const auto after = FindFailedLinesInText(ToU16(editor->Text()), u"<>");
  const QString listed =
      FromU16(FailedLinesText(after)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  EXPECT_EQ(failed->List(), listed);
}

TEST_F(DocumentsTest, AChangedNamedDocumentIsOfferedForSavingFirst) {
  WriteBytes(dir / "a.txt", Utf16File(u"元"));
  WriteBytes(dir / "b.txt", Utf16File(u"次"));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt")}, 1));
  form->MenuLoadClick();
  Type(QStringLiteral("書き換えた"));
  ASSERT_FALSE(form->Doc().IsSaved());

  // Yes: save-as first (here over a.txt, confirmed), then the load goes on.
  dialogs.shown.clear();
  dialogs.confirmAnswers = {true, true};
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt")}, 1));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "b.txt")}, 1));
  form->MenuLoadClick();
  EXPECT_EQ(dialogs.Questions(),
            (QStringList{SaveFirstText(Q(dir / "a.txt")),
                         QStringLiteral("同名ファイルがありますが、上書きしますか？")}));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), Utf16File(u"書き換えた"));
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("次"));

  // No: the load goes on and the changes are dropped.
  Type(QStringLiteral("また書き換えた"));
  dialogs.shown.clear();
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt")}, 1));
  form->MenuLoadClick();
  EXPECT_EQ(dialogs.Questions().size(), 1);
  EXPECT_EQ(ReadBytes(dir / "b.txt"), Utf16File(u"次"));
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("書き換えた"));

  // Typed text without a name is asked about too.
  StartWindow();
  Type(QStringLiteral("無題"));
  dialogs.shown.clear();
  form->MenuLoadClick();  // answered No, the dialog cancelled
  EXPECT_EQ(dialogs.Questions(), QStringList{QStringLiteral("無題の文書は変更されていますが保存しますか？")});
}

TEST_F(DocumentsTest, LoadWithRubiAnnotatesAlsoWhenCancelled) {
  WriteBytes(dir / "a.txt", Utf16File(u"漢字を書く"));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt")}, 1));
  form->MenuLoadWithRubiClick();
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));

  Type(QStringLiteral("東京"));
  form->MenuLoadWithRubiClick();  // the dialog is cancelled
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("東京<とうきょう>\n"));
}

TEST_F(DocumentsTest, AFileThatCannotBeReadKeepsTheDocumentsName) {
  WriteBytes(dir / "a.txt", Utf16File(u"元"));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt")}, 1));
  form->MenuLoadClick();
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "gone.txt")}, 1));
  form->MenuLoadClick();
  ASSERT_EQ(dialogs.Messages().size(), 1);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("gone.txt")));
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "a.txt");
}

TEST_F(DocumentsTest, SpecialFilesAreRefusedSayingWhy) {
  fs::create_directory(dir / "folder.txt");
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  // A sparse file one byte past what the window holds.
  { std::ofstream big(dir / "big.txt"); }
  fs::resize_file(dir / "big.txt", kMaxWindowDocumentBytes + 1);
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "folder.txt", "(フォルダです)"},
      {dir / "fifo.txt", "(通常のファイルではありません)"},
      {"/dev/zero", "(64 MiB を超えています)"},
      {dir / "big.txt", "(64 MiB を超えています)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    dialogs.shown.clear();
    dialogs.fileAnswers.push_back(Chosen({Q(c.file)}, 1));
    form->MenuLoadClick();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains(Q(c.file))) << dialogs.Messages()[0].toStdString();
    EXPECT_TRUE(dialogs.Messages()[0].contains(QString::fromUtf8(c.reason)))
        << dialogs.Messages()[0].toStdString();
    EXPECT_TRUE(Editor(*form)->IsEmpty());
  }
}

TEST_F(DocumentsTest, AFailedLoadLeavesTheChangedDocumentAsItWas) {
  // Changed, the save declined, then a file that cannot be read: saving over
  // the old name must still write the changed text, not an empty editor.
  WriteBytes(dir / "a.txt", Utf16File(u"元"));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt")}, 1));
  form->MenuLoadClick();
  Type(QStringLiteral("書き換えた"));
  fs::create_directory(dir / "folder.txt");
  for (const fs::path& unreadable : {dir / "gone.txt", dir / "folder.txt"}) {
    SCOPED_TRACE(unreadable.string());
    dialogs.shown.clear();
    dialogs.confirmAnswers = {false};  // do not save first
    dialogs.fileAnswers.push_back(Chosen({Q(unreadable)}, 1));
    form->MenuLoadClick();
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("書き換えた"));
    EXPECT_EQ(form->Doc().CurrentFileName(), dir / "a.txt");
    EXPECT_FALSE(form->Doc().IsSaved());
  }
  form->MenuReSaveClick();
  EXPECT_EQ(ReadBytes(dir / "a.txt"), Utf16File(u"書き換えた"));
}

TEST_F(DocumentsTest, TheUnchangedResultOfAPassIsSavedAsKanasoeCliWritesIt) {
  // Saved from the document model, so the window's file and the command
  // line's are the same bytes; an edited text is saved from the editor.
  Annotate(QStringLiteral("漢字を書く"));
  ASSERT_TRUE(form->Doc().IsAnnotated());
  for (const char* name : {"a.txt", "a.rtf"}) {
    dialogs.fileAnswers.push_back(Chosen({Q(dir / name)}, 1));
    form->MenuSaveClick();
    EXPECT_EQ(ReadBytes(dir / name), form->Doc().FileBytes(dir / name)) << name;
  }
  Type(QStringLiteral("漢字<かんじ>を書<か>く!"));
  EXPECT_FALSE(form->Doc().IsAnnotated());
  form->MenuReSaveClick();
  EXPECT_EQ(ReadBytes(dir / "a.rtf").find("{\\rtf"), 0u);
  EXPECT_NE(ReadBytes(dir / "a.rtf").find("!"), std::string::npos);
}

TEST_F(DocumentsTest, SaveAsAddsTheFiltersExtensionAndChoosesTheFormatByName) {
  Annotate(QStringLiteral("漢字を書く"));
  struct Case {
    const char* chosen;
    int filter;
    const char* written;
    bool plain;
  } cases[] = {
      {"memo", 1, "memo.txt", true},   {"memo2", 2, "memo2.rtf", false},
      {"memo3.rtf", 1, "memo3.rtf", false}, {"memo4.TXT", 1, "memo4.TXT", false},
      {"memo5.txt", 2, "memo5.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    dialogs.fileAnswers.push_back(Chosen({Q(dir / c.chosen)}, c.filter));
    form->MenuSaveClick();
    EXPECT_EQ(form->LastDialogFilterIndex(), c.filter);
    EXPECT_EQ(form->Doc().CurrentFileName(), dir / c.written);
    EXPECT_TRUE(form->windowTitle().endsWith(QString::fromUtf8(c.written)));
    const std::string bytes = ReadBytes(dir / c.written);
    if (c.plain) {
      EXPECT_EQ(bytes, Utf16File(u"漢字<かんじ>を書<か>く\r\n"));
      continue;
    }
    // The readings' colour is in the RTF and reads back.
    EXPECT_NE(bytes.find("\\red255\\green0\\blue0"), std::string::npos);
    Editor(*form)->Clear();
    form->LoadTextFile(Q(dir / c.written));
    EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>を書<か>く\n"));
    EXPECT_EQ(ColourAt(2), QColor(255, 0, 0));
    EXPECT_EQ(ColourAt(0), QColor(Qt::black));
  }
  EXPECT_TRUE(dialogs.Questions().isEmpty());
}

TEST_F(DocumentsTest, SavingOverAnExistingFileAsksFirst) {
  WriteBytes(dir / "memo.txt", "old");
  StartWithDialogFilter(2);
  Type(QStringLiteral("新しい"));

  dialogs.fileAnswers.push_back(Chosen({Q(dir / "memo")}, 1));
  dialogs.confirmAnswers = {false};
  form->MenuSaveClick();
  EXPECT_EQ(dialogs.Questions(), QStringList{QStringLiteral("同名ファイルがありますが、上書きしますか？")});
  EXPECT_EQ(ReadBytes(dir / "memo.txt"), "old");
  EXPECT_TRUE(form->Doc().CurrentFileName().empty());
  EXPECT_EQ(form->LastDialogFilterIndex(), 1);  // the filter chosen is kept even after No

  dialogs.fileAnswers.push_back(Chosen({Q(dir / "memo")}, 1));
  dialogs.confirmAnswers = {true};
  form->MenuSaveClick();
  EXPECT_EQ(ReadBytes(dir / "memo.txt"), Utf16File(u"新しい"));
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "memo.txt");

  // Cancel writes nothing. The dialog preselected the filter chosen last and
  // offered the name chosen last, with the extension that was added.
  dialogs.shown.clear();
  form->MenuSaveClick();
  EXPECT_TRUE(dialogs.Questions().isEmpty());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].request.FilterIndex, 1);
  EXPECT_EQ(dialogs.shown[0].request.FileName, Q(dir / "memo.txt"));
}

TEST_F(DocumentsTest, AFailedSaveKeepsTheOldFileAndTheDocumentsState) {
  WriteBytes(dir / "memo.txt", Utf16File(u"元の文書"));
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "memo.txt")}, 1));
  form->MenuLoadClick();
  Type(QString(4000, QChar(u'字')));
  {
    test::FileSizeLimit limit(1000);
    form->MenuReSaveClick();
    dialogs.fileAnswers.push_back(Chosen({Q(dir / "other.txt")}, 1));
    form->MenuSaveClick();
  }
  EXPECT_EQ(dialogs.Messages().size(), 2);
  EXPECT_TRUE(dialogs.Messages()[0].contains(QStringLiteral("memo.txt")));
  EXPECT_EQ(ReadBytes(dir / "memo.txt"), Utf16File(u"元の文書"));
  EXPECT_FALSE(fs::exists(dir / "other.txt"));
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "memo.txt");
  EXPECT_FALSE(form->Doc().IsSaved());
  EXPECT_FALSE(Editor(*form)->PlainTextMode());
}

TEST_F(DocumentsTest, MenuBatchWritesEachResultBesideItsSource) {
  WriteBytes(dir / "a.txt", kSjis);
  WriteBytes(dir / "b_rubi.txt", Utf16File(u"東京"));
  WriteBytes(dir / "c.rtf", "{\\rtf1\\ansi \\u28450?\\u23383?\\par}");
  dialogs.fileAnswers.push_back(
      Chosen({Q(dir / "a.txt"), Q(dir / "b_rubi.txt"), Q(dir / "c.rtf")}, 2));
  form->MenuOpenFileAndSaveFileClick();

  EXPECT_TRUE(dialogs.shown[0].request.Multiple);
  EXPECT_EQ(form->LastDialogFilterIndex(), 2);
  EXPECT_EQ(form->SavedFileCount(), 3);
  EXPECT_EQ(dialogs.Messages(),
            QStringList{QStringLiteral("3個のファイルにルビを振って別名で保存しました。")});
  EXPECT_EQ(ReadBytes(dir / "a_rubi.txt"),
            Utf16File(u"吾輩<わがはい>は猫<ねこ>である。名前<なまえ>はまだ無<な>い。\r\n"));
  EXPECT_EQ(ReadBytes(dir / "b_rubi_rubi.txt"), Utf16File(u"東京<とうきょう>\r\n"));
  // The last source is the document now, unchanged.
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "c.rtf");
  EXPECT_TRUE(form->Doc().IsSaved());
  ASSERT_TRUE(fs::exists(dir / "c_rubi.rtf"));
  form->LoadTextFile(Q(dir / "c_rubi.rtf"));
  EXPECT_EQ(Editor(*form)->Text(), QStringLiteral("漢字<かんじ>\n"));
  EXPECT_EQ(ColourAt(2), QColor(255, 0, 0));
}

// The label names the encoding of the file the editor shows: after a batch,
// the last one's, whatever was open before.
TEST_F(DocumentsTest, AfterABatchTheEncodingLabelNamesTheLastFile) {
  WriteBytes(dir / "open.txt", Utf16File(u"かな"));
  form->LoadTextFile(Q(dir / "open.txt"));
  auto* label = Child<QLabel>(*form, "LblEncoding");
  const QString utf16 = label->text();
  ASSERT_NE(utf16, QStringLiteral("エンコードの種類:932  (日本語 (シフト JIS))"));

  WriteBytes(dir / "a.txt", Utf16File(u"東京"));
  WriteBytes(dir / "b.txt", kSjis);
  dialogs.fileAnswers.push_back(Chosen({Q(dir / "b.txt"), Q(dir / "a.txt")}, 1));
  form->MenuOpenFileAndSaveFileClick();
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "a.txt");
  EXPECT_EQ(label->text(), utf16);

  dialogs.fileAnswers.push_back(Chosen({Q(dir / "a.txt"), Q(dir / "b.txt")}, 1));
  form->MenuOpenFileAndSaveFileClick();
  EXPECT_EQ(form->Doc().CurrentFileName(), dir / "b.txt");
  EXPECT_EQ(label->text(), QStringLiteral("エンコードの種類:932  (日本語 (シフト JIS))"));
  EXPECT_EQ(label->width(), label->sizeHint().width());
}

TEST_F(DocumentsTest, MenuBatchQuestionsSkipOrStop) {
  WriteBytes(dir / "a.txt", Utf16File(u"東京"));
  WriteBytes(dir / "a_rubi.txt", "old");
  WriteBytes(dir / "b.txt", Utf16File(u"\U00020BB7"));  // 𠮷 gets no reading
  WriteBytes(dir / "c.txt", Utf16File(u"漢字"));
  dialogs.fileAnswers.push_back(
      Chosen({Q(dir / "a.txt"), Q(dir / "b.txt"), Q(dir / "c.txt")}, 1));
  dialogs.confirmAnswers = {false, false};  // keep a_rubi.txt; do not save b's result
  form->MenuOpenFileAndSaveFileClick();

  EXPECT_EQ(dialogs.Questions(),
            (QStringList{QStringLiteral("\"a_rubi.txt\"は既に存在しますが、上書きしますか?"),
                         QStringLiteral("1箇所ルビ振りに失敗しましたが保存しますか？")}));
  EXPECT_EQ(ReadBytes(dir / "a_rubi.txt"), "old");
  EXPECT_FALSE(fs::exists(dir / "b_rubi.txt"));
  EXPECT_FALSE(fs::exists(dir / "c_rubi.txt"));  // the batch stopped at b
  EXPECT_EQ(form->SavedFileCount(), 0);
  EXPECT_EQ(dialogs.Messages().size(), 1);  // the pass's own failure report; no count
}

TEST_F(DocumentsTest, GoldenFilesAreWhatTheWindowSaves) {
  // The same documents and expected files as kanasoe-cli's golden test: one
  // pipeline, the same bytes.
  const fs::path golden = KANASOE_GOLDEN_DIR;
  for (const char* input : {"novel_sjis.txt", "mixed_utf8.txt", "letter.rtf"}) {
    for (const char* extension : {".txt", ".rtf"}) {
      SCOPED_TRACE(std::string(input) + extension);
      dialogs.fileAnswers.push_back(Chosen({Q(golden / input)}, 1));
      form->MenuLoadWithRubiClick();
      const fs::path out = dir / (std::string("out") + extension);
      dialogs.fileAnswers.push_back(Chosen({Q(out)}, 1));
      dialogs.confirmAnswers = {true};  // replace an earlier output
      form->MenuSaveClick();
      const fs::path expected =
          golden / (fs::path(input).stem().string() + ".expected" + extension);
      EXPECT_EQ(ReadBytes(out), ReadBytes(expected));
    }
  }
}

// The golden files of the settings variants, through the window: the
// settings chosen in its menus, the file loaded with readings, then saved
// (txt, rtf) or exported with the readings above the kanji (html, novel).
TEST_F(DocumentsTest, GoldenFilesOfEverySettingsVariantAreWhatTheWindowWrites) {
  const fs::path golden = KANASOE_GOLDEN_DIR;
  const auto variants = test::GoldenVariants(golden);
  ASSERT_GE(variants.size(), 9u);
  for (const auto& v : variants) {
    SCOPED_TRACE(v.Name);
    QFile::remove(DataFolder() + QStringLiteral("Config.ini"));  // the default settings
    StartWindow();
    for (const std::string& item : v.MenuItems) Choose(item.c_str());
    dialogs.fileAnswers.push_back(Chosen({Q(golden / v.Input)}, 1));
    form->MenuLoadWithRubiClick();
    const fs::path out = dir / v.OutputName();
    fs::remove(out);
    dialogs.fileAnswers.push_back(Chosen({Q(out)}, 1));
    if (v.Format == "txt" || v.Format == "rtf")
      form->MenuSaveClick();
    else
      form->MenuExportRubyClick();
    EXPECT_EQ(ReadBytes(out), ReadBytes(v.Expected(golden)));
  }
}

}  // namespace
}  // namespace kanasoe
