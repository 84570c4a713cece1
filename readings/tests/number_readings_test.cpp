#include "readings/number_readings.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

constexpr auto N = Morpheme::kNumeral;
constexpr auto C = Morpheme::kCounter;
constexpr auto O = Morpheme::kOther;
constexpr auto L = Morpheme::kCounterLike;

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
      // Only the Sino-Japanese reading shortens; a native one stays.
      {{{u"一", u"ひと", N}, {u"つ", u"つ", C}}, u"ひとつ"},
      {{{u"八", u"や", N}, {u"つ", u"つ", C}}, u"やつ"},
      // After 二, 五, 七, 九 a counter keeps its plain sound, whatever the dictionary picked.
      {{{u"二", u"に", N}, {u"分", u"ぷん", C}}, u"にふん"},
      {{{u"一", u"いち", N}, {u"二", u"に", N}, {u"歩", u"ぽ", C}}, u"いちにほ"},
      {{{u"一二", u"いちに", N}, {u"歩", u"ぽ", C}}, u"いちにほ"},
      // A noun that may count gets its plain sound back, but shortens nothing.
      {{{u"二", u"に", N}, {u"分間", u"ぷんかん", L}}, u"にふんかん"},
      {{{u"一", u"いち", N}, {u"畑", u"はた", L}}, u"いちはた"},
      {{{u"九", u"きゅう", N}, {u"本", u"ぽん", C}}, u"きゅうほん"},
      {{{u"五", u"ご", N}, {u"番", u"ばん", C}}, u"ごばん"},   // voiced: its own
      {{{u"四", u"よん", N}, {u"分", u"ぷん", C}}, u"よんぷん"},  // 四 is left as read
      {{{u"七", u"なな", N}, {u"頁", u"ぺーじ", C}}, u"ななぺーじ"},  // p of its own
      // A counter written in kana keeps its sound; the numeral still shortens.
      {{{u"一", u"いち", N}, {u"ヘクタール", u"へくたーる", C}}, u"いっへくたーる"},
      {{{u"十", u"じゅう", N}, {u"センチ", u"せんち", C}}, u"じゅっせんち"},
      // 百 shortens in whatever sound it took: 六百軒 ろっぴゃっけん.
      {{{u"六", u"ろく", N}, {u"百", u"ひゃく", N}, {u"軒", u"けん", C}}, u"ろっぴゃっけん"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.morphemes), c.reading);
}

}  // namespace
}  // namespace kanasoe
