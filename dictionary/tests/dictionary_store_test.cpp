/*
 * Checks how a dictionary file is read into a DictionaryStore and written back, with real files in
 * a temporary folder. Loading works out the encoding, takes the lines of the RubiDic section and
 * counts those it leaves out by reason: empty form, unpaired brackets or unreadable text. Saving
 * takes a list, fills the store with it and writes UTF-16 with a mark, or deletes the file when
 * the list is empty. ToEngineDictionary turns a store into such a list, which closes the round
 * from file to file. The later tests load a damaged file first and then save over it, to see when
 * the user is asked and when a copy is kept.
 */
#include "dictionary/dictionary_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <span>

#include "base/file_access.h"
#include "base/tests/test_files.h"
#include "encoding/encode_detect.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::Utf16BE;
using test::Utf16LE;
using test::Utf8;
using test::WriteBytes;

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// Checks that DicWordCount agrees with both lists before pairing them up. The loop stops at the
// shorter list, so a mismatch shows as a failed check and not as a read past the end.
Pairs PairsOf(const DictionaryStore& store) {
  EXPECT_EQ(store.DicWord.size(), static_cast<size_t>(store.DicWordCount));
  EXPECT_EQ(store.DicRubi.size(), static_cast<size_t>(store.DicWordCount));
  Pairs pairs;
  for (size_t i = 0; i < store.DicWord.size() && i < store.DicRubi.size(); ++i)
    pairs.emplace_back(store.DicWord[i], store.DicRubi[i]);
  return pairs;
}

const Dictionary kExample = {{u"へ行った", u"へ行<い>った"}, {u"家", u"家<うち>"}};
// The exact layout the saver must produce for kExample: mark, header, one line per entry and a
// blank line, with CR LF throughout. The same bytes also serve as input for loading.
const std::string kExampleBytes =
    "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\nへ行った=へ行<い>った\r\n家=家<うち>\r\n\r\n");

TEST(LoadDictionary, NoFileGivesAnEmptyDictionary) {
  TempDir dir;
  // A missing file is no error here, unlike in LoadDictionaryFile.
  DictionaryStore store = LoadDictionary(dir / "Dictionary.ini");
  EXPECT_EQ(store.DicWordCount, 0);
  EXPECT_TRUE(store.DicWord.empty());
  EXPECT_TRUE(store.DicRubi.empty());
}

