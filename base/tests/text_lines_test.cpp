/*
 * Checks splitting at each kind of line break, mixed ones included, and joining with the default
 * and a given break.
 */
#include "base/text_lines.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

// In "a\n\r\nb" the LF stands alone and CR LF is one break, hence one empty line.
TEST(SplitLines, BreaksAtCrLfCrAndLf) {
  struct Case {
    std::u16string text;
    Lines lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
      {u"\n\n", {u"", u""}},
      {u"a\n\r\nb", {u"a", u"", u"b"}},
      {u"a\r\rb", {u"a", u"", u"b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines);
}

TEST(JoinLines, EveryLineEndsWithTheBreak) {
  EXPECT_EQ(JoinLines({u"a", u"b"}), u"a\r\nb\r\n");
  EXPECT_EQ(JoinLines({}), u"");
  EXPECT_EQ(JoinLines({u"a"}, u"\n"), u"a\n");
}

}  // namespace
}  // namespace kanasoe
