/*
 * Checks how the reading of a word is shared out between its kanji and its kana. The helper turns
 * each piece into a "surface=reading" string, so that a test can compare a whole split with one
 * literal list, order included.
 */
#include "readings/reading_alignment.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

std::vector<std::u16string> Readings(std::u16string_view word, std::u16string_view reading) {
  std::vector<std::u16string> out;
  for (const auto& piece : AlignReading(word, reading)) {
    // Begin and End are offsets into the word with End exclusive, so equal offsets would be a
    // piece without characters.
    EXPECT_LT(piece.Begin, piece.End);
    out.push_back(std::u16string(word.substr(piece.Begin, piece.End - piece.Begin)) + u"=" +
                  piece.Reading);
  }
  return out;
}

TEST(AlignReading, SplitsAtKana) {
  using V = std::vector<std::u16string>;
  EXPECT_EQ(Readings(u"真っ赤", u"まっか"), (V{u"真=ま", u"っ=っ", u"赤=か"}));
  EXPECT_EQ(Readings(u"お父さん", u"おとうさん"), (V{u"お=お", u"父=とう", u"さ=さ", u"ん=ん"}));
  EXPECT_EQ(Readings(u"取り扱い", u"とりあつかい"),
            (V{u"取=と", u"り=り", u"扱=あつか", u"い=い"}));
  EXPECT_EQ(Readings(u"ヶ月", u"かげつ"), (V{u"ヶ=か", u"月=げつ"}));
  EXPECT_EQ(Readings(u"一ヵ所", u"いっかしょ"), (V{u"一=いっ", u"ヵ=か", u"所=しょ"}));
  EXPECT_EQ(Readings(u"東京タワー", u"とうきょうたわー"),
            (V{u"東京=とうきょう", u"タ=た", u"ワ=わ", u"ー=ー"}));
  EXPECT_EQ(Readings(u"漢字", u"かんじ"), (V{u"漢字=かんじ"}));
}

TEST(AlignReading, KeepsTheWordWholeWhenUnsure) {
  using V = std::vector<std::u16string>;
  // two ways: 貸=か し=し 貸=か, or no way at all
  EXPECT_EQ(Readings(u"貸し貸", u"かしかしか"), (V{u"貸し貸=かしかしか"}));
  // The final く has no counterpart in かけ, which ends in け, so the word stays one piece.
  EXPECT_EQ(Readings(u"書く", u"かけ"), (V{u"書く=かけ"}));
  EXPECT_EQ(Readings(u"く", u"く"), (V{u"く=く"}));
}

}  // namespace
}  // namespace kanasoe