TEST(LoadDictionary, ReadsHandMadeFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    Pairs expected;
  };
  const Case cases[] = {
      {"shift_jis without mark",
       "[RubiDic]\r\n\x82\xd6\x8d\x73\x82\xc1\x82\xbd=\x82\xd6\x8d\x73<\x82\xa2>\x82\xc1\x82\xbd"
       "\r\n\x89\xc6=\x89\xc6<\x82\xa4\x82\xbf>\r\n",
       {{u"へ行った", u"へ行<い>った"}, {u"家", u"家<うち>"}}},
      {"utf-8 without mark, LF, spaces and tabs", Utf8(u8"[rubidic]\n 家 =\t家<うち>  \n"),
       {{u"家", u"家<うち>"}}},
      {"ideographic spaces are kept", Utf8(u8"[RubiDic]\n家\u3000=\u3000家<うち>\n"),
       {{u"家\u3000", u"\u3000家<うち>"}}},
      {"a key given twice", Utf8(u8"[RubiDic]\n家=家<うち>\n行=行<ぎょう>\n家=家<いえ>\n"),
       {{u"家", u"家<うち>"}, {u"行", u"行<ぎょう>"}, {u"家", u"家<うち>"}}},
      {"no RubiDic section", Utf8(u8"[Other]\n家=家<うち>\n"), {}},
      {"empty words are dropped", Utf8(u8"[RubiDic]\n=家<うち>\n 　 x=y\n"),
       {{u"　 x", u"y"}}},
      {"empty forms are dropped", Utf8(u8"[RubiDic]\n漢字=\n家= \t\n字=字<じ>\n"),
       {{u"字", u"字<じ>"}}},
      {"other sections around it",
       Utf8(u8"[A]\na=1\n[RubiDic]\n; comment\n家=家<うち>\n[B]\nb=2\n"), {{u"家", u"家<うち>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no file is left over from the one before.
    TempDir dir;
    WriteBytes(dir / "Dictionary.ini", c.bytes);
    EXPECT_EQ(PairsOf(LoadDictionary(dir / "Dictionary.ini")), c.expected);
  }
}

TEST(SaveDictionary, WritesTheFileByteForByteAndReadsItBack) {
  TempDir dir;
  DictionaryStore store;
  SaveDictionary(dir / "Dictionary.ini", kExample, store);
  EXPECT_EQ(ReadBytes(dir / "Dictionary.ini"), kExampleBytes);
  const Pairs expected = {{u"へ行った", u"へ行<い>った"}, {u"家", u"家<うち>"}};
  // Saving fills the store as well as the file, so the session can go on without loading again.
  EXPECT_EQ(PairsOf(store), expected);
  EXPECT_EQ(PairsOf(LoadDictionary(dir / "Dictionary.ini")), expected);
  // Nothing else may stay in the folder, neither a temporary file nor a backup.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Dictionary.ini"});
}

TEST(SaveDictionary, AShiftJisFileIsWrittenBackAsUtf16) {
  TempDir dir;
  WriteBytes(dir / "Dictionary.ini",
             "[RubiDic]\r\n\x82\xd6\x8d\x73\x82\xc1\x82\xbd=\x82\xd6\x8d\x73<\x82\xa2>\x82\xc1"
             "\x82\xbd\r\n\x89\xc6=\x89\xc6<\x82\xa4\x82\xbf>\r\n");
  DictionaryStore store = LoadDictionary(dir / "Dictionary.ini");
  // The encoding of the file that was read plays no part in writing. No line was left out in
  // loading, so the save goes through without a callback for questions.
  SaveDictionary(dir / "Dictionary.ini", ToEngineDictionary(store), store);
  EXPECT_EQ(ReadBytes(dir / "Dictionary.ini"), kExampleBytes);
}

TEST(SaveDictionary, WordsDifferingInCaseBecomeOneLine) {
  TempDir dir;
  DictionaryStore store;
  SaveDictionary(dir / "Dictionary.ini",
                 {{u"abc", u"a<1>"}, {u"家", u"家<うち>"}, {u"ABC", u"A<2>"}, {u"Abc", u"A<3>"}},
                 store);
  // The store keeps all four entries in their places, but the three spellings of abc all take the
  // form of the first, a<1>.
  EXPECT_EQ(PairsOf(store), (Pairs{{u"abc", u"a<1>"},
                                   {u"家", u"家<うち>"},
                                   {u"ABC", u"a<1>"},
                                   {u"Abc", u"a<1>"}}));
  // In the file the three become one line. It stands where "abc" stood, has the spelling of the
  // last, "Abc", and the form of the first, a<1>.
  EXPECT_EQ(ReadBytes(dir / "Dictionary.ini"),
            "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\nAbc=a<1>\r\n家=家<うち>\r\n\r\n"));
  // After a reload only two of the four entries are left.
  EXPECT_EQ(PairsOf(LoadDictionary(dir / "Dictionary.ini")),
            (Pairs{{u"Abc", u"a<1>"}, {u"家", u"家<うち>"}}));
}

TEST(SaveDictionary, AnEmptyListDeletesTheFile) {
  TempDir dir;
  DictionaryStore store;
  SaveDictionary(dir / "Dictionary.ini", kExample, store);
  SaveDictionary(dir / "Dictionary.ini", {}, store);
  EXPECT_EQ(store.DicWordCount, 0);
  EXPECT_TRUE(store.DicWord.empty() && store.DicRubi.empty());
  EXPECT_FALSE(fs::exists(dir / "Dictionary.ini"));
  EXPECT_EQ(LoadDictionary(dir / "Dictionary.ini").DicWordCount, 0);
  // The file is already gone here, and deleting it again must not be an error.
  EXPECT_NO_THROW(SaveDictionary(dir / "Dictionary.ini", {}, store));
}

TEST(SaveDictionary, AFailedWriteKeepsThePreviousFile) {
  TempDir dir;
  fs::path file = dir / "Dictionary.ini";
  DictionaryStore store;
  SaveDictionary(file, kExample, store);

  Dictionary bigger = kExample;
  // Each added line has at least 9 UTF-16 units, for example 語0=語<ご> with CR LF, which is 18
  // bytes. 200 of them need 3,600 bytes or more, well over the limit of 1,024.
  for (int i = 0; i < 200; ++i) {
    std::string number = std::to_string(i);
    // Digits have the same codes in UTF-16, so copying them one by one is enough.
    bigger.push_back({u"語" + std::u16string(number.begin(), number.end()), u"語<ご>"});
  }
  try {
    // Lives only inside the try block, so the reads and checks below run after its scope has
    // ended.
    test::FileSizeLimit limit(1024);
    SaveDictionary(file, bigger, store);
    ADD_FAILURE() << "no error";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(error.File(), file);
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
  }
  // The failed write must leave the old content whole, and no half-written file beside it.
  EXPECT_EQ(ReadBytes(file), kExampleBytes);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Dictionary.ini"});
  // The session goes on with the list the user made.
  EXPECT_EQ(store.DicWordCount, 202);
}

TEST(SaveDictionary, AFolderInPlaceOfTheFileIsReportedAndLeftAlone) {
  TempDir dir;
  fs::path file = dir / "Dictionary.ini";
  fs::create_directory(file);
  // Lets the test see that neither the failed write nor the failed delete touched what is in the
  // folder.
  WriteBytes(file / "inside", "kept");
  DictionaryStore store;
  EXPECT_THROW(SaveDictionary(file, kExample, store), FileWriteError);
  // An empty list takes the delete path, so the same obstacle is reported as a different error.
  EXPECT_THROW(SaveDictionary(file, {}, store), FileDeleteError);
  EXPECT_EQ(ReadBytes(file / "inside"), "kept");
  EXPECT_THROW(LoadDictionary(file), FileReadError);
}

TEST(ToEngineDictionary, KeepsTheOrderOfTheEntriesAndLeavesOutEmptyWords) {
  DictionaryStore store;
  store.DicWord = {u"家", u"", u"へ行った"};
  store.DicRubi = {u"家<うち>", u"x", u"へ行<い>った"};
  // The count is a field of its own and does not follow the lists, so it must be set by hand.
  store.DicWordCount = 3;
  Dictionary dictionary = ToEngineDictionary(store);
  // Three entries go in and the one with the empty word is dropped together with its form.
  ASSERT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary[0].Word, u"家");
  EXPECT_EQ(dictionary[0].Rubi, u"家<うち>");
  EXPECT_EQ(dictionary[1].Word, u"へ行った");
  EXPECT_EQ(dictionary[1].Rubi, u"へ行<い>った");
}

