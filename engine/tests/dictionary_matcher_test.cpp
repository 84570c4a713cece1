/*
 * Checks which dictionary words are found in a line: an earlier entry claims its places before a
 * later one, wherever they stand, and the matches come back sorted by position.
 */
#include "engine/dictionary_matcher.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

TEST(DictionaryMatcher, FindsWordsInDictionaryOrderWithoutOverlaps) {
  struct Case {
    Dictionary dic;
    std::u16string line;
    // Each match is {start, length, dictionary index}. In 東京京 with 京 listed before 東京, entry 0
    // takes units 1 and 2, so 東京 at 0 would overlap and is left out.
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
  // An entry with an empty word counts as no entry.
  EXPECT_TRUE(DictionaryMatcher(Dictionary{{u"", u"x"}}).empty());
  EXPECT_FALSE(DictionaryMatcher(Dictionary{{u"a", u"x"}}).empty());
}

}  // namespace
}  // namespace kanasoe
