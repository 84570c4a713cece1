// The gloss table as scripts/build-gloss-table writes it (the sample made
// from data/gloss-sample): its look-ups, and a damaged file refused or
// giving no entry, never followed out of the file.
#include "readings/gloss_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace kanasoe {
namespace {

const std::string kSample = std::string(KANASOE_TEST_DATA) + "/gloss-sample.kgt";

// A run's readings as "reading×count ...", with how often it was seen and glossed.
std::u16string Describe(const GlossEntry& entry) {
  if (!entry.Found()) return u"-";
  std::u16string out;
  for (std::size_t i = 0; i < entry.Size(); ++i) {
    out += entry[i].Reading;
    out += u"×" + std::u16string(1, static_cast<char16_t>(u'0' + entry[i].Count)) + u" ";
  }
  out += u"seen " + std::u16string(1, static_cast<char16_t>(u'0' + entry.Seen()));
  out += u" glossed " + std::u16string(1, static_cast<char16_t>(u'0' + entry.Glossed()));
  return out;
}

TEST(GlossTable, FindsTheReadingsPrintedOverAWholeRun) {
  std::string why;
  const auto table = GlossTable::Map(kSample, &why);
  ASSERT_TRUE(table) << why;
  EXPECT_EQ(table->Runs(), 4u);
  struct Case {
    std::u16string_view Run, Expected;
  };
  const Case cases[] = {
      // Katakana ruby counts as its hiragana; the most glossed comes first.
      {u"田舎", u"いなか×3 でんしゃ×1 seen 5 glossed 4"},
      // A run that appeared again without ruby.
      {u"今日", u"こんにち×1 seen 4 glossed 1"},
      // Ruby side by side over a whole run is one reading of it.
      {u"月日", u"つきひ×1 seen 1 glossed 1"},
      // The development document's ruby (なまにく) never enters.
      {u"生憎", u"あいにく×1 seen 1 glossed 1"},
      // Ruby over part of a longer run glosses neither.
      {u"田舎者", u"-"},
      {u"月", u"-"},
      {u"田", u"-"},
      {u"", u"-"},
      {u"\xffff", u"-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(table->Find(c.Run)), c.Expected);
}

class DamagedGlossTable : public ::testing::Test {
 protected:
  void SetUp() override { bytes_ = test::ReadBytes(kSample); }
  std::unique_ptr<GlossTable> Map(std::string* why = nullptr) {
    test::WriteBytes(dir_ / "glosses.kgt", bytes_);
    return GlossTable::Map(dir_ / "glosses.kgt", why);
  }
  void Put(std::size_t at, std::uint32_t value) { std::memcpy(bytes_.data() + at, &value, 4); }
  test::TempDir dir_;
  std::string bytes_;
};

TEST_F(DamagedGlossTable, IsRefusedWhenItsHeaderIsWrong) {
  struct Case {
    const char* What;
    std::size_t At;  // where a 32-bit word is changed; SIZE_MAX: the file cut short
    std::uint32_t Value;
    const char* Why;
  };
  const Case cases[] = {
      {"another magic", 0, 0x44434241, "no gloss table"},
      {"another version", 8, kGlossTableVersion + 1, "another version"},
      {"more keys than the file holds", 12, 5, "its size does not match its counts"},
      {"a huge count", 20, 0xffffffff, "its size does not match its counts"},
      {"cut short", SIZE_MAX, 0, "its size does not match its counts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetUp();
    if (c.At == SIZE_MAX) bytes_.resize(bytes_.size() - 2);
    else Put(c.At, c.Value);
    std::string why;
    EXPECT_FALSE(Map(&why));
    EXPECT_EQ(why, c.Why);
  }
  bytes_.resize(10);
  std::string why;
  EXPECT_FALSE(Map(&why));
  EXPECT_EQ(why, "shorter than its header");
}

TEST_F(DamagedGlossTable, GivesNoEntryWhereAnOffsetLeavesTheFile) {
  // The keys (in code-unit order 今日 月日 生憎 田舎) start after the header
  // and their four prefixes.
  constexpr std::size_t kKeys = 32 + 4 * 8, kKeyBytes = 20, kReadings = kKeys + 4 * kKeyBytes;
  Put(kKeys + 3 * kKeyBytes + 8, 1000);  // 田舎's first reading
  Put(kReadings + 12 * 0, 0x7fffffff);   // 今日's reading's text
  const auto table = Map();
  ASSERT_TRUE(table);
  EXPECT_FALSE(table->Find(u"田舎").Found());
  EXPECT_FALSE(table->Find(u"今日").Found());
  EXPECT_TRUE(table->Find(u"生憎").Found());
}

TEST(GlossTable, MissingOrNotAFileIsNone) {
  test::TempDir dir;
  std::string why;
  EXPECT_FALSE(GlossTable::Map(dir / "none.kgt", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(GlossTable::Map(dir.Path(), &why));
  EXPECT_FALSE(why.empty());
}

// Found beside the program (its data folder), or where KANASOE_GLOSSES says.
TEST(GlossTable, ThePathComesFromTheEnvironmentOrBesideTheProgram) {
  ::setenv("KANASOE_GLOSSES", "/somewhere/else.kgt", 1);
  EXPECT_EQ(ChooseGlossTablePath(), "/somewhere/else.kgt");
  ::setenv("KANASOE_GLOSSES", "", 1);
  EXPECT_TRUE(ChooseGlossTablePath().empty());
  ::unsetenv("KANASOE_GLOSSES");
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path path = ChooseGlossTablePath();
  EXPECT_EQ(path.filename(), kGlossTableFileName);
  EXPECT_EQ(path.parent_path().filename(), "kanasoe");
  EXPECT_EQ(path.parent_path().parent_path().filename(), "share");
  EXPECT_EQ(path.parent_path().parent_path().parent_path(), program.parent_path() / "..");
}

}  // namespace
}  // namespace kanasoe