TEST(LoadDictionaryFile, CountsTheEntriesLeftOutForAnEmptyForm) {
  TempDir dir;
  WriteBytes(dir / "mine.ini", Utf8(u8"[RubiDic]\n漢字=\n家=家<うち>\n字=\n"));
  // Starts at a value no count can have, so a call that leaves it unset is noticed.
  int skipped = -1;
  const Dictionary dictionary = LoadDictionaryFile(dir / "mine.ini", &skipped);
  ASSERT_EQ(dictionary.size(), 1u);
  EXPECT_EQ(dictionary[0].Word, u"家");
  // 漢字 and 字 have nothing after the "=", which makes two.
  EXPECT_EQ(skipped, 2);
  EXPECT_EQ(LoadDictionary(dir / "mine.ini").Skipped, 2);
}

TEST(LoadDictionaryFile, ReadsAGivenFileAndInsistsThatItExists) {
  TempDir dir;
  WriteBytes(dir / "mine.ini", kExampleBytes);
  Dictionary dictionary = LoadDictionaryFile(dir / "mine.ini");
  ASSERT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary[1].Word, u"家");
  EXPECT_EQ(dictionary[1].Rubi, u"家<うち>");
  // The file is named by the caller here, so its absence is an error and not an empty dictionary.
  try {
    LoadDictionaryFile(dir / "missing.ini");
    ADD_FAILURE() << "no error";
  } catch (const FileReadError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.ini"), std::string::npos);
  }
}

