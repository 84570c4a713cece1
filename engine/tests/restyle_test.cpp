/*
 * Checks that brackets and kanji marks can be replaced in text that is already annotated, without
 * reading it again. Each test runs AnnotateLines over a fake service, which fills the lines and
 * the AnnotationState in one pass, then hands both to RewriteBrackets or SwapMarks. Only places
 * the record knows may change, so text and record must come from the same pass.
 */
#include "engine/restyle.h"

#include <gtest/gtest.h>

#include "engine/tests/fake_reading_service.h"
#include "engine/tests/record_checks.h"

namespace kanasoe {
namespace {

struct Annotated {
  Lines lines;
  AnnotationState state;
};

Annotated Annotate(Lines lines, AnnotationSettings settings) {
  // A run is asked for together with the kana after it, hence 東京へ beside 東京. 未知 has no entry, so
  // its request fails and it is written as <?>.
  testing::FakeReadingService service(
      {{u"漢字", u"かんじ"}, {u"東京", u"とうきょう"}, {u"東京へ", u"とうきょうへ"}});
  Annotated a{std::move(lines), {}};
  AnnotateLines(a.lines, settings, service, a.state);
  return a;
}

TEST(RewriteBrackets, ChangesOnlyTheRecordedBrackets) {
  AnnotationSettings settings;
  settings.Dic = {{u"行った", u"行<い>った<x>"}};
  Annotated a = Annotate({u"漢字", u"未知", u"東京", u"行った"}, settings);
  ASSERT_EQ(a.lines, (Lines{u"漢字<かんじ>", u"未知<?>", u"東京<とうきょう>", u"行<い>った<x>"}));
  RewriteBrackets(a.state, a.lines, u"()");
  // <い> stands directly after 行 and changes, while <x> after kana keeps its angle brackets;
  // replacing every bracket in the line would fail here.
  EXPECT_EQ(a.lines, (Lines{u"漢字(かんじ)", u"未知(?)", u"東京(とうきょう)", u"行(い)った<x>"}));
  // The record's own copy includes the brackets and has to change with the line.
  EXPECT_EQ(a.state.Rubi(0, 0), u"(かんじ)");
  EXPECT_EQ(a.state.RubiPos(0, 0), 2);
}

TEST(SwapMarks, LeavesDictionaryAnnotationsAlone) {
  AnnotationSettings settings;
  settings.KanjiMark = u"★";
  settings.Dic = {{u"行った", u"行<い>った"}};
  Annotated a = Annotate({u"東京へ行った漢字"}, settings);
  ASSERT_EQ(a.lines[0], u"★東京<とうきょう>へ行<い>った★漢字<かんじ>");
  SwapMarks(a.state, a.lines, u'◆');
  // 行 had no mark and must not gain one: the swap replaces marks, it does not add them.
  EXPECT_EQ(a.lines[0], u"◆東京<とうきょう>へ行<い>った◆漢字<かんじ>");
}

// New brackets and a new mark written over annotated text, with marks
// before runs, dictionary forms without, readings kept from the text and
// one chosen after the pass: the text changes only at the brackets and the
// marks, and every place of the record still holds.
TEST(Restyle, EveryPlaceHoldsWithMarks) {
  struct Chosen {
    size_t line = 0, k = 0;
    std::u16string reading;  // empty: none chosen
  };
  struct Case {
    const char* name;
    std::u16string mark;
    Dictionary dic;
    Lines text;
    Chosen chosen;
    std::u16string brackets;
    // One unit, like each mark in the table, so a swap moves nothing behind it.
    char16_t newMark;
    Lines expected;
  } cases[] = {
      {"brackets and marks", u"★", {}, {u"漢字、東京"}, {}, u"()", u'◆',
       {u"◆漢字(かんじ)、◆東京(とうきょう)"}},
      {"a dictionary form between marked runs", u"★", {{u"へ行った", u"へ行<い>った"}},
       {u"東京へ行った漢字"}, {}, u"[]", u'●', {u"●東京[とうきょう]へ行[い]った●漢字[かんじ]"}},
      {"a reading kept with its mark", u"★", {}, {u"★学校<まなびや>と漢字"}, {}, u"{}", u'◆',
       {u"◆学校{まなびや}と◆漢字{かんじ}"}},
      {"failures", u"●", {}, {u"謎、漢字", u"鵺"}, {}, u"()", u'★',
       {u"★謎(?)、★漢字(かんじ)", u"★鵺(?)"}},
      {"after a longer reading was chosen", u"★", {}, {u"漢字、東京、漢字"},
       {0, 0, u"かんじい"}, u"()", u'◆', {u"◆漢字(かんじい)、◆東京(とうきょう)、◆漢字(かんじ)"}},
      {"after a shorter reading was chosen", u"◆", {}, {u"漢字", u"東京、漢字、東京"},
       {1, 0, u"と"}, u"[]", u'★', {u"★漢字[かんじ]", u"★東京[と]、★漢字[かんじ]、★東京[とうきょう]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // へ belongs to the dictionary word へ行った, so that case asks for 東京 alone.
    testing::FakeReadingService service({{u"漢字", u"かんじ"},
                                         {u"漢字、", u"かんじ、"},
                                         {u"東京", u"とうきょう"},
                                         {u"東京、", u"とうきょう、"}});
    AnnotationSettings settings;
    settings.KanjiMark = c.mark;
    settings.Dic = c.dic;
    AnnotationState state;
    Lines lines = c.text;
    AnnotateLines(lines, settings, service, state);
    // The record check reads both texts from the state, so they are filled in here.
    state.BeforeRubiSL = c.text;
    state.AfterRubiSL = lines;
    if (!c.chosen.reading.empty()) {
      ASSERT_TRUE(state.ChooseReading(c.chosen.line, c.chosen.k, c.chosen.reading));
    }
    // Taken after the choice, which itself moves later runs: かんじい for かんじ shifts the next 東京 from
    // 10 to 11. Restyling must move nothing further.
    const AnnotationState before = state;

    RewriteBrackets(state, state.AfterRubiSL, c.brackets);
    SwapMarks(state, state.AfterRubiSL, c.newMark);
    EXPECT_EQ(state.AfterRubiSL, c.expected);
    testing::ExpectRecordDescribesText(state, std::u16string(1, c.newMark));
    for (size_t i = 0; i < state.LineCount(); ++i) {
      ASSERT_EQ(state.Runs(i).size(), before.Runs(i).size());
      for (size_t k = 0; k < state.Runs(i).size(); ++k) {
        const RunRecord& now = state.Runs(i)[k];
        const RunRecord& then = before.Runs(i)[k];
        EXPECT_EQ(now.RubiPos, then.RubiPos);
        EXPECT_EQ(now.BasePos, then.BasePos);
        EXPECT_EQ(now.KanjiMarkPos, then.KanjiMarkPos);
        EXPECT_EQ(now.Reading(), then.Reading());
        EXPECT_EQ(now.Rubi.front(), c.brackets[0]);
        EXPECT_EQ(now.Rubi.back(), c.brackets[1]);
      }
    }
  }
}

}  // namespace
}  // namespace kanasoe
