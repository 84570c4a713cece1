// The EDICT table kept between runs: the same look-ups as the table read
// from the word list, and never used when stale, damaged or forged.
#include "readings/edict_table_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/digest.h"
#include "base/regular_file.h"
#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

namespace fs = std::filesystem;

// Checks the table file that OpenEdict keeps beside a word list, using a private copy of the
// sample in a temporary folder. Open goes the program's way: it uses the table if it fits the
// list, and otherwise reads the list and writes the table anew. Map tries the table alone, so a
// null from it shows that the table was refused. Tests call Open first to get a table, change the
// table or the list, and then compare both ways with fromSource_, which was read straight from the
// list.
const std::string kSample = std::string(KANASOE_TEST_DATA) + "/edict-sample.euc";

// Every headword of `table` with all its readings, in order.
std::vector<std::u16string> Everything(const Edict& table, const Edict& headsFrom) {
  // The headwords come from `headsFrom` and the readings from `table`, so two tables asked with
  // the same `headsFrom` can be compared line by line, even if one lacks a headword.
  std::vector<std::u16string> out;
  const EdictSections& s = headsFrom.Sections();
  for (size_t i = 0; i < s.Count; ++i) {
    const std::u16string_view head(s.Text + s.Entries[i].Head, s.Entries[i].HeadLength);
    std::u16string line(head);
    for (const EdictReading& r : table.Readings(head))
      line += u" " + std::u16string(r.Reading) + (r.Common ? u"(P)" : u"");
    out.push_back(line);
  }
  // None of these is in the sample; a table that wrongly finds one gets " found" on that line and
  // so differs.
  for (std::u16string_view missing : {u"", u"日", u"日本人", u"\xffff"})
    out.push_back(std::u16string(missing) + (table.Contains(missing) ? u" found" : u""));
  return out;
}

class EdictTableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = dir_ / "edict";
    fs::copy_file(kSample, source_);
    // The cache folder doesn't exist yet; writing the table has to create it.
    table_ = dir_ / "cache" / "edict.table";
    ASSERT_TRUE(fromSource_.Load(source_.string()));
  }
  std::optional<EdictSourceStamp> Stamp() {
    // Taken afresh on each call, so after a change to the list the table is held against the new
    // file.
    const RegularFile file(source_, kMaxEdictBytes);
    return StampOf(file);
  }
  std::unique_ptr<Edict> Open() { return OpenEdict(source_.string(), table_, outcome_); }
  std::unique_ptr<Edict> Map(std::string* why = nullptr) {
    auto stamp = Stamp();
    return stamp ? MapEdictTable(table_, *stamp, why) : nullptr;
  }
  // Rewrites the table file through `change`; with `forge`, the digest is
  // made to match again, as someone who knew the layout would.
  void Change(const std::function<void(std::string&)>& change, bool forge) {
    std::string bytes = test::ReadBytes(table_);
    change(bytes);
    if (forge) {
      // The digest covers what follows the header and sits in the header's last 8 bytes. Changes
      // inside the header therefore leave it as it was. A file shorter than the header can't be
      // forged here, as substr would throw.
      const std::uint64_t digest = Digest64(std::string_view(bytes).substr(kEdictTableHeaderBytes));
      std::memcpy(bytes.data() + kEdictTableHeaderBytes - 8, &digest, 8);
    }
    test::WriteBytes(table_, bytes);
  }

  test::TempDir dir_;
  fs::path source_, table_;
  Edict fromSource_;
  EdictOutcome outcome_;
};

TEST_F(EdictTableFileTest, TheMappedTableGivesWhatTheWordListGives) {
  const auto built = Open();  // reads the word list, writes the table
  ASSERT_NE(built, nullptr);
  ASSERT_TRUE(fs::is_regular_file(table_));
  std::string why;
  const auto mapped = Map(&why);
  ASSERT_NE(mapped, nullptr) << why;
  EXPECT_EQ(mapped->EntryCount(), fromSource_.EntryCount());
  EXPECT_EQ(Everything(*mapped, fromSource_), Everything(fromSource_, fromSource_));
  EXPECT_EQ(Everything(*Open(), fromSource_), Everything(fromSource_, fromSource_));
  EXPECT_EQ(mapped->MemoryBytes(), fromSource_.MemoryBytes());
}

