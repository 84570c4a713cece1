// EDICT files a user (or a damaged disk) may hand over: special files, huge
// sparse ones, damaged lines, a UTF-8 copy, files that give nothing.
#include <sys/stat.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "readings/edict.h"
#include "readings/edict_table_file.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

// Puts word lists written into a temporary folder through OpenEdict, and some through Edict::Load
// as well, checking the table that comes back and the outcome reported with it. The fixture loads
// the sample directly before each test and keeps it as the expected answer. Most damaged or
// converted lists are made from the sample's own bytes, so look-ups and entry counts can be
// compared with it. outcome_ is shared within a test and speaks for the file opened last.
const std::string kSample = std::string(KANASOE_TEST_DATA) + "/edict-sample.euc";
const std::u16string kHeads[] = {u"日本", u"書く", u"私", u"鷗外", u"東京", u"日本語", u"〆"};

// The mark is joined to the reading so that one comparison of lists checks readings, their order
// and their (P) marks.
std::vector<std::u16string> Readings(const Edict& edict, std::u16string_view head) {
  std::vector<std::u16string> out;
  for (const EdictReading& r : edict.Lookup(head))
    out.push_back(std::u16string(r.Reading) + (r.Common ? u"(P)" : u""));
  return out;
}

std::string Utf8CopyOf(const std::string& eucJp) {
  // Twice the size is enough: a two-byte EUC-JP character takes at most three bytes in UTF-8, so
  // 日本 grows from 4 bytes to 6 with 8 at hand. The length returned then trims the rest.
  std::string utf8(eucJp.size() * 2, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_convert("UTF-8", "EUC-JP", utf8.data(), static_cast<int32_t>(utf8.size()),
                                      eucJp.data(), static_cast<int32_t>(eucJp.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  utf8.resize(static_cast<size_t>(length));
  return utf8;
}

class EdictSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sample_.Load(kSample)); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    test::WriteBytes(dir_ / name, bytes);
    return dir_ / name;
  }
  // Reads `path` as a run of the program does (without a table file).
  std::unique_ptr<Edict> Open(const fs::path& path) {
    return OpenEdict(path.string(), {}, outcome_);
  }
  void ExpectAsTheSample(const Edict& edict) {
    for (const std::u16string& head : kHeads)
      EXPECT_EQ(Readings(edict, head), Readings(sample_, head)) << std::string(head.begin(), head.end());
  }

  test::TempDir dir_;
  Edict sample_;
  EdictOutcome outcome_;
};

TEST_F(EdictSourceTest, OnlyRegularFilesOfAtMost64MiBAreRead) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  Write("sparse", "");
  fs::resize_file(dir_ / "sparse", 2ull << 30);  // reads as 2 GB of zeros
  Write("just-too-large", "");
  // One byte over the limit, to test the boundary itself.
  fs::resize_file(dir_ / "just-too-large", kMaxEdictBytes + 1);
  const struct {
    fs::path File;
    const char* Problem;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {dir_ / "fifo", "not a regular file"},  // with no writer: would never open
      {dir_ / "folder", "a folder"},
      {dir_ / "sparse", "more than 64 MiB"},
      {dir_ / "just-too-large", "more than 64 MiB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(c.File), nullptr) << c.File;
    EXPECT_EQ(outcome_.Problem, c.Problem) << c.File;
    EXPECT_EQ(outcome_.Path, c.File.string());
    // Load has to refuse the file by itself too, not only behind OpenEdict. Its message may say
    // more than the problem, hence the search.
    Edict edict;
    std::string error;
    EXPECT_FALSE(edict.Load(c.File.string(), &error)) << c.File;
    EXPECT_NE(error.find(c.Problem), std::string::npos) << error;
  }
  // A missing file is EDICT switched off: nothing to warn about.
  EXPECT_EQ(Open(dir_ / "missing"), nullptr);
  EXPECT_EQ(outcome_.Problem, "");
}

