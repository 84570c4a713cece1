/*
 * Checks how readings change when numerals and counters meet. Each case gives morphemes with their
 * separate readings and kinds, puts them through the two adjusting functions and compares the
 * joined result.
 */
#include "engine/number_readings.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

constexpr auto N = Morpheme::kNumeral;
constexpr auto C = Morpheme::kCounter;
constexpr auto O = Morpheme::kOther;

// Takes its own copy because both functions change readings in place. The number pass needs the
// whole sequence, as a change depends on the neighbours; the other works on one morpheme at a
// time.
std::u16string Read(std::vector<Morpheme> morphemes) {
  AdjustNumberReadings(morphemes);
  std::u16string reading;
  for (auto& m : morphemes) {
    PreferCommonReadings(m);
    reading += m.Reading;
  }
  return reading;
}

TEST(AdjustNumberReadings, SoundChanges) {
  struct Case {
    std::vector<Morpheme> morphemes;
    // Only the joined text is compared, so how ひとり is divided between 一 and 人 is left open.
    // Context matters: 二人 gives ふたり, but after 十 it stays ににん.
    std::u16string reading;
  } cases[] = {
      {{{u"一", u"いち", N}, {u"本", u"ほん", C}}, u"いっぽん"},
      {{{u"三", u"さん", N}, {u"本", u"ほん", C}}, u"さんぼん"},
      {{{u"三", u"さん", N}, {u"分", u"ふん", C}}, u"さんぷん"},
      {{{u"六", u"ろく", N}, {u"回", u"かい", C}}, u"ろっかい"},
      {{{u"十", u"じゅう", N}, {u"冊", u"さつ", C}}, u"じゅっさつ"},
      {{{u"一", u"いち", N}, {u"番", u"ばん", C}}, u"いちばん"},   // voiced: no change
      {{{u"一", u"いち", N}, {u"枚", u"まい", C}}, u"いちまい"},
      {{{u"八", u"はち", N}, {u"百", u"ひゃく", N}, {u"円", u"えん", C}}, u"はっぴゃくえん"},
      {{{u"何", u"なん", N}, {u"百", u"ひゃく", N}, {u"万", u"まん", N}}, u"なんびゃくまん"},
      {{{u"三", u"さん", N}, {u"千", u"せん", N}}, u"さんぜん"},
      {{{u"八", u"はち", N}, {u"千", u"せん", N}}, u"はっせん"},
      {{{u"一", u"いち", N}, {u"人", u"にん", C}}, u"ひとり"},
      {{{u"二", u"に", N}, {u"人", u"にん", C}, {u"連れ", u"づれ", O}}, u"ふたりづれ"},
      {{{u"十", u"じゅう", N}, {u"二", u"に", N}, {u"人", u"にん", C}}, u"じゅうににん"},
      {{{u"九", u"きゅう", N}, {u"日", u"にち", C}}, u"ここのか"},
      {{{u"一", u"いち", N}, {u"日", u"にち", C}}, u"いちにち"},
      {{{u"二", u"に", N}, {u"十", u"じゅう", N}, {u"日", u"にち", C}}, u"にじゅうにち"},
      {{{u"一", u"いち", N}, {u"本", u"ほん", O}}, u"いちほん"},   // not a counter
      {{{u"日本", u"にっぽん", O}, {u"人", u"じん", O}}, u"にほんじん"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.morphemes), c.reading);
}

}  // namespace
}  // namespace kanasoe
