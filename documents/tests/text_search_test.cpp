/*
 * Checks the search functions against literal texts and expected offsets. A table of rows feeds
 * one parameterised test that calls FindText, and plain tests cover finding all matches, replacing
 * them and checking a single candidate. Small builders supply the options, so a row names just the
 * setting it changes.
 */
#include "documents/text_search.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

struct FindCase {
  const char* name;
  std::u16string text, needle;
  std::size_t from;
  SearchOptions options;
  std::optional<TextMatch> expected;
};

// Members left out of the braces keep their defaults, so Back() still compares case and width
// exactly.
SearchOptions Back(bool wrap = true) { return {.Backward = true, .Wrap = wrap}; }
SearchOptions NoWrap() { return {.Wrap = false}; }
SearchOptions AnyCase() { return {.MatchCase = false}; }
SearchOptions AnyWidth() { return {.MatchWidth = false}; }

class FindTextTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextTable, FindsWhereExpected) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindText(c.text, c.needle, c.from, c.options), c.expected) << c.name;
}

// Backwards, `from` bounds the end of a match: with from 5 in "abcabc" the latest allowed start is
// 5 - 3 = 2, so the match at 0 is expected, not the one at 3. In the surrogate row, from 1 lies
// inside the first pair, so the next match starts at unit 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTable,
    ::testing::Values(
        FindCase{"forward from the start", u"漢字を書く漢字", u"漢字", 0, {}, TextMatch{0, 2}},
        FindCase{"forward past the first", u"漢字を書く漢字", u"漢字", 1, {}, TextMatch{5, 2}},
        FindCase{"forward wraps round", u"漢字を書く漢字", u"書く", 4, {}, TextMatch{3, 2}},
        FindCase{"forward without wrap stops", u"漢字を書く漢字", u"書く", 4, NoWrap(), std::nullopt},
        FindCase{"from the very end wraps", u"abcabc", u"abc", 6, {}, TextMatch{0, 3}},
        FindCase{"backward: the last ending by from", u"abcabc", u"abc", 5, Back(), TextMatch{0, 3}},
        FindCase{"backward from the end", u"abcabc", u"abc", 6, Back(), TextMatch{3, 3}},
        FindCase{"backward wraps to the end", u"abcabc", u"abc", 2, Back(), TextMatch{3, 3}},
        FindCase{"backward without wrap stops", u"abcabc", u"abc", 2, Back(false), std::nullopt},
        FindCase{"case kept by default", u"Abc", u"abc", 0, {}, std::nullopt},
        FindCase{"case ignored", u"xAbC", u"abc", 0, AnyCase(), TextMatch{1, 3}},
        FindCase{"full-width letters fold their case", u"ＡＢ", u"ａｂ", 0, AnyCase(), TextMatch{0, 2}},
        FindCase{"width kept by default", u"ＡＢＣ", u"ABC", 0, {}, std::nullopt},
        FindCase{"full-width Latin as ASCII", u"１２３ＡＢＣ", u"3AB", 0, AnyWidth(), TextMatch{2, 3}},
        FindCase{"half-width katakana as full", u"ｶﾀｶﾅ", u"カタカナ", 0, AnyWidth(), TextMatch{0, 4}},
        FindCase{"ideographic space as a space", u"a　b", u"a b", 0, AnyWidth(), TextMatch{0, 3}},
        FindCase{"width ignored keeps case", u"ＡＢ", u"ab", 0, AnyWidth(), std::nullopt},
        FindCase{"across a line break", u"一行\n二行", u"行\n二", 0, {}, TextMatch{1, 3}},
        FindCase{"empty needle finds nothing", u"abc", u"", 0, {}, std::nullopt},
        FindCase{"needle longer than the text", u"ab", u"abc", 0, {}, std::nullopt},
        FindCase{"surrogate pairs match whole", u"𠮷野家の𠮷", u"𠮷", 1, {}, TextMatch{5, 2}}),
    [](const auto& info) {
      // GoogleTest needs unique names without spaces, so two rows must still differ once such
      // characters become underscores.
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(TextSearch, FindsEveryMatchWithoutOverlap) {
  // After the match at 2 the search resumes at 4, past the last possible start 5 - 2 = 3, so the
  // fifth letter stays unmatched.
  const std::vector<TextMatch> expected = {{0, 2}, {2, 2}};
  EXPECT_EQ(FindAllMatches(u"aaaaa", u"aa", {}), expected);
  EXPECT_TRUE(FindAllMatches(u"abc", u"", {}).empty());
}

TEST(TextSearch, ReplacesAllAndCounts) {
  const Replaced r = ReplaceAllMatches(u"ａｂ ab Ab", u"ab", u"漢字", {.MatchWidth = false});
  // Ignoring width alone leaves case significant, so "Ab" stays.
  EXPECT_EQ(r.Text, u"漢字 漢字 Ab");
  EXPECT_EQ(r.Count, 2u);
  const Replaced none = ReplaceAllMatches(u"abc", u"x", u"y", {});
  EXPECT_EQ(none.Text, u"abc");
  EXPECT_EQ(none.Count, 0u);
  // A replacement that holds the needle is not searched again.
  EXPECT_EQ(ReplaceAllMatches(u"aa", u"a", u"aa", {}).Text, u"aaaa");
}

TEST(TextSearch, TellsWhetherASelectionIsAMatch) {
  EXPECT_TRUE(IsMatch(u"ABC", u"abc", AnyCase()));
  EXPECT_FALSE(IsMatch(u"ABC", u"abc", {}));
  // A matching prefix is not enough; the lengths must agree.
  EXPECT_FALSE(IsMatch(u"abcd", u"abc", {}));
  EXPECT_FALSE(IsMatch(u"", u"", {}));
}

}  // namespace
}  // namespace kanasoe
