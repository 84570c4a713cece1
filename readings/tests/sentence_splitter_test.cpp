/*
 * Checks how text is cut for reading, at sentence ends and, past a cap, inside a sentence.
 * SentenceEnd and PieceEnd both return an absolute offset, which the tests feed back as the next
 * begin, so the pieces follow each other without gap or overlap.
 */
#include "readings/sentence_splitter.h"

#include <gtest/gtest.h>

#include <string>

namespace kanasoe {
namespace {

// The loop ends only if each call moves past begin, which the EXPECT_GT checks.
std::vector<std::u16string> Sentences(std::u16string_view text, size_t cap) {
  std::vector<std::u16string> out;
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = SentenceEnd(text, begin, cap);
    EXPECT_GT(end, begin);
    out.emplace_back(text.substr(begin, end - begin));
    begin = end;
  }
  return out;
}

// The cap counts UTF-16 units: in the last case a cap of 2 from "a" would split the first
// surrogate pair, so "a" stands alone.
TEST(SentenceEnd, CutsAfterSentenceEndsAndBreaks) {
  struct Case {
    std::u16string text;
    size_t cap;
    std::vector<std::u16string> pieces;
  } cases[] = {
      {u"晴れた。雨だ！本当？", 100, {u"晴れた。", u"雨だ！", u"本当？"}},
      {u"「行く。」と言った。", 100, {u"「行く。」", u"と言った。"}},
      {u"一行\x2028二行", 100, {u"一行\x2028", u"二行"}},
      {u"終わりなし", 100, {u"終わりなし"}},
      {u"あいう、えおか", 5, {u"あいう、", u"えおか"}},   // too long: after the comma
      {u"かな漢字漢字", 5, {u"かな", u"漢字漢字"}},       // never inside a kanji run
      {u"漢字漢字漢字", 4, {u"漢字漢字", u"漢字"}},       // a run longer than the cap
      {u"a\xD842\xDFB7\xD842\xDFB7", 2, {u"a", u"\xD842\xDFB7", u"\xD842\xDFB7"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Sentences(c.text, c.cap), c.pieces);
}

TEST(PieceEnd, PacksWholeSentencesUpToTheCap) {
  const std::u16string text = u"一つ。二つ。三つ。四つ。";
  EXPECT_EQ(PieceEnd(text, 0, 100), text.size());  // a short line is one piece
  EXPECT_EQ(PieceEnd(text, 0, 7), 6u);              // 一つ。二つ。
  EXPECT_EQ(PieceEnd(text, 6, 7), 12u);
  EXPECT_EQ(PieceEnd(text, 0, 2), 2u);              // a sentence longer than the cap is cut
}

// The starts within the first copy must not depend on the copy after it. The line is 2000 times 8
// units, long enough for real cuts to be compared.
TEST(PieceEnd, ASentenceReadsTheSameWhateverFollows) {
  std::u16string line;
  for (int i = 0; i < 2000; ++i) line += u"吾輩は猫である。";
  std::vector<size_t> cuts;
  for (size_t b = 0; b < line.size(); b = PieceEnd(line, b)) cuts.push_back(b);
  std::u16string longer = line + line;
  std::vector<size_t> longerCuts;
  for (size_t b = 0; b < line.size(); b = PieceEnd(longer, b)) longerCuts.push_back(b);
  EXPECT_EQ(cuts, longerCuts);
  EXPECT_GT(cuts.size(), 2u);
  for (size_t i = 1; i < cuts.size(); ++i) EXPECT_LE(cuts[i] - cuts[i - 1], kMaxSentence);
}

}  // namespace
}  // namespace kanasoe