TEST(CheckDictionaryEntry, FlagsEntriesTheFileCannotCarry) {
  using P = DictionaryEntryProblem;
  // The rules follow from how a line is read back: "=" ends the word, a leading ";" makes a
  // comment, and outer spaces are trimmed, though ideographic ones are not. "[家" is refused only
  // when the form ends in "]", because the whole line then looks like a section header; with a
  // form ending in ">" it passes.
  const std::pair<DictionaryEntry, P> cases[] = {
      {{u"家", u"家<うち>"}, P::None},
      {{u"\u3000家", u"\u3000家<うち>"}, P::None},
      {{u"", u"家<うち>"}, P::EmptyWord},
      {{u"家\n", u"家<うち>"}, P::LineBreak},
      {{u"家", u"家<う\rち>"}, P::LineBreak},
      {{u" 家", u"家<うち>"}, P::SurroundingSpace},
      {{u"家", u"家<うち>\t"}, P::SurroundingSpace},
      {{u"a=b", u"a=b<x>"}, P::EqualsInWord},
      {{u";家", u";家<うち>"}, P::SemicolonFirst},
      {{u"[家", u"家<うち>]"}, P::SectionHeaderLike},
      {{u"[家", u"[家<うち>"}, P::None},
  };
  for (const auto& [entry, problem] : cases) EXPECT_EQ(CheckDictionaryEntry(entry), problem);
}

// --- Damaged, misencoded and special files ---------------------------------

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// "京都=京都<きょうと" with the last character's third byte lost.
const std::string kCutLine = Utf8(u8"京都=京都<きょうと").substr(0, Utf8(u8"京都=京都<きょうと").size() - 1);

TEST(LoadDictionary, TellsTheEncodingAsDocumentsAreAndCountsLinesItCannotRead) {
  // Its first 1,024 bytes score higher as EUC-JP.
  const std::string longWord = Repeat("漢", 400);
  // 漢 takes 3 bytes in UTF-8, so the word alone has 1,200. The first 1,024 bytes of the file
  // therefore end inside it, and even inside a character: after the 11 bytes of the header line,
  // 1,013 bytes hold 337 characters and 2 bytes of the next.
  const std::string longLine = longWord + "=" + longWord + Utf8(u8"<かん>\r\n");
  // The last field is the number of lines dropped because their text could not be decoded. Only
  // the damaged line is lost, and the lines around it are still read. A replacement character
  // already in the file counts the same as a bad byte.
  const struct {
    const char* name;
    std::string bytes;
    Pairs expected;
    int unreadable;
  } kCases[] = {
      {"utf-8, the last character cut short",
       Utf8(u8"[RubiDic]\n東京=東京<ひがしきょう>\n") + kCutLine,
       {{u"東京", u"東京<ひがしきょう>"}}, 1},
      {"long utf-8, the last character cut short",
       "[RubiDic]\r\n" + longLine + Utf8(u8"東京=東京<ひがしきょう>\r\n") + kCutLine,
       {{std::u16string(400, u'漢'), std::u16string(400, u'漢') + u"<かん>"},
        {u"東京", u"東京<ひがしきょう>"}}, 1},
      {"utf-16le without mark", Utf16LE(u"[RubiDic]\r\n東京=東京<ひがしきょう>\r\n"),
       {{u"東京", u"東京<ひがしきょう>"}}, 0},
      {"utf-16be without mark", Utf16BE(u"[RubiDic]\r\n東京=東京<ひがしきょう>\r\n"),
       {{u"東京", u"東京<ひがしきょう>"}}, 0},
      {"euc-jp", "[RubiDic]\n\xb2\xc8=\xb2\xc8<\xa4\xa6\xa4\xc1>\n", {{u"家", u"家<うち>"}}, 0},
      {"a bad byte inside a line of utf-8 with a mark",
       std::string(test::kMarkUtf8) + Utf8(u8"[RubiDic]\n家=家<う\xff") + "\xff" +
           Utf8(u8"ち>\n東京=東京<とうきょう>\r\n"),
       {{u"東京", u"東京<とうきょう>"}}, 1},
      {"a replacement character in the file", Utf8(u8"[RubiDic]\n家=家<\uFFFD>\n字=字<じ>\n"),
       {{u"字", u"字<じ>"}}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "Dictionary.ini", c.bytes);
    const DictionaryStore store = LoadDictionary(dir / "Dictionary.ini");
    EXPECT_EQ(PairsOf(store), c.expected);
    EXPECT_EQ(store.Unreadable, c.unreadable);
  }
  // The long file's opening alone does not say UTF-8: the whole file does.
  const std::string opening = ("[RubiDic]\r\n" + longLine).substr(0, 1024);
  // Guards the premise of the long case. If the opening were enough to tell UTF-8, that case would
  // no longer show that the whole file is looked at.
  EXPECT_NE(DetectEncoding(std::span(reinterpret_cast<const uint8_t*>(opening.data()), opening.size()), 1024),
            kEncodingUTF8);
}

