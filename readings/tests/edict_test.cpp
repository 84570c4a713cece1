// EDICT read from a small EUC-JP file in Debian's layout.
#include "readings/edict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kanasoe {
namespace {

const std::string kSample = std::string(KANASOE_TEST_DATA) + "/edict-sample.euc";

std::vector<std::u16string> Readings(const Edict& edict, std::u16string_view head) {
  std::vector<std::u16string> out;
  for (const EdictReading& r : edict.Lookup(head))
    out.push_back(std::u16string(r.Reading) + (r.Common ? u"(P)" : u""));
  return out;
}

TEST(Edict, ReadsHeadwordsWithKanjiAndTheirReadings) {
  Edict edict;
  std::string error;
  ASSERT_TRUE(edict.Load(kSample, &error)) << error;
  struct Case {
    std::u16string Head;
    std::vector<std::u16string> Readings;
  } cases[] = {
      {u"日本", {u"にっぽん", u"にほん(P)"}},  // the file's order, (P) marks kept
      {u"書く", {u"かく(P)"}},
      {u"私", {u"あたし", u"わたし(P)"}},
      {u"鷗外", {u"おうがい"}},          // a kanji from JIS X 0212 (three bytes)
      {u"東京", {u"とうきょう"}},        // katakana readings as hiragana
      {u"ひらがな", {}},                 // no kanji: not kept
      {u"〆", {}},                       // a symbol, not a kanji
      {u"日", {}},                       // only whole headwords match
      {u"日本人", {}},                   // between 日本 and 日本語, which start alike
      {u"日本語", {u"にほんご(P)"}},
      {u"", {}},                         // before and after every first unit
      {std::u16string(1, u'\xffff'), {}},
      {u"鷗", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Readings(edict, c.Head), c.Readings);
  EXPECT_EQ(edict.EntryCount(), 8u);
  EXPECT_TRUE(edict.Contains(u"日本"));
  EXPECT_FALSE(edict.Contains(u"日"));
  EXPECT_GT(edict.MemoryBytes(), 0u);
}

TEST(Edict, HeadwordsThatStartAlikeAreTold) {
  // The table compares the first four units as one number: shorter
  // headwords, longer ones sharing those four, and missing ones between.
  Edict edict;
  std::string error;
  ASSERT_TRUE(edict.Parse("日本 [にほん] /(n) Japan/(P)/\n"
                          "日本人 [にほんじん] /(n) Japanese person/\n"
                          "日本人形 [にほんにんぎょう] /(n) Japanese doll/\n"
                          "日本人形劇 [にほんにんぎょうげき] /(n) puppet play/\n"
                          "日本人形師 [にほんにんぎょうし] /(n) doll maker/\n"
                          "日本酒場 [にほんさかば] /(n) sake bar/\n"
                          "日本人形 [にっぽんにんぎょう] /(n) Japanese doll/\n",
                          &error))
      << error;
  struct Case {
    std::u16string Head;
    std::vector<std::u16string> Readings;
  } cases[] = {
      {u"日本", {u"にほん(P)"}},
      {u"日本人", {u"にほんじん"}},
      {u"日本人形", {u"にほんにんぎょう", u"にっぽんにんぎょう"}},
      {u"日本人形劇", {u"にほんにんぎょうげき"}},
      {u"日本人形師", {u"にほんにんぎょうし"}},
      {u"日本人形館", {}},  // four units alike, not the fifth
      {u"日本酒", {}},      // only a longer headword starts so
      {u"日本酒場", {u"にほんさかば"}},
      {u"日", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Readings(edict, c.Head), c.Readings);
  EXPECT_TRUE(edict.Contains(u"日本人"));
  EXPECT_FALSE(edict.Contains(u"日本酒"));
  EXPECT_FALSE(edict.Contains(u"日本人形館"));
}

TEST(Edict, ReadInSmallPiecesItGivesTheSameTable) {
  Edict whole;
  ASSERT_TRUE(whole.Load(kSample));
  for (size_t chunk : {1, 2, 3, 7, 64}) {
    Edict pieces;
    std::string error;
    ASSERT_TRUE(pieces.Load(kSample, &error, chunk)) << chunk << ": " << error;
    EXPECT_EQ(pieces.EntryCount(), whole.EntryCount()) << chunk;
    for (std::u16string_view head : {u"日本", u"日本語", u"書く", u"私", u"鷗外", u"東京"})
      EXPECT_EQ(Readings(pieces, head), Readings(whole, head)) << chunk;
  }
}

TEST(Edict, AMissingFileSaysSoAndLeavesTheTableEmpty) {
  Edict edict;
  ASSERT_TRUE(edict.Load(kSample));
  std::string error;
  EXPECT_FALSE(edict.Load(std::string(KANASOE_TEST_DATA) + "/no-such-edict", &error));
  EXPECT_NE(error.find("no-such-edict"), std::string::npos);
  EXPECT_EQ(edict.EntryCount(), 0u);
  EXPECT_TRUE(edict.Lookup(u"日本").empty());  // nothing left of the table read before
}

TEST(Edict, BytesThatAreNotEucJpAreRefused) {
  Edict edict;
  std::string error;
  EXPECT_FALSE(edict.Parse("\xff\xfe\xfd [x] /bad/\n", &error));
  EXPECT_EQ(error, "not EUC-JP text");
  EXPECT_EQ(edict.EntryCount(), 0u);
}

TEST(Edict, LinesWithoutGlossesOrReadingsAreSkipped) {
  Edict edict;
  // "字" in EUC-JP: BB FA; a line without " /", one without a reading.
  ASSERT_TRUE(edict.Parse("\xbb\xfa\n\xbb\xfa /(n) letter/\n\xbb\xfa [\xa4\xb8] /(n) letter/\r\n"));
  EXPECT_EQ(Readings(edict, u"字"), std::vector<std::u16string>{u"じ"});
}

}  // namespace
}  // namespace kanasoe
