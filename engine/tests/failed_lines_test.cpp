/*
 * Checks the search for lines that hold a ? between the current brackets, and the message listing
 * them. Searching one joined text must agree with searching its separate lines.
 */
#include "engine/failed_lines.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

TEST(FailedLines, ListsEachLineOnceInOrder) {
  Lines lines(12, u"漢字<かんじ>");
  lines[2] = u"謎<?>";
  lines[6] = u"謎<?>と謎<?>";
  lines[11] = u"<?>";
  const auto failed = FindFailedLines(lines, u"<>");
  EXPECT_EQ(failed, (std::vector<int>{2, 6, 11}));
  // Indexes count from 0 and the message from 1, so 2, 6 and 11 print as 3, 7 and 12.
  EXPECT_EQ(FailedLinesText(failed), u"ルビを振れなかった行:\r\n3,7,12");
}

TEST(FailedLines, FollowsTheCurrentBrackets) {
  const Lines lines{u"謎(?)", u"謎<?>", u"?"};
  EXPECT_EQ(FindFailedLines(lines, u"()"), (std::vector<int>{0}));
  EXPECT_EQ(FindFailedLines(lines, u"<>"), (std::vector<int>{1}));
  EXPECT_TRUE(FindFailedLines(lines, u"[]").empty());
  EXPECT_EQ(FailedLinesText({}), u"ルビを振れなかった行:");
}

// The text form finds what the lines form finds, without splitting the text.
TEST(FailedLines, AWholeTextGivesTheSameLinesAsItsLines) {
  const Lines cases[] = {
      {},
      {u""},
      {u"謎<?>"},
      {u"", u"", u"謎<?>", u""},
      {u"謎<?>と謎<?>", u"漢字<かんじ>", u"<?", u">", u"謎<?>"},
      {u"<?><?><?>", u"<?>", u"", u"a<?>b", u"<?"},
  };
  for (const Lines& lines : cases) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? u"\n" : u"") + lines[i];
    EXPECT_EQ(FindFailedLinesInText(text, u"<>"), FindFailedLines(lines, u"<>")) << lines.size();
    // The brackets string needs both an opening and a closing unit; with one alone nothing is
    // found.
    EXPECT_TRUE(FindFailedLinesInText(text, u"<").empty());
  }
}

}  // namespace
}  // namespace kanasoe