TEST_F(EdictTableFileTest, AChangedWordListIsReadAgain) {
  ASSERT_NE(Open(), nullptr);
  // Another word list in its place, then the same file written over.
  std::string bytes = test::ReadBytes(kSample);
  bytes += "\xbb\xfa [\xa4\xb8] /(n) letter/\n";  // 字 [じ]
  test::WriteBytes(dir_ / "new", bytes);
  fs::rename(dir_ / "new", source_);
  auto table = Open();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Lookup(u"字").size(), 1u);
  ASSERT_NE(Map(), nullptr);  // and kept so
  // 字 [あ], as long: maybe with the same times too
  bytes.replace(bytes.find("\xbb\xfa [\xa4\xb8]"), 7, "\xbb\xfa [\xa4\xa2]");
  // The 7 bytes replaced give way to 7 others, so the size stays the same; if the times do too,
  // only the contents can tell the lists apart.
  test::WriteBytes(source_, bytes);
  EXPECT_EQ(Map(), nullptr);
  table = Open();
  ASSERT_EQ(table->Lookup(u"字").size(), 1u);
  EXPECT_EQ(table->Lookup(u"字")[0].Reading, u"あ");
}

TEST_F(EdictTableFileTest, ADamagedOrForgedTableIsBuiltAgainNeverUsed) {
  auto put32 = [](std::string& bytes, size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
  };
  const size_t firstUnits = kEdictTableHeaderBytes;
  const size_t count = fromSource_.EntryCount();
  // Before the entries come the index, 4 bytes per first unit padded to a multiple of 8 (5 units
  // would take 20 bytes, padded to 24), and a section of 8 bytes per entry.
  const size_t entries = firstUnits + (4 * EdictSections::kFirstUnits + 7) / 8 * 8 + 8 * count;
  // Offsets are written out by hand and must follow the layout if it changes. Forged cases have a
  // matching digest, so other checks must refuse them; the changed letter moves no offset, which
  // leaves it to the digest. For the index that goes back, seven of the sample's eight entries
  // start below U+9000 (鷗 is U+9DD7), so a 0 there makes the index fall from 7.
  const struct {
    const char* Name;
    std::function<void(std::string&)> Change;
    bool Forge;
  } cases[] = {
      {"cut short", [](std::string& b) { b.pop_back(); }, false},
      {"a byte more", [](std::string& b) { b += 'x'; }, false},
      {"empty", [](std::string& b) { b.clear(); }, false},
      {"another magic", [](std::string& b) { b[0] = 'X'; }, true},
      {"another version", [&](std::string& b) { put32(b, 8, kEdictTableVersion + 1); }, true},
      {"another word list's sample", [](std::string& b) { b[8 + 8 + 5 * 8] ^= 1; }, true},
      {"a reading's letter changed", [](std::string& b) { b[b.size() - 2] ^= 1; }, false},
      {"an entry out of the text", [&](std::string& b) { put32(b, entries, 1u << 30); }, true},
      {"an entry's length out of the text",
       [&](std::string& b) { b[entries + 8 * (count - 1) + 5] = '\xff'; }, true},
      {"an index that goes back", [&](std::string& b) { put32(b, firstUnits + 4 * 0x9000, 0); }, true},
      {"an index past the entries",
       [&](std::string& b) { put32(b, firstUnits + 4 * 0x10000, count + 1); }, true},
      {"more entries than the file holds",
       [&](std::string& b) { put32(b, 8 + 8 + 6 * 8, count + 1); }, true},
  };
  for (const auto& c : cases) {
    ASSERT_NE(Open(), nullptr) << c.Name;
    // Shows that the table was good before the change, so the refusal below can only come from the
    // change.
    ASSERT_NE(Map(), nullptr) << c.Name;
    Change(c.Change, c.Forge);
    std::string why;
    EXPECT_EQ(Map(&why), nullptr) << c.Name;
    const auto table = Open();  // built from the word list and written anew
    ASSERT_NE(table, nullptr) << c.Name;
    EXPECT_EQ(Everything(*table, fromSource_), Everything(fromSource_, fromSource_)) << c.Name;
    EXPECT_NE(Map(&why), nullptr) << c.Name << ": " << why;
  }
}

TEST_F(EdictTableFileTest, ATableFileThatIsNoRegularFileIsLeftAlone) {
  fs::create_directories(table_.parent_path());
  ASSERT_EQ(::mkfifo(table_.c_str(), 0600), 0);
  const auto table = Open();  // neither read nor written: either would wait for a writer
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Everything(*table, fromSource_), Everything(fromSource_, fromSource_));
  // stat doesn't open the pipe and so can't wait; a pipe still there means no table was renamed
  // over it.
  struct stat info {};
  ASSERT_EQ(::stat(table_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(EdictTableFileFor, OneFilePerWordListInTheCache) {
  const fs::path a = EdictTableFileFor("/c/kanasoe", "/usr/share/edict/edict");
  EXPECT_EQ(a.parent_path(), "/c/kanasoe");
  EXPECT_TRUE(a.filename().string().starts_with("edict-")) << a;
  EXPECT_NE(a, EdictTableFileFor("/c/kanasoe", "/home/u/edict"));
  // Without a cache folder the path is empty, which OpenEdict takes as keeping no table.
  EXPECT_EQ(EdictTableFileFor("", "/usr/share/edict/edict"), fs::path());
}

}  // namespace
}  // namespace kanasoe
