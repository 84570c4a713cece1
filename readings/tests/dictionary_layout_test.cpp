// Dictionary layouts, shown on tiny dictionaries in IPADIC's and UniDic's
// layouts built in the build tree, and the two-dictionary stage over them
// (EDICT left out: only the tiny dictionaries read).
#include "readings/dictionary_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/kanji.h"
#include "readings/mecab_dictionary.h"
#include "readings/reading_stage.h"

namespace kanasoe {
namespace {

TEST(LayoutFromDicrc, ReadsTheDeclaredLayout) {
  struct Case {
    const char* dicrc;
    DictionaryLayout::Family kind;
    int readingField;
  } cases[] = {
      {"bos-feature = BOS/EOS,*,*,*,*,*,*,*,*\nnode-format-yomi = %pS%f[7]\n",
       DictionaryLayout::kIpadic, 7},
      {"node-format-yomi = %pS%f[8]\n", DictionaryLayout::kIpadic, 8},
      {"cost-factor = 800\n", DictionaryLayout::kIpadic, 7},  // nothing declared
      {"; f[20]: kana\n; f[21]: kanaBase\n", DictionaryLayout::kUnidic, 20},
      {"node-format-verbose = surface:%m\\tpron:%f[9]\\tkana:%f[20]\\n\n",
       DictionaryLayout::kUnidic, 20},
      {"output-format-type = unidic22\nnode-format-unidic22 = %f[0],%f[28]\n",
       DictionaryLayout::kUnidic, 20},
      // The folder's name plays no part: only the text counts.
      {"; ipadic\nnode-format-yomi = %pS%f[7]\n", DictionaryLayout::kIpadic, 7},
  };
  for (const auto& c : cases) {
    const DictionaryLayout layout = LayoutFromDicrc(c.dicrc);
    EXPECT_EQ(layout.Kind, c.kind) << c.dicrc;
    EXPECT_EQ(layout.ReadingField, c.readingField) << c.dicrc;
  }
  EXPECT_EQ(LayoutFromDicrc("; f[20]: kana\nnode-format-x = %f[28]\n").FeatureCount, 29);
}

TEST(DetectDictionaryLayout, MissingDicrcIsReported) {
  std::string error;
  EXPECT_FALSE(DetectDictionaryLayout("/nonexistent/dic", &error));
  EXPECT_NE(error.find("/nonexistent/dic/dicrc"), std::string::npos);
}

// The stage over `dir` (and `secondDir`) with no EDICT; null when either does not load.
std::unique_ptr<ReadingStage> Stage(const std::string& dir, const std::string& secondDir = {}) {
  ReadingSources sources;
  sources.Dictionary = dir;
  sources.SecondDictionary = secondDir;
  sources.UseSharedEdict = false;
  auto stage = ReadingStage::Create(std::move(sources));
  if (stage) {
    EXPECT_TRUE(stage->Ok());
  }
  return stage;
}

// The line's one run (it starts the line) with the reading chosen for it, as
// the pass writes it: "?" when none is.
std::u16string Annotate(ReadingStage& stage, const std::u16string& line) {
  size_t kanji = 0;
  while (kanji < line.size() &&
         IsKanjiAt(line[kanji], kanji + 1 < line.size() ? line[kanji + 1] : 0))
    ++kanji;
  stage.BeginLine(line);
  std::u16string reading;
  RunChoice choice;
  choice.Reading = u"?";
  if (!stage.ReadAt(line, 0, reading, &choice)) choice.Reading = u"?";
  return line.substr(0, kanji) + u"<" + choice.Reading + u">" + line.substr(kanji);
}

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    else out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
  }
  return out;
}

struct Case {
  std::u16string line, expected;
};

void ExpectReadings(ReadingStage& stage, const std::vector<Case>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(Annotate(stage, c.line), c.expected) << Utf8(c.line);
}

TEST(TinyDictionaries, AreRecognisedByTheirDicrc) {
  EXPECT_EQ(MeCabDictionaryName(TINY_IPADIC), "IPADIC");
  EXPECT_EQ(MeCabDictionaryName(TINY_UNIDIC), "UniDic");
}

