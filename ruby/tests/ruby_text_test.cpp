#include "ruby/ruby_text.h"

#include <gtest/gtest.h>

#include "engine/tests/record_arrays.h"
#include "ruby/tests/ruby_notation.h"

namespace kanasoe::ruby {
namespace {

using testing::Notation;
using testing::Show;

struct BracketCase {
  std::u16string line;
  std::u16string brackets;
  std::u16string expected;  // in 【base|reading】 notation
  std::u16string mark = u"";
};

TEST(LineFromBrackets, ReadsKanjiRunsWithBracketedReadings) {
  const BracketCase cases[] = {
      {u"漢字<かんじ>を書<か>く", u"<>", u"【漢字|かんじ】を【書|か】く"},
      {u"日本<にほん>", u"<>", u"【日本|にほん】"},                    // the whole line
      {u"それを見た東京<とうきょう>", u"<>", u"それを見た【東京|とうきょう】"},  // at the end
      {u"漢字<かんじ>漢字<かんじ>", u"<>", u"【漢字|かんじ】【漢字|かんじ】"},   // two in a row
      {u"漢字<?>漢字<かんじ>", u"<>", u"漢字【漢字|かんじ】"},  // after a kanji left plain
      {u"学校で漢字<かんじ>を", u"<>", u"学校で【漢字|かんじ】を"},  // a run without reading
      {u"謎<?>の字", u"<>", u"謎の字"},                               // failure mark dropped
      {u"★漢字<かんじ>と★本<ほん>", u"<>", u"【漢字|かんじ】と【本|ほん】", u"★"},
      {u"●本<ほん>と◆木<き>", u"<>", u"【本|ほん】と◆【木|き】", u"●"},  // only the mark in use
      {u"◆木<き>", u"<>", u"【木|き】", u"◆"},
      {u"★印<?>", u"<>", u"印", u"★"},        // the mark of a failed run goes too
      {u"★だけと★星", u"<>", u"★だけと★星", u"★"},  // marks before no annotation stay
      {u"★漢字<かんじ>", u"<>", u"★【漢字|かんじ】"},  // typed by hand: no mark in use
      {u"行<い>った", u"<>", u"【行|い】った"},  // a dictionary form
      {u"a<b & \"c\" 漢<かん>", u"<>", u"a<b & \"c\" 【漢|かん】"},
      {u"\xD842\xDFB7野<よしの>家<や>", u"<>", u"【\xD842\xDFB7野|よしの】【家|や】"},  // 𠮷
      {u"", u"<>", u""},
      {u"漢字(かんじ)", u"()", u"【漢字|かんじ】"},
      {u"漢字[かんじ]と{}", u"[]", u"【漢字|かんじ】と{}"},
      {u"漢字{かんじ}", u"{}", u"【漢字|かんじ】"},
      {u"漢字(かんじ)", u"<>", u"漢字(かんじ)"},  // another style's brackets are text
      {u"東京(日本)", u"()", u"東京(日本)"},      // kanji are no reading
      {u"漢字<かんじ", u"<>", u"漢字<かんじ"},    // never closed
      {u"漢字<>", u"<>", u"漢字<>"},              // empty
      {u"漢字<か<ん>", u"<>", u"漢字<か<ん>"},    // an opening bracket inside
      {u"漢<字<か>", u"<>", u"漢<【字|か】"},
      {u"漢字<か\u2028ん>", u"<>", u"漢字<か\u2028ん>"},
      {u"かな<かな>", u"<>", u"かな<かな>"},      // no kanji before it
      {u"二〇二四年<ねん>", u"<>", u"二〇【二四年|ねん】"},  // 〇 is no kanji to the pass
  };
  for (const auto& c : cases) {
    const RubyLine line = LineFromBrackets(c.line, c.brackets, c.mark);
    EXPECT_EQ(line, Notation(c.expected)) << Utf16ToUtf8(c.line) << " gave " << Show(line);
  }
}

struct StateCase {
  std::u16string line;
  std::vector<std::u16string> rubi;
  std::vector<int> rubiPos;
  std::vector<int> markPos;
  std::u16string expected;
};

TEST(LineFromAnnotations, SetsEachRecordedReadingOverItsRun) {
  const StateCase cases[] = {
      {u"漢字<かんじ>を書<か>く", {u"<かんじ>", u"<か>"}, {2, 9}, {-1, -1},
       u"【漢字|かんじ】を【書|か】く"},
      {u"漢字<かんじ>漢字<かんじ>", {u"<かんじ>", u"<かんじ>"}, {2, 9}, {-1, -1},
       u"【漢字|かんじ】【漢字|かんじ】"},
      {u"漢字<?>漢字<かんじ>", {u"<?>", u"<かんじ>"}, {2, 7}, {-1, -1}, u"漢字【漢字|かんじ】"},
      {u"★漢字<かんじ>と★本<ほん>", {u"<かんじ>", u"<ほん>"}, {3, 11}, {0, 9},
       u"【漢字|かんじ】と【本|ほん】"},
      {u"★謎<?>", {u"<?>"}, {2}, {0}, u"謎"},
      // A dictionary form: no mark, the base is the kanji before the bracket.
      {u"★行<い>った", {u"<い>"}, {2}, {-1}, u"★【行|い】った"},
      {u"\xD842\xDFB7<?>と\xD842\xDFB7野<よしの>", {u"<?>", u"<よしの>"}, {2, 9}, {-1, -1},
       u"\xD842\xDFB7と【\xD842\xDFB7野|よしの】"},
      {u"a&<b> 漢(かん)", {u"(かん)"}, {7}, {-1}, u"a&<b> 【漢|かん】"},
      {u"", {}, {}, {}, u""},
      // Left as text: not where recorded, or nothing before it to set it over.
      {u"漢字<かんじ>", {u"<かんじ>"}, {3}, {-1}, u"漢字<かんじ>"},
      {u"漢字", {u"<かんじ>"}, {2}, {-1}, u"漢字"},
      {u"かな<かな>", {u"<かな>"}, {2}, {-1}, u"かな<かな>"},
  };
  for (const auto& c : cases) {
    const AnnotationState state = kanasoe::testing::StateOf({c.rubi}, {c.rubiPos}, {c.markPos});
    const RubyLine line = LineFromAnnotations(c.line, state.Runs(0));
    EXPECT_EQ(line, Notation(c.expected)) << Utf16ToUtf8(c.line) << " gave " << Show(line);
  }
}

TEST(FromAnnotationState, TakesEveryLineAndCountsRuby) {
  const Lines lines = {u"漢字<かんじ>", u"", u"字<じ>と字<?>"};
  const AnnotationState state = kanasoe::testing::StateOf(
      {{u"<かんじ>"}, {}, {u"<じ>", u"<?>"}}, {{2}, {}, {1, 6}}, {{-1}, {}, {-1, -1}});
  const RubyText text = FromAnnotationState(lines, state);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0], Notation(u"【漢字|かんじ】"));
  EXPECT_TRUE(text[1].empty());
  EXPECT_EQ(text[2], Notation(u"【字|じ】と字"));
  EXPECT_EQ(RubyCount(text), 2u);
  // A state shorter than the text (no pass yet) leaves the rest plain.
  EXPECT_EQ(FromAnnotationState({u"漢字<かんじ>"}, AnnotationState{})[0], Notation(u"漢字<かんじ>"));
}

}  // namespace
}  // namespace kanasoe::ruby
