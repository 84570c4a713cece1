/*
 * Checks the steps that bring dictionary readings to plain hiragana and drop those that cannot be
 * used. Separators are taken out and katakana converted, iteration marks get the reading of the
 * characters they repeat, and candidates that are still not kana, or leave the kanji nothing, are
 * removed. All but the plain check change their argument in place, so each case starts from a
 * fresh copy. Results are mostly compared as UTF-8, which keeps failure messages readable.
 */
#include "readings/kana_readings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf.h"

namespace kanasoe {
namespace {

TEST(IsKanaReading, HiraganaAndTheLongVowelMarkOnly) {
  const struct {
    std::u16string_view reading;
    bool kana;
  } cases[] = {{u"かんじ", true},  {u"らーめん", true}, {u"", false},     {u"ばか々々", false},
               {u"カンジ", false}, {u"だらい・らま", false}, {u"ゝ", false}, {u"か ん", false},
               {u"漢", false},    {u"?", false}};
  for (const auto& c : cases) EXPECT_EQ(IsKanaReading(c.reading), c.kana) << Utf16ToUtf8(c.reading);
}

TEST(CleanSourceReading, TakesOutSeparatorsAndTurnsKatakanaIntoHiragana) {
  const struct {
    std::u16string_view given, cleaned;
  } cases[] = {{u"だらい・らま", u"だらいらま"}, {u"ワン・アール", u"わんあーる"},
               {u"ひと　こと", u"ひとこと"},   {u"a b", u"ab"},
               {u"ばか々々", u"ばか々々"},     {u"・", u""}};
  for (const auto& c : cases) {
    std::u16string reading(c.given);
    // Cleaning does not promise a usable reading: 々 stays, and a lone separator leaves an empty
    // string. IsKanaReading turns down both.
    CleanSourceReading(reading);
    EXPECT_EQ(Utf16ToUtf8(reading), Utf16ToUtf8(c.cleaned));
  }
}

// Words as an analysis gives them: surface and reading ("々" for a mark
// IPADIC reads as itself, empty where UniDic gives none).
std::vector<Morpheme> Words(const std::vector<std::pair<std::u16string_view, std::u16string_view>>& words) {
  std::vector<Morpheme> out;
  for (const auto& [surface, reading] : words) out.push_back({surface, std::u16string(reading)});
  return out;
}

std::string Readings(const std::vector<Morpheme>& words) {
  std::u16string out;
  // The bar closes every word, so a word with an empty reading still shows: "てきてき||" is two words,
  // the second without a reading.
  for (const Morpheme& w : words) out += std::u16string(w.Reading) + u"|";
  return Utf16ToUtf8(out);
}

TEST(RepeatIterationMarks, RepeatTheCharactersBeforeThem) {
  const struct {
    const char* what;
    std::vector<std::pair<std::u16string_view, std::u16string_view>> words;
    std::u16string_view readings;
  } cases[] = {
      {"one mark after one kanji", {{u"神", u"かみ"}, {u"々", u"々"}}, u"かみ|かみ|"},
      {"two marks after a word of two kanji",
       {{u"莫迦", u"ばか"}, {u"々", u"々"}, {u"々", u"々"}}, u"ばか|ば|か|"},
      {"two marks after two words of one kanji",
       {{u"一", u"いち"}, {u"滴", u"てき"}, {u"々", u""}, {u"々", u""}}, u"いち|てき|いち|てき|"},
      {"two marks as one word", {{u"自由", u"じゆう"}, {u"々々", u"々々"}}, u"じゆう|じゆう|"},
      {"one mark after a word that splits", {{u"真っ赤", u"まっか"}, {u"々", u"々"}},
       u"まっか|か|"},
      {"one mark after a word that does not split", {{u"万寿山", u"まんじゅやま"}, {u"々", u"々"}},
       u"まんじゅやま|々|"},
      {"two marks after one kanji", {{u"は", u"は"}, {u"木", u"き"}, {u"々", u"々"}, {u"々", u"々"}},
       u"は|き|々|々|"},
      {"a mark at the start", {{u"々", u"々"}}, u"々|"},
      {"a mark after a word with its own mark", {{u"滴々", u"てきてき"}, {u"々", u""}},
       u"てきてき||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Morpheme> words = Words(c.words);
    // As many marks repeat as many characters before them, across words if need be: 一滴々々 gives いち
    // and てき again. A word of several kanji must have its reading split first, ばか into ば and か.
    // Where that fails, the mark keeps the reading it came with, be it 々 or nothing.
    RepeatIterationMarks(words);
    EXPECT_EQ(Readings(words), Utf16ToUtf8(c.readings));
  }
}

TEST(RepeatIterationMarks, ReadsTheRepeatedKanjiAloneWhereItsWordDoesNotSplit) {
  std::vector<Morpheme> words = Words({{u"万寿山", u"まんじゅやま"}, {u"々", u"々"}});
  std::u16string asked;
  // The fallback is asked for the repeated kanji only, 山 and not 万寿山, and returns true once it has
  // set the reading. Without it the same words keep their 々, as in the cases above.
  RepeatIterationMarks(words, [&](std::u16string_view kanji, std::u16string& reading) {
    asked = kanji;
    reading = u"やま";
    return true;
  });
  EXPECT_EQ(Utf16ToUtf8(asked), "山");
  EXPECT_EQ(Readings(words), "まんじゅやま|やま|");
}

TEST(DropCandidatesNotKana, KeepsKanaReadingsThatLeaveSomethingForTheKanji) {
  std::vector<ReadingCandidate> candidates(4);
  candidates[0].Reading = u"ばか々々";
  candidates[1].Reading = candidates[1].FullReading = u"めぎわ";  // the trailing text's alone
  candidates[2].Reading = u"さ";
  candidates[2].FullReading = u"さめぎわ";
  candidates[3].Reading = u"";
  // The trailing text is needed to see that めぎわ leaves no kana for the kanji, whereas さめぎわ leaves
  // さ. The list shrinks in place, so the survivor moves from index 2 to 0.
  DropCandidatesNotKana(candidates, u"めぎわ");
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(Utf16ToUtf8(candidates[0].Reading), "さ");
}

}  // namespace
}  // namespace kanasoe