TEST(TinyDictionaries, IpadicLayoutReadsColumnSeven) {
  auto stage = Stage(TINY_IPADIC);
  ASSERT_TRUE(stage);
  ExpectReadings(*stage, {
                               {u"漢字", u"漢字<かんじ>"},
                               {u"一本", u"一本<いっぽん>"},  // its numeral and counter names
                               {u"靄", u"靄<?>"},             // unknown: no reading
                           });
}

TEST(TinyDictionaries, UnidicLayoutReadsTheKanaColumn) {
  auto stage = Stage(TINY_UNIDIC);
  ASSERT_TRUE(stage);
  ExpectReadings(*stage, {
                               {u"漢字", u"漢字<かんじ>"},
                               {u"血流", u"血流<けつりゅう>"},  // kana, not pronunciation
                               {u"一本", u"一本<いっぽん>"},    // UniDic's part-of-speech names
                               {u"私は", u"私<わたし>は"},       // not わたくし
                               {u"凪", u"凪<?>"},  // unknown words carry fewer columns
                           });
}

TEST(TinyDictionaries, SecondDictionaryWhereTheFirstIsLikelyWrong) {
  auto stage = Stage(TINY_IPADIC, TINY_UNIDIC);
  ASSERT_TRUE(stage);
  ExpectReadings(*stage, {
                               {u"靄", u"靄<もや>"},            // the first has no reading
                               {u"正義", u"正義<せいぎ>"},      // a name in the first only
                               {u"血流", u"血流<けつりゅう>"},  // cut in two by the first
                               {u"一本", u"一本<いっぽん>"},    // agree: nothing changes
                               {u"漢字", u"漢字<かんじ>"},
                           });
}

TEST(TinyDictionaries, BothDictionariesReadAheadOnTheirOwnThreads) {
  // Lines long enough to be analysed ahead, offered many at a time: each
  // dictionary's queue is offered and taken the same pieces, whichever
  // thread analyses them, and the readings are those of lines read one by one.
  const std::u16string words[] = {u"靄", u"正義", u"血流", u"一本", u"漢字"};
  std::vector<std::u16string> lines;
  for (int i = 0; i < 300; ++i)
    lines.push_back(words[i % 5] + u"とわたしはいいましたがこれはなんでしょうか");
  auto ahead = Stage(TINY_IPADIC, TINY_UNIDIC);
  auto oneByOne = Stage(TINY_IPADIC, TINY_UNIDIC);
  ASSERT_TRUE(ahead && oneByOne);
  size_t offered = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    offered = std::max(offered, i + 1);
    while (offered < lines.size() && offered < i + 200 && ahead->Offer(lines[offered])) ++offered;
    const std::u16string read = Annotate(*ahead, lines[i]);
    EXPECT_EQ(read, Annotate(*oneByOne, lines[i])) << i;
    EXPECT_EQ(read.find(u"<?>"), std::u16string::npos) << i;
  }
}

TEST(TinyDictionaries, FirstDictionaryAloneKeepsItsReadings) {
  auto stage = Stage(TINY_IPADIC);
  ASSERT_TRUE(stage);
  ExpectReadings(*stage, {{u"正義", u"正義<まさよし>"}, {u"血流", u"血流<ちりゅう>"}});
}

TEST(TinyDictionaries, AMissingSecondDictionaryFails) {
  EXPECT_FALSE(Stage(TINY_IPADIC, "/nonexistent/dic"));
}

TEST(SecondDictionaryChoice, NamedEnvironmentOrNone) {
  unsetenv("KANASOE_MECAB_DICDIR");
  EXPECT_EQ(ChooseSecondMeCabDictionaryDir("/given"), "/given");
  // A first dictionary named by the user is used alone.
  EXPECT_EQ(ChooseSecondMeCabDictionaryDir("", "/first"), "");
  setenv("KANASOE_MECAB_SECOND_DICDIR", "/from/env", 1);
  EXPECT_EQ(ChooseSecondMeCabDictionaryDir(), "/from/env");
  setenv("KANASOE_MECAB_SECOND_DICDIR", "", 1);  // set but empty: none
  EXPECT_EQ(ChooseSecondMeCabDictionaryDir(), "");
  unsetenv("KANASOE_MECAB_SECOND_DICDIR");
}

}  // namespace
}  // namespace kanasoe
