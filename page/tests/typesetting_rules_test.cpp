/*
 * Checks the character table and the range tests of the typesetting rules by sampling characters
 * on both sides of each distinction.
 */
#include "page/typesetting_rules.h"

#include <gtest/gtest.h>

namespace kanasoe::page {
namespace {

TEST(TypesettingRules, LineStartAndEnd) {
  // Looping over a u32string rather than the literal leaves out the terminating zero, which would
  // be tested as a character.
  for (char32_t c : std::u32string(U"、。，．）」』】ーぁぃぅぇぉっゃゅょァッ…‥！？"))
    EXPECT_TRUE(NotAtLineStart(c)) << int(c);
  for (char32_t c : std::u32string(U"（「『【〔《")) EXPECT_TRUE(NotAtLineEnd(c)) << int(c);
  // Opening brackets may begin a line and closing marks may end one: the two prohibitions are
  // separate.
  for (char32_t c : std::u32string(U"あ漢「（A")) EXPECT_FALSE(NotAtLineStart(c)) << int(c);
  for (char32_t c : std::u32string(U"あ漢」）。")) EXPECT_FALSE(NotAtLineEnd(c)) << int(c);
}

TEST(TypesettingRules, VerticalForms) {
  const std::pair<char32_t, char32_t> forms[] = {
      {U'、', U'\uFE11'}, {U'。', U'\uFE12'}, {U'「', U'\uFE41'}, {U'」', U'\uFE42'},
      {U'（', U'\uFE35'}, {U'）', U'\uFE36'}, {U'『', U'\uFE43'}, {U'【', U'\uFE3B'},
      {U'…', U'\uFE19'}, {U'―', U'\uFE31'}};
  for (auto [c, form] : forms) {
    EXPECT_EQ(RuleFor(c).Vertical, VerticalHandling::Form) << int(c);
    EXPECT_EQ(RuleFor(c).VerticalForm, form) << int(c);
  }
  EXPECT_EQ(RuleFor(U'ー').Vertical, VerticalHandling::Rotate);
  EXPECT_EQ(RuleFor(U'～').Vertical, VerticalHandling::Rotate);
  EXPECT_EQ(RuleFor(U'ゃ').Vertical, VerticalHandling::Shift);
  EXPECT_EQ(RuleFor(U'漢').Vertical, VerticalHandling::Upright);
}

TEST(TypesettingRules, Classes) {
  EXPECT_TRUE(IsKana(U'あ'));
  EXPECT_TRUE(IsKana(U'ン'));
  EXPECT_TRUE(IsKana(U'ｱ'));
  EXPECT_FALSE(IsKana(U'漢'));
  EXPECT_FALSE(IsKana(U'、'));
  EXPECT_TRUE(IsTurnedInVertical(U'A'));
  EXPECT_TRUE(IsTurnedInVertical(U'7'));
  // Full-width letters stand upright in a column although they are Latin; only their ordinary
  // forms are turned.
  EXPECT_FALSE(IsTurnedInVertical(U'Ａ'));
  EXPECT_FALSE(IsTurnedInVertical(U'あ'));
}

}  // namespace
}  // namespace kanasoe::page
