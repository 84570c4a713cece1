/*
 * Checks the kanji tables of the school grades, and that a run's kanji count drops to 0 when its
 * kanji all belong to the chosen grade or lower.
 */
#include "engine/grade_kanji.h"

#include <gtest/gtest.h>

#include <set>

namespace kanasoe {
namespace {

TEST(GradeKanji, TablesHoldEachKanjiOnce) {
  const size_t sizes[] = {80, 160, 200, 200, 185, 181};
  std::set<char16_t> all;
  for (int grade = 1; grade <= kGradeCount; ++grade) {
    EXPECT_EQ(GradeKanji(grade).size(), sizes[grade - 1]) << grade;
    all.insert(GradeKanji(grade).begin(), GradeKanji(grade).end());
  }
  // The sizes add up to 1006, so a kanji repeated within or across grades would make the set
  // smaller.
  EXPECT_EQ(all.size(), 1006u);
  EXPECT_EQ(GradeKanji(1).substr(0, 6), u"一右雨円王音");
  EXPECT_EQ(GradeKanji(6).substr(177), u"律臨朗論");
  EXPECT_TRUE(GradeKanji(0).empty());
  EXPECT_TRUE(GradeKanji(7).empty());
}

TEST(ExceptLearnedKanji, Levels) {
  struct Case {
    std::u16string text;
    // One kanji beyond the level keeps the whole count: 論, from grade 6, stays 1 at level 5 and
    // becomes 0 at level 6.
    int kanjiCount, level, expected;
  } cases[] = {
      {u"一年生", 3, 1, 0}, {u"学校へ", 2, 1, 0},   {u"漢字を", 2, 1, 2},
      {u"漢字を", 2, 3, 0}, {u"日本語", 3, 6, 0},   {u"語彙", 2, 6, 2},
      {u"人々", 2, 6, 2},   {u"\xD842\xDFB7", 2, 6, 2}, {u"論", 1, 5, 1},
      {u"論", 1, 6, 0},
  };
  for (const auto& c : cases) {
    KanjiRun run{c.text, c.kanjiCount};
    ExceptLearnedKanji(run, c.level);
    EXPECT_EQ(run.KanjiCount, c.expected) << c.level;
  }
}

}  // namespace
}  // namespace kanasoe
