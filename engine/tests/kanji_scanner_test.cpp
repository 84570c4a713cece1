#include "engine/kanji_scanner.h"

#include <gtest/gtest.h>

namespace kanasoe {
namespace {

TEST(IsKanjiAt, Ranges) {
  struct Case {
    char16_t c, next;
    bool kanji;
  } cases[] = {
      {u'漢', 0, true},     {0x4E00, 0, true},    {0x9FCF, 0, true},   {0x9FD0, 0, false},
      {0xF900, 0, true},    {0xFAFF, 0, true},    {0x3400, 0, true},   {0x4DBF, 0, true},
      {u'々', 0, true},     {u'〆', 0, false},    {u'〇', 0, false},   {u'ヶ', 0, false},
      {u'あ', 0, false},    {u'ア', 0, false},    {u'a', 0, false},    {0xDC00, 0, false},
      {0xD842, 0xDFB7, true},  // 𠮷
      {0xD842, 0, false},      // a high surrogate at the end of the text
      {0xD869, 0xDEDF, true},  {0xD869, 0xDEE0, false}, {0xD86A, 0xDC00, false},
      {0xD83D, 0xDE00, false},  // an emoji
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsKanjiAt(c.c, c.next), c.kanji) << std::hex << int(c.c) << " " << int(c.next);
}

TEST(FindKanjiRun, Pieces) {
  const std::u16string tenKanji(10, u'漢'), seventyKanji(70, u'字');
  struct Case {
    std::u16string text;
    int wordStart;  // the next dictionary word, or -1
    int position;
    std::u16string kanjiString;
    int kanjiCount;
  } cases[] = {
      {u"", -1, 0, u"", 0},
      {u"ひらがなだけ", -1, 0, u"", 0},
      {u"漢字", -1, 1, u"漢字", 2},
      {u"今日は晴れ。", -1, 1, u"今日は", 2},
      {u"晴れ。", -1, 1, u"晴れ。", 1},
      {u"これは漢字です", -1, 4, u"漢字です", 2},
      {u"人々", -1, 1, u"人々", 2},
      {u"〆切", -1, 2, u"切", 1},
      {u"三ヶ月", -1, 1, u"三ヶ月", 3},   // a counter ヶ between kanji stays in the run
      {u"霞ヵ関に", -1, 1, u"霞ヵ関に", 3},
      {u"三ヶ", -1, 1, u"三ヶ", 1},       // not before a kanji: trailing text
      {u"ヶ月", -1, 2, u"月", 1},
      {tenKanji + std::u16string(100, u'あ'), -1, 1, tenKanji + std::u16string(54, u'あ'), 10},
      {seventyKanji + u"です", -1, 1, seventyKanji + u"で", 70},
      {u"\xD842\xDFB7野は", -1, 1, u"\xD842\xDFB7野は", 3},
      {u"漢字+へ", -1, 1, u"漢字+へ", 2},  // "+" is text like any other
      // A dictionary word (two units long here) stops runs and trailing text.
      {u"へ行ったです", 0, 1, u"へ行", 0},
      {u"漢字へ行った", 2, 1, u"漢字", 2},
      {u"漢字をへ行った", 3, 1, u"漢字を", 2},
      {u"漢字東京", 2, 1, u"漢字", 2},
      {u"abcd", 2, 3, u"cd", 0},
      {u"ab", 5, 0, u"", 0},  // a word past the end is no word
  };
  for (const auto& c : cases) {
    KanjiRun run{u"stale", 9, true};
    const DictionaryMatch word{c.wordStart, 2, 0};
    EXPECT_EQ(FindKanjiRun(c.text, c.wordStart >= 0 ? &word : nullptr, run), c.position);
    EXPECT_EQ(run.KanjiString, c.kanjiString);
    EXPECT_EQ(run.KanjiCount, c.kanjiCount);
    EXPECT_EQ(run.IsDictionaryWord, c.position > 0 && c.kanjiCount == 0);
  }
}

}  // namespace
}  // namespace kanasoe