TEST(LoadDictionary, SkipsAndCountsFormsWhoseBracketsDoNotPairUp) {
  TempDir dir;
  WriteBytes(dir / "Dictionary.ini",
             Utf8(u8"[RubiDic]\n京都=京都<きょう\n奈良=奈良>なら<\n大阪=大阪<｜《》>\n"
                  u8"神戸=神戸<<こうべ>>\n家=家<>\n字=\n行った=行<い>った\nうち=おうち\n"));
  const DictionaryStore store = LoadDictionary(dir / "Dictionary.ini");
  // Three of the eight lines stay. A form without any brackets is accepted, and so are other ruby
  // marks inside a proper pair.
  EXPECT_EQ(PairsOf(store),
            (Pairs{{u"大阪", u"大阪<｜《》>"}, {u"行った", u"行<い>った"}, {u"うち", u"おうち"}}));
  // Not closed (京都), closed before opened (奈良), nested (神戸) and empty (家) make four. 字 has no form
  // at all and is counted in Skipped instead.
  EXPECT_EQ(store.Unbalanced, 4);
  EXPECT_EQ(store.Skipped, 1);
  EXPECT_EQ(store.Unreadable, 0);
}

// Ends the test program when a read waits forever, instead of hanging the run.
struct Deadline {
  // The default action of SIGALRM ends the process. A process has only one alarm, so two of these
  // must not be alive at the same time.
  explicit Deadline(unsigned seconds) { ::alarm(seconds); }
  // Cancels the alarm, so it cannot strike a later test.
  ~Deadline() { ::alarm(0); }
};

TEST(LoadDictionary, ReadsOnlyRegularFilesWithinTheBoundAndNamesTheFile) {
  TempDir dir;
  const fs::path sparse = dir / "sparse.ini", fifo = dir / "fifo.ini";
  WriteBytes(sparse, "");
  // Gives the file a length of 2 GiB without writing data, which makes it too large to read yet
  // cheap to create.
  fs::resize_file(sparse, std::uintmax_t{2} << 30);  // no block of it on disk
  // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever; the
  // deadline below is there for that.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Deadline deadline(20);
  for (const fs::path& file : {sparse, fifo, fs::path("/dev/zero"), dir.Path()}) {
    SCOPED_TRACE(file.string());
    // Runs each path through both ways of reading, LoadDictionary at 0 and ReadDictionaryFile at
    // 1.
    for (int cli = 0; cli < 2; ++cli) {
      try {
        cli ? ReadDictionaryFile(file) : LoadDictionary(file);
        ADD_FAILURE() << "no error";
      } catch (const FileReadError& error) {
        EXPECT_EQ(error.File(), file);
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
        // The errors are caught by their base class, and the cast tells which kind was thrown. For
        // the folder only the base class is asked for.
        if (file == sparse) {
          EXPECT_NE(dynamic_cast<const FileTooLargeError*>(&error), nullptr);
        } else if (file != dir.Path()) {
          EXPECT_NE(dynamic_cast<const NotRegularFileError*>(&error), nullptr);
        }
      }
    }
  }
}

