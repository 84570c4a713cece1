/*
 * Pins down which dictionary entries are found in a line and which are refused. A matcher is built
 * from pairs of base and form, then asked for the matches in a text. The check on a form's
 * brackets is tested alone and again through the matcher, where failing it takes the entry out of
 * the search.
 */
#include "engine/dictionary_matcher.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

TEST(DictionaryMatcher, FindsWordsInDictionaryOrderWithoutOverlaps) {
  struct Case {
    Dictionary dic;
    std::u16string line;
    // Each match holds the position, the length in UTF-16 units and the entry's index. Earlier
    // entries claim text first: with 京 listed before 東京, the line 東京京 gives 京 at 1 and 2, and 東京
    // at 0 is dropped because it overlaps. The result still runs by position.
    DictionaryMatches expected;
  } cases[] = {
      {{}, u"東京", {}},
      {{{u"東京", u""}}, u"", {}},
      {{{u"東京", u""}}, u"東京と東京", {{0, 2, 0}, {3, 2, 0}}},
      {{{u"東京", u""}, {u"京", u""}}, u"東京京", {{0, 2, 0}, {2, 1, 1}}},
      {{{u"京", u""}, {u"東京", u""}}, u"東京京", {{1, 1, 0}, {2, 1, 0}}},
      {{{u"aa", u""}}, u"aaaaa", {{0, 2, 0}, {2, 2, 0}}},
      {{{u"ab", u""}, {u"b", u""}, {u"abc", u""}}, u"abc", {{0, 2, 0}}},
      {{{u"abc", u""}, {u"ab", u""}}, u"ab abc", {{0, 2, 1}, {3, 3, 0}}},
      {{{u"Ab", u""}}, u"ab AB Ab", {{6, 2, 0}}},
      {{{u"x", u"first"}, {u"x", u"second"}}, u"x", {{0, 1, 0}}},
      {{{u"", u""}, {u"+", u""}}, u"1+1^", {{1, 1, 1}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const DictionaryMatcher matcher(cases[i].dic);
    EXPECT_EQ(matcher.FindMatches(cases[i].line), cases[i].expected) << "case " << i;
  }
}

TEST(DictionaryMatcher, EmptyDictionary) {
  EXPECT_TRUE(DictionaryMatcher(Dictionary{}).empty());
  EXPECT_TRUE(DictionaryMatcher(Dictionary{{u"", u"x"}}).empty());
  EXPECT_FALSE(DictionaryMatcher(Dictionary{{u"a", u"x"}}).empty());
}

TEST(HasPairedBrackets, EveryReadingOpensClosesAndHoldsSomething) {
  const std::pair<std::u16string, bool> kCases[] = {
      {u"", true},
      {u"おうち", true},
      {u"家<うち>", true},
      {u"へ行<い>った", true},
      {u"京<きょう>都<と>", true},
      {u"大阪<｜《》>", true},
      {u"京都<きょう", false},
      {u"奈良>なら<", false},
      {u"奈良>なら", false},
      {u"神戸<<こうべ>>", false},
      {u"家<う<ち>", false},
      {u"家<>", false},
      {u"家<うち>>", false},
  };
  for (const auto& [form, paired] : kCases)
    EXPECT_EQ(HasPairedBrackets(form), paired) << "case of " << form.size() << " units";
}

// An entry whose form would corrupt the text is never found, whatever its
// place; the entries around it keep their numbers.
TEST(DictionaryMatcher, EntriesWhoseBracketsDoNotPairUpMatchNothing) {
  const Dictionary dic = {{u"京都", u"京都<きょう"}, {u"奈良", u"奈良>なら<"}, {u"大阪", u"大阪<おおさか>"},
                          {u"京都", u"京都<きょうと>"}};
  // 京都 at 0 falls to entry 3, since entry 0 opens a bracket it never closes; 奈良 at 3 has no other
  // entry and stays unmatched.
  EXPECT_EQ(DictionaryMatcher(dic).FindMatches(u"京都と奈良と大阪"),
            (DictionaryMatches{{0, 2, 3}, {6, 2, 2}}));
  EXPECT_TRUE(DictionaryMatcher(Dictionary{{u"京都", u"京都<きょう"}}).empty());
}

}  // namespace
}  // namespace kanasoe
