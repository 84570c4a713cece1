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
  EXPECT_EQ(FailedLinesText(failed), u"ルビを振れなかった行:\r\n3,7,12");
}

TEST(FailedLines, FollowsTheCurrentBrackets) {
  const Lines lines{u"謎(?)", u"謎<?>", u"?"};
  EXPECT_EQ(FindFailedLines(lines, u"()"), (std::vector<int>{0}));
  EXPECT_EQ(FindFailedLines(lines, u"<>"), (std::vector<int>{1}));
  EXPECT_TRUE(FindFailedLines(lines, u"[]").empty());
  EXPECT_EQ(FailedLinesText({}), u"ルビを振れなかった行:");
}

}  // namespace
}  // namespace kanasoe
