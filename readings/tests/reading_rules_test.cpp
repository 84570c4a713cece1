#include "readings/reading_rules.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

constexpr auto N = Morpheme::kNumeral;
constexpr auto C = Morpheme::kCounter;
constexpr auto O = Morpheme::kOther;

std::u16string Read(std::vector<Morpheme> morphemes) {
  ApplyReadingRules(morphemes);
  std::u16string reading;
  for (const auto& m : morphemes) reading += m.Reading + u"|";
  return reading;
}

TEST(ApplyReadingRules, GeneralRules) {
  struct Case {
    std::vector<Morpheme> morphemes;
    std::u16string reading;
  } cases[] = {
      // counters after digits sound as after kanji numerals
      {{{u"3", u"3", N}, {u"本", u"ほん", C}}, u"3|ぼん|"},
      {{{u"６", u"ろく", N}, {u"本", u"ほん", C}}, u"ろく|ぽん|"},
      {{{u"２", u"に", N}, {u"人", u"にん", C}}, u"に|り|"},
      {{{u"1", u"1", N}, {u"2", u"2", N}, {u"人", u"にん", C}}, u"1|2|にん|"},
      {{{u"1", u"1", N}, {u"0", u"0", N}, {u"日", u"にち", C}}, u"1|0|か|"},
      {{{u"20", u"20", N}, {u"日", u"にち", C}}, u"20|か|"},
      {{{u"21", u"21", N}, {u"日", u"にち", C}}, u"21|にち|"},
      {{{u"21", u"21", N}, {u"本", u"ほん", C}}, u"21|ぽん|"},
      {{{u"10", u"10", N}, {u"分", u"ふん", C}}, u"10|ぷん|"},
      // 々 repeats the single kanji before it
      {{{u"神", u"かみ", O}, {u"々", u"々", O}}, u"かみ|かみ|"},
      {{{u"時間", u"じかん", O}, {u"々", u"々", O}}, u"じかん|々|"},
      // 云う is いう
      {{{u"云っ", u"ゆっ", O}, {u"て", u"て", O}}, u"いっ|て|"},
      // 何 before a copula, で, の, な or a counter
      {{{u"何", u"なに", O}, {u"でも", u"でも", O}}, u"なん|でも|"},
      {{{u"何", u"なに", O}, {u"の", u"の", O}}, u"なん|の|"},
      {{{u"何", u"なに", O}, {u"だろう", u"だろう", O}}, u"なん|だろう|"},
      {{{u"何", u"なに", O}, {u"を", u"を", O}}, u"なに|を|"},
      {{{u"何", u"なに", O}, {u"か", u"か", O}}, u"なに|か|"},
      // この辺 is このへん; 辺り stays
      {{{u"この", u"この", O}, {u"辺", u"あたり", O}}, u"この|へん|"},
      {{{u"この", u"この", O}, {u"辺り", u"あたり", O}}, u"この|あたり|"},
      {{{u"川", u"かわ", O}, {u"辺", u"あたり", O}}, u"かわ|あたり|"},
      // 後 after a past form is あと
      {{{u"切っ", u"きっ", O}, {u"た", u"た", O}, {u"後", u"のち", O}}, u"きっ|た|あと|"},
      {{{u"その", u"その", O}, {u"後", u"のち", O}}, u"その|のち|"},
      // the dictionaries' habits
      {{{u"私", u"わたくし", O}}, u"わたし|"},
      {{{u"日本", u"にっぽん", O}}, u"にほん|"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.morphemes), c.reading);
}

}  // namespace
}  // namespace kanasoe