// A dictionary with a line that could not be read, and its entries.
const std::string kDamagedBytes = Utf8(u8"[RubiDic]\n東京=東京<ひがしきょう>\n") + kCutLine;

TEST(SaveDictionary, AFileWithLinesItCouldNotReadIsRewrittenOnlyWhenTheUserAgrees) {
  TempDir dir;
  const fs::path file = dir / "Dictionary.ini";
  const Dictionary list = {{u"東京", u"東京<ひがしきょう>"}, {u"家", u"家<うち>"}};
  // Runs once for a rewrite and once for an empty list, since deleting the file would lose the
  // unreadable line too.
  for (const bool deleting : {false, true}) {
    SCOPED_TRACE(deleting);
    // The two branches differ in value category, so the result is a temporary, a copy of list in
    // the first round. Binding it to a const reference keeps it alive to the end of the round.
    const Dictionary& saved = deleting ? Dictionary{} : list;
    WriteBytes(file, kDamagedBytes);
    DictionaryStore store = LoadDictionary(file);
    std::vector<std::string> questions;
    // Builds a callback with a fixed answer that records what it was asked. yes is captured by
    // value because the parameter is gone once this lambda returns.
    auto answer = [&](bool yes) {
      return [&questions, yes](const std::string& question) {
        questions.push_back(question);
        return yes;
      };
    };
    // Nobody to ask, or No: the file stays as it was; the list serves the session.
    EXPECT_THROW(SaveDictionary(file, saved, store), DictionaryNotRewritten);
    EXPECT_THROW(SaveDictionary(file, saved, store, answer(false)), DictionaryNotRewritten);
    EXPECT_EQ(ReadBytes(file), kDamagedBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Dictionary.ini"});
    // Refusing protects only the file. The store already holds the new list, which has no entries
    // in the deleting round.
    EXPECT_EQ(store.DicWordCount, static_cast<int>(saved.size()));
    // Only the second call had a callback, so one question was recorded.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(file.string()), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("読み込めない行が 1 行"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("Dictionary.ini.bak"), std::string::npos) << questions[0];

    // Yes: the old file is kept beside it first.
    SaveDictionary(file, saved, store, answer(true));
    // The copy must hold the damaged bytes exactly, including the line that could not be read.
    EXPECT_EQ(ReadBytes(DictionaryBackupFile(file)), kDamagedBytes);
    EXPECT_EQ(fs::exists(file), !deleting);
    if (!deleting) {
      EXPECT_EQ(PairsOf(LoadDictionary(file)), PairsOf(store));
    }
    // Clears the folder, so the next round starts without a backup and its check of the file names
    // holds.
    fs::remove(DictionaryBackupFile(file));
  }
}

TEST(SaveDictionary, KeepsTheOldFileWhenTheRewriteDropsEntriesItLeftOut) {
  TempDir dir;
  const fs::path file = dir / "Dictionary.ini";
  const std::string bytes = Utf8(u8"[RubiDic]\n京都=京都<きょう\n家=家<うち>\n");
  WriteBytes(file, bytes);
  DictionaryStore store = LoadDictionary(file);
  // The line for 京都 was readable but its bracket is not closed. It is missing from the list, so
  // the rewrite drops it; that calls for a copy of the old file but not for a question.
  SaveDictionary(file, ToEngineDictionary(store), store);  // nothing to ask
  EXPECT_EQ(ReadBytes(DictionaryBackupFile(file)), bytes);
  EXPECT_EQ(ReadBytes(file), "\xFF\xFE" + Utf16LE(u"[RubiDic]\r\n家=家<うち>\r\n\r\n"));
  // A clean file is replaced without a copy: the copy of the original stays.
  SaveDictionary(file, kExample, store);
  // The file replaced here was written by the save above and has nothing left out. A second copy
  // would have overwritten the only one that still holds the 京都 line.
  EXPECT_EQ(ReadBytes(DictionaryBackupFile(file)), bytes);
}

}  // namespace
}  // namespace kanasoe