TEST_F(EdictSourceTest, ADamagedLineIsSkippedAndCountedTheRestIsKept) {
  std::string bytes = test::ReadBytes(kSample);
  const size_t at = bytes.find("\xbd\xf1\xa4\xaf [");  // 書く [
  ASSERT_NE(at, std::string::npos);
  // The line keeps its length and its newline, so the damage can't spread to the next line.
  bytes[at + 1] = ' ';  // a kanji's first byte with no second
  const auto edict = Open(Write("damaged.euc", bytes));
  ASSERT_NE(edict, nullptr) << outcome_.Problem;
  EXPECT_EQ(edict->SkippedLines(), 1u);
  EXPECT_EQ(outcome_.SkippedLines, 1u);
  EXPECT_EQ(outcome_.Problem, "");
  EXPECT_TRUE(Readings(*edict, u"書く").empty());
  // An entry is one headword with one reading. 書く has a single reading, so losing its line takes
  // the sample's 8 entries to 7.
  EXPECT_EQ(edict->EntryCount(), sample_.EntryCount() - 1);
  for (const std::u16string& head : kHeads)
    if (head != u"書く") {
      EXPECT_EQ(Readings(*edict, head), Readings(sample_, head));
    }
}

TEST_F(EdictSourceTest, AUtf8CopyIsReadAsUtf8) {
  const std::string utf8 = Utf8CopyOf(test::ReadBytes(kSample));
  std::string damaged = utf8;
  const size_t at = damaged.find("\xe6\x9b\xb8\xe3\x81\x8f [");  // 書く [
  ASSERT_NE(at, std::string::npos);
  // 0xFF occurs nowhere in UTF-8, so this line can't decode, yet the file must still be taken for
  // UTF-8.
  damaged[at + 1] = '\xff';
  const struct {
    const char* Name;
    std::string Bytes;
    size_t Skipped;
  } cases[] = {
      {"utf8", utf8, 0},
      {"utf8-mark", "\xEF\xBB\xBF" + utf8, 0},
      {"utf8-damaged", damaged, 1},
  };
  for (const auto& c : cases) {
    const auto edict = Open(Write(c.Name, c.Bytes));
    ASSERT_NE(edict, nullptr) << c.Name << ": " << outcome_.Problem;
    EXPECT_EQ(edict->SkippedLines(), c.Skipped) << c.Name;
    EXPECT_EQ(edict->EntryCount(), sample_.EntryCount() - c.Skipped) << c.Name;
    if (c.Skipped == 0) ExpectAsTheSample(*edict);
    EXPECT_EQ(Readings(*edict, u"日本"), Readings(sample_, u"日本")) << c.Name;
  }
  // Read in pieces smaller than a character, the same.
  Edict pieces;
  // Uses the file the loop wrote. In a line starting 日本 [に, the headword fills two pieces, and the
  // third holds the space, the bracket and only the first byte of に, so the reader must carry
  // unfinished characters over.
  ASSERT_TRUE(pieces.Load((dir_ / "utf8").string(), nullptr, 3));
  ExpectAsTheSample(pieces);
}

TEST_F(EdictSourceTest, AFileThatGivesNothingIsNoEdict) {
  // Text that decodes but yields no entry is "no entries"; when damaged lines are the reason, the
  // problem is the encoding.
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Problem;
  } cases[] = {
      {"empty", "", "no entries"},
      {"kana-only", "\xa4\xab\xa4\xaf /(v5k) to write/\n", "no entries"},
      {"no-glosses", "\xbb\xfa [\xa4\xb8]\n", "no entries"},
      {"all-damaged", "\xbb\x20 [\xa4\xb8] /letter/\n\xbb\x20 [\xa4\xb8] /letter/\n", "not EUC-JP text"},
      {"zeros", std::string(100000, '\0'), "no entries"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(Write(c.Name, c.Bytes)), nullptr) << c.Name;
    EXPECT_EQ(outcome_.Problem, c.Problem) << c.Name;
  }
  // This is the outcome of the last case, the zeros: they decode, so no line counts as skipped.
  // The damaged file is opened again to see its own count.
  EXPECT_EQ(outcome_.SkippedLines, 0u);
  Open(dir_ / "all-damaged");
  EXPECT_EQ(outcome_.SkippedLines, 2u);
}

TEST_F(EdictSourceTest, AnEndlessLineIsSkippedWithoutBeingHeld) {
  std::string bytes = test::ReadBytes(kSample);
  // 3 MiB without a newline, put right before 日本, which must still be found: reading has to resume
  // after the newline that ends the long line. If the pattern were missing, insert would throw.
  bytes.insert(bytes.find("\xc6\xfc\xcb\xdc ["), std::string(3 << 20, 'x') + "\n");
  const auto edict = Open(Write("long-line", bytes));
  ASSERT_NE(edict, nullptr) << outcome_.Problem;
  EXPECT_EQ(edict->SkippedLines(), 1u);
  ExpectAsTheSample(*edict);
}

}  // namespace
}  // namespace kanasoe
