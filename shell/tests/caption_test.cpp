/*
 * Checks how a path is shortened to a width by replacing folders with dots, and how the window
 * caption applies this after taking off its prefix and a margin. The measuring function is passed
 * in, so one unit per character makes each expected width countable by hand.
 */
#include "shell/caption.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

// One pixel per character keeps the widths readable.
int Chars(const QString& s) { return int(s.size()); }

TEST(MinimizeName, CutsLeadingFoldersAndKeepsTheName) {
  const QString path = QStringLiteral("/home/user/docs/novel.txt");  // 25 wide
  struct Case {
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {25, "/home/user/docs/novel.txt"},
      {24, "/.../user/docs/novel.txt"},
      {19, "/.../docs/novel.txt"},
      {14, "/.../novel.txt"},
      {13, ".../novel.txt"},
      {12, "novel.txt"},
      {3, "novel.txt"},  // the name itself is never cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(MinimizeName(path, c.width, Chars), QString::fromUtf8(c.expected));
  }
}

TEST(MinimizeName, DriveAndBackslashPaths) {
  const QString path = QStringLiteral("C:\\文書\\作品\\猫.txt");
  EXPECT_EQ(MinimizeName(path, 14, Chars, '\\'), path);
  // Keeping 作品 would need 3 + 4 + 3 + 5 = 15, more than the full 14, so both folders go and 12
  // remain.
  EXPECT_EQ(MinimizeName(path, 13, Chars, '\\'), QStringLiteral("C:\\...\\猫.txt"));
  EXPECT_EQ(MinimizeName(path, 11, Chars, '\\'), QStringLiteral("...\\猫.txt"));
  EXPECT_EQ(MinimizeName(path, 8, Chars, '\\'), QStringLiteral("猫.txt"));
}

TEST(FileCaption, LeavesRoomForThePrefixAndFiftyPixels) {
  // "かなそえ-" is 5 wide: 80 − 5 − 50 = 25 for the path.
  EXPECT_EQ(FileCaption(QStringLiteral("/home/user/docs/novel.txt"), 80, Chars),
            QStringLiteral("かなそえ-/home/user/docs/novel.txt"));
  // 74 − 5 − 50 = 19, exactly the width of the shortened path, so a limit that is just met still
  // fits.
  EXPECT_EQ(FileCaption(QStringLiteral("/home/user/docs/novel.txt"), 74, Chars),
            QStringLiteral("かなそえ-/.../docs/novel.txt"));
}

}  // namespace
}  // namespace kanasoe
