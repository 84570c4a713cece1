// The record a pass leaves and the engine's changes to it after the pass:
// a reading chosen, doubt cleared, and where each reading came from.
#include "engine/annotation_state.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/tests/fake_reading_service.h"
#include "engine/tests/record_checks.h"

namespace kanasoe {
namespace {

using testing::ExpectRecordDescribesText;

// The readings do not matter here, only where they go.
testing::FakeReadingService Service() {
  // The keys are whole requests, with the text after the run where the tests need it. 東京 followed
  // by と has no entry, so it fails although 東京 alone is listed; a test below relies on that.
  return testing::FakeReadingService({
      {u"漢字", u"かんじ"},
      {u"漢字、", u"かんじ、"},
      {u"漢字と", u"かんじと"},
      {u"東京", u"とうきょう"},
      {u"東京、", u"とうきょう、"},
      {u"学校", u"がっこう"},
  });
}

// A pass over `text` as the document keeps it: before and after.
AnnotationState Annotated(const Lines& text, const AnnotationSettings& settings) {
  auto service = Service();
  AnnotationState state;
  Lines lines = text;
  AnnotateLines(lines, settings, service, state);
  // The pass rewrites its lines in place, so the text as read has to come from the untouched
  // argument. Both texts are set here because ChooseReading edits AfterRubiSL.
  state.BeforeRubiSL = text;
  state.AfterRubiSL = std::move(lines);
  return state;
}

// In the first row かんじ grows to かんじい, one unit more, so the mark, base and bracket of 東京 go from
// 9, 10 and 12 to 10, 11 and 13. Nothing before the chosen reading may move.
TEST(AnnotationState, ChoosingAReadingMovesWhatFollowsInItsLine) {
  struct Case {
    const char* name;
    std::u16string mark;
    Dictionary dic;
    Lines text;
    size_t line, k;
    std::u16string reading;
    Lines expected;
    // The count falls only when the chosen run itself stood as a failure. With 謎 and 鵺 both
    // unread, choosing for 鵺 takes it from 2 to 1; choosing for 漢字 beside an unread 謎 leaves it at
    // 1.
    int errorsBefore, errorsAfter;
  } cases[] = {
      {"longer, marks after it", u"★", {}, {u"漢字、東京、漢字"}, 0, 0, u"かんじい",
       {u"★漢字<かんじい>、★東京<とうきょう>、★漢字<かんじ>"}, 0, 0},
      {"shorter, marks after it", u"◆", {}, {u"漢字、東京、漢字"}, 0, 1, u"と",
       {u"◆漢字<かんじ>、◆東京<と>、◆漢字<かんじ>"}, 0, 0},
      {"the last run of the line", u"★", {}, {u"漢字、東京"}, 0, 1, u"ひがしきょう",
       {u"★漢字<かんじ>、★東京<ひがしきょう>"}, 0, 0},
      {"no mark", u"", {}, {u"漢字、東京、漢字"}, 0, 0, u"か",
       {u"漢字<か>、東京<とうきょう>、漢字<かんじ>"}, 0, 0},
      {"a run without reading gets one", u"★", {}, {u"謎、漢字"}, 0, 0, u"なぞ",
       {u"★謎<なぞ>、★漢字<かんじ>"}, 1, 0},
      {"one of two failures", u"", {}, {u"謎、漢字と鵺"}, 0, 2, u"ぬえ",
       {u"謎<?>、漢字<かんじ>と鵺<ぬえ>"}, 2, 1},
      {"a failure left alone", u"", {}, {u"謎、漢字"}, 0, 1, u"かんじ",
       {u"謎<?>、漢字<かんじ>"}, 1, 1},
      {"a dictionary form before a marked run", u"★", {{u"行った", u"行<い>った"}},
       {u"行った漢字"}, 0, 0, u"おこな", {u"行<おこな>った★漢字<かんじ>"}, 0, 0},
      {"a kept reading before a marked run", u"★", {}, {u"★学校<まなびや>と漢字"}, 0, 0,
       u"がく", {u"★学校<がく>と★漢字<かんじ>"}, 0, 0},
      {"only its own line moves", u"★", {}, {u"漢字、東京", u"漢字、東京"}, 1, 0, u"かんじじ",
       {u"★漢字<かんじ>、★東京<とうきょう>", u"★漢字<かんじじ>、★東京<とうきょう>"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnnotationSettings settings;
    settings.KanjiMark = c.mark;
    settings.Dic = c.dic;
    AnnotationState state = Annotated(c.text, settings);
    ASSERT_EQ(state.RubiErrCount(), c.errorsBefore);
    // ChooseReading changes the record in place, so the positions to compare with must be copied
    // first.
    const AnnotationState before = state;

    ASSERT_TRUE(state.ChooseReading(c.line, c.k, c.reading));
    EXPECT_EQ(state.AfterRubiSL, c.expected);
    EXPECT_EQ(state.RubiErrCount(), c.errorsAfter);
    // Comparing the text alone would pass even if the recorded positions had gone stale, so the
    // record is checked against the new text too.
    ExpectRecordDescribesText(state, c.mark);
    const RunRecord& chosen = state.Runs(c.line)[c.k];
    EXPECT_EQ(chosen.Reading(), c.reading);
    EXPECT_EQ(chosen.Origin, ReadingOrigin::UserChoice);
    EXPECT_FALSE(chosen.Uncertain);
    // The runs after it move by the difference, with their marks; the
    // others stay where they were.
    const int shift = int(c.reading.size()) - int(before.Runs(c.line)[c.k].Reading().size());
    for (size_t i = 0; i < state.LineCount(); ++i) {
      for (size_t k = 0; k < state.Runs(i).size(); ++k) {
        const RunRecord& now = state.Runs(i)[k];
        const RunRecord& then = before.Runs(i)[k];
        // The chosen run keeps its own positions, since its length changes only after its opening
        // bracket. For とうきょう replaced by と the shift is 1 - 5 = -4, which is why the sizes are
        // made signed before subtracting.
        const int moved = i == c.line && k > c.k ? shift : 0;
        EXPECT_EQ(now.RubiPos, then.RubiPos + moved) << i << "," << k;
        EXPECT_EQ(now.BasePos, then.BasePos + moved) << i << "," << k;
        // A mark position of -1 means no mark and must not take part in the shift: in the row
        // without a mark the shift is 1 - 3 = -2, and moving it would give -3.
        EXPECT_EQ(now.KanjiMarkPos, then.KanjiMarkPos < 0 ? -1 : then.KanjiMarkPos + moved)
            << i << "," << k;
        // Offset counts in the line as the pass read it, which no choice of reading alters.
        EXPECT_EQ(now.Offset, then.Offset);
        if (i != c.line || k != c.k) {
          EXPECT_EQ(now.Rubi, then.Rubi);
          EXPECT_EQ(now.Origin, then.Origin);
        }
      }
    }
  }
}

// The first choice takes away the failure mark and lowers the count from 2 to 1. The second
// replaces an ordinary reading, so it must not lower the count again; 鵺 is still unread.
TEST(AnnotationState, AFailureChosenTwiceCountsOnce) {
  AnnotationState state = Annotated({u"謎、漢字と鵺"}, {});
  ASSERT_EQ(state.RubiErrCount(), 2);
  ASSERT_TRUE(state.ChooseReading(0, 0, u"なぞ"));
  ASSERT_TRUE(state.ChooseReading(0, 0, u"めい"));
  EXPECT_EQ(state.RubiErrCount(), 1);
  EXPECT_EQ(state.AfterRubiSL[0], u"謎<めい>、漢字<かんじ>と鵺<?>");
}

// Many runs chosen as one change, on one line and on several, and put back
// as they were: text, places, origins, doubt and failures.
TEST(AnnotationState, ChoicesMadeTogetherAndPutBack) {
  AnnotationSettings settings;
  settings.KanjiMark = u"★";
  AnnotationState state = Annotated({u"漢字、謎、漢字", u"東京と漢字"}, settings);
  // Here 謎 and 東京 both fail, so the count starts at 2 and a choice for 謎 alone must bring it to 1.
  ASSERT_EQ(state.AfterRubiSL, (Lines{u"★漢字<かんじ>、★謎<?>、★漢字<かんじ>", u"★東京<?>と★漢字<かんじ>"}));
  const int failures = state.RubiErrCount();
  const AnnotationState before = state;
  const std::vector<AnnotationState::RunPlace> places = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {5, 0}};
  const AnnotationState::ChoiceUndo undo = state.ChooseReadings(places, u"かな");
  EXPECT_EQ(undo.Entries.size(), 4u);  // no line 5
  EXPECT_EQ(state.AfterRubiSL,
            (Lines{u"★漢字<かな>、★謎<かな>、★漢字<かな>", u"★東京<?>と★漢字<かな>"}));
  EXPECT_EQ(state.RubiErrCount(), failures - 1);  // 謎 has a reading
  ExpectRecordDescribesText(state, u"★");
  for (const auto& place : places)
    if (place.Line < 2) EXPECT_EQ(state.Runs(place.Line)[place.Run].Origin, ReadingOrigin::UserChoice);

  // Restoring has to bring back the failure of 謎 as well, so the count goes up again.
  state.Restore(undo);
  EXPECT_EQ(state.AfterRubiSL, before.AfterRubiSL);
  EXPECT_EQ(state.RubiErrCount(), failures);
  ExpectRecordDescribesText(state, u"★");
  for (size_t i = 0; i < state.LineCount(); ++i)
    for (size_t k = 0; k < state.Runs(i).size(); ++k) {
      const RunRecord& now = state.Runs(i)[k];
      const RunRecord& then = before.Runs(i)[k];
      EXPECT_EQ(now.Rubi, then.Rubi);
      EXPECT_EQ(now.RubiPos, then.RubiPos);
      EXPECT_EQ(now.BasePos, then.BasePos);
      EXPECT_EQ(now.KanjiMarkPos, then.KanjiMarkPos);
      // The text cannot show a lost origin, doubt or check, so these are compared by themselves.
      EXPECT_EQ(now.Origin, then.Origin);
      EXPECT_EQ(now.Uncertain, then.Uncertain);
      EXPECT_EQ(now.Checked, then.Checked);
    }
}

// Both ways of settling a doubt are tried on one line: choosing a reading for run 0, then clearing
// the doubt of what is left. Each must set Checked, and the choice must not touch the doubt of run
// 1.
TEST(AnnotationState, ADoubtSettledCountsAsChecked) {
  const AnnotationState pass = Annotated({u"漢字、東京"}, {});
  // The same record with both runs in doubt.
  AnnotationState state;
  // The record is built by hand in the order it needs: start the pass, open a line, then add that
  // line's runs.
  state.StartPass(1);
  state.AddLine();
  // Each run is taken by value, since the record it comes from is const and the doubt is set on
  // the copy.
  for (RunRecord run : pass.Runs(0)) {
    run.Uncertain = true;
    state.Add(std::move(run));
  }
  // ChooseReading needs the written text to find the run in, so a record built by hand must be
  // given it.
  state.AfterRubiSL = pass.AfterRubiSL;
  ASSERT_TRUE(state.ChooseReading(0, 0, u"か"));
  EXPECT_TRUE(state.Runs(0)[0].Checked);
  EXPECT_FALSE(state.Runs(0)[1].Checked);
  state.ClearUncertain();
  EXPECT_TRUE(state.Runs(0)[1].Checked);
  EXPECT_FALSE(state.Runs(0)[1].Uncertain);
  // A run never in doubt is not counted.
  EXPECT_FALSE(pass.Runs(0)[0].Checked);
}

// A refused choice must leave both the text and the record as they were; half a change would put
// them out of step.
TEST(AnnotationState, NoChoiceWithoutTheRunWhereRecorded) {
  AnnotationState state = Annotated({u"漢字、東京"}, {});
  const Lines text = state.AfterRubiSL;
  EXPECT_FALSE(state.ChooseReading(0, 2, u"か"));  // no such run
  EXPECT_FALSE(state.ChooseReading(1, 0, u"か"));  // no such line
  // One unit put in front moves the bracket of 漢字 from 2 to 3 while the record still says 2.
  // Writing there would overwrite 字, so the choice must be refused.
  state.AfterRubiSL[0].insert(0, u"あ");          // the text is no longer the pass's
  EXPECT_FALSE(state.ChooseReading(0, 0, u"か"));
  EXPECT_EQ(state.AfterRubiSL[0], u"あ" + text[0]);
  EXPECT_EQ(state.Runs(0)[0].Rubi, u"<かんじ>");
  EXPECT_EQ(state.Runs(0)[0].Origin, ReadingOrigin::Sources);
}

// Where each reading came from, and where the run stands in the line as read.
TEST(AnnotationState, RecordsWhereEachReadingCameFrom) {
  struct Case {
    const char* name;
    Dictionary dic;
    std::u16string line;
    // Both count code units in the line as read: in 東京へ行った the form's base is 行 alone, at 3 with
    // length 1, although the dictionary word starts at へ.
    int offset, length;
    std::u16string rubi;
    ReadingOrigin origin;
    unsigned sources;  // of the first alternative
  } cases[] = {
      {"a source's reading", {}, u"かな漢字", 2, 2, u"<かんじ>", ReadingOrigin::Sources, 0},
      {"none found", {}, u"かな謎", 2, 1, u"<?>", ReadingOrigin::Sources, 0},
      {"a dictionary form", {{u"へ行った", u"へ行<い>った"}}, u"東京へ行った", 3, 1, u"<い>",
       ReadingOrigin::UserDictionary, kSourceUserDictionary},
      {"a whole word's form", {{u"東京", u"東京<ひがしきょう>"}}, u"あ東京", 1, 2,
       u"<ひがしきょう>", ReadingOrigin::UserDictionary, kSourceUserDictionary},
      {"the text's own reading", {}, u"その学校<まなびや>", 2, 2, u"<まなびや>",
       ReadingOrigin::Text, 0},
      {"the text's own reading of a word", {{u"東京", u"東京<とうきょう>"}},
       u"東京<ひがしきょう>", 0, 2, u"<ひがしきょう>", ReadingOrigin::Text, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnnotationSettings settings;
    settings.Dic = c.dic;
    const AnnotationState state = Annotated({c.line}, settings);
    ExpectRecordDescribesText(state, u"");
    ASSERT_FALSE(state.Runs(0).empty());
    // The last run is the one each row describes. In the row with 東京へ行った the run of 東京 comes
    // before it.
    const RunRecord& run = state.Runs(0).back();
    EXPECT_EQ(run.Offset, c.offset);
    EXPECT_EQ(run.Length, c.length);
    EXPECT_EQ(run.Rubi, c.rubi);
    // When the text and the dictionary both give a reading for 東京, the text's is kept and its
    // origin is Text.
    EXPECT_EQ(run.Origin, c.origin);
    // A failed run was offered no reading, so there is no first alternative to compare.
    if (run.Failed()) continue;
    ASSERT_FALSE(run.Alternatives.empty());
    EXPECT_EQ(run.Alternatives[0].Sources, c.sources);
    EXPECT_EQ(run.Alternatives[0].Reading, run.Reading());
  }
}

// 𠮷 is two code units: the base of its word's form is the whole word.
TEST(AnnotationState, ADictionaryFormsBaseTakesAstralKanji) {
  struct Case {
    std::u16string word, form, line;
    // A word of 𠮷, 野 and 家 is 2 + 1 + 1 = 4 units long. In the last row the base is the kanji
    // before the bracket, 野 and 𠮷, so its length is 1 + 2 = 3.
    int offset, length, basePos;
  } cases[] = {
      {u"𠮷野家", u"𠮷野家<よしのや>", u"𠮷野家", 0, 4, 0},
      {u"𠮷野家", u"𠮷野家<よしのや>", u"あの𠮷野家で", 2, 4, 2},
      {u"𠮷", u"𠮷<よし>", u"か𠮷", 1, 2, 1},
      {u"の𠮷", u"の𠮷<よし>", u"この𠮷", 2, 2, 2},
      {u"野𠮷野", u"野𠮷<よし>野", u"野𠮷野", 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    AnnotationSettings settings;
    settings.Dic = {{c.word, c.form}};
    const AnnotationState state = Annotated({c.line}, settings);
    // The 野 after the bracket in the last row has no reading in the form, so it makes no run of
    // its own.
    ASSERT_EQ(state.RubiCount(0), 1);
    const RunRecord& run = state.Runs(0)[0];
    EXPECT_EQ(run.Offset, c.offset);
    EXPECT_EQ(run.Length, c.length);
    // With no mark and nothing annotated earlier in the line, the base stands at the same place as
    // read and as written.
    EXPECT_EQ(run.BasePos, c.basePos);
    ExpectRecordDescribesText(state, u"");
  }
}

TEST(AnnotationState, ClearingDoubtChangesNothingElse) {
  AnnotationState state;
  state.StartPass(2);
  state.AddLine();
  // The runs are laid out as one base unit and the three units of <か>, four in all: bases at 0, 4
  // and 8, brackets at 1, 5 and 9.
  for (int k = 0; k < 3; ++k) {
    RunRecord run;
    run.Rubi = u"<か>";
    run.RubiPos = 1 + 4 * k;
    run.BasePos = 4 * k;
    run.Length = 1;
    // The middle run is not in doubt, so clearing meets both kinds on one line.
    run.Uncertain = k != 1;
    // The values differ from each other and from the default of 1, so a probability that is reset
    // or swapped shows up.
    run.Probability = 0.25 * k;
    state.Add(run);
  }
  state.AddLine();
  // A run on a second line with another origin shows that clearing goes past the first line and
  // leaves the origin alone.
  RunRecord last;
  last.Uncertain = true;
  last.Origin = ReadingOrigin::Text;
  state.Add(last);
  const AnnotationState before = state;

  state.ClearUncertain();
  ASSERT_EQ(state.LineCount(), 2u);
  for (size_t i = 0; i < state.LineCount(); ++i) {
    ASSERT_EQ(state.Runs(i).size(), before.Runs(i).size());
    for (size_t k = 0; k < state.Runs(i).size(); ++k) {
      const RunRecord& run = state.Runs(i)[k];
      EXPECT_FALSE(run.Uncertain);
      EXPECT_EQ(run.Rubi, before.Runs(i)[k].Rubi);
      EXPECT_EQ(run.RubiPos, before.Runs(i)[k].RubiPos);
      EXPECT_EQ(run.Probability, before.Runs(i)[k].Probability);
      EXPECT_EQ(run.Origin, before.Runs(i)[k].Origin);
    }
  }
}

// The empty line in the middle must keep an entry of its own, or the record of 漢字 would be found
// under the wrong line index.
TEST(AnnotationState, TheArraysTheRulesNameAreTheRecords) {
  AnnotationSettings settings;
  settings.KanjiMark = u"★";
  settings.Dic = {{u"へ行った", u"へ行<い>った"}};
  const AnnotationState state = Annotated({u"東京へ行った", u"", u"漢字"}, settings);
  ASSERT_EQ(state.AfterRubiSL, (Lines{u"★東京<とうきょう>へ行<い>った", u"", u"★漢字<かんじ>"}));
  ASSERT_EQ(state.LineCount(), 3u);
  EXPECT_EQ(state.RubiCount(0), 2);
  EXPECT_EQ(state.RubiCount(1), 0);
  EXPECT_EQ(state.RubiCount(2), 1);
  EXPECT_EQ(state.RubiCount(3), 0);  // past the last line: nothing
  EXPECT_EQ(state.Rubi(0, 1), u"<い>");
  EXPECT_EQ(state.RubiPos(0, 0), 3);
  // ★東京 takes 0 to 2, <とうきょう> 3 to 9, へ 10 and 行 11, so the second bracket stands at 12.
  EXPECT_EQ(state.RubiPos(0, 1), 12);
  EXPECT_EQ(state.KanjiMarkPos(0, 0), 0);
  // A run written from a dictionary form gets no mark even when one is set.
  EXPECT_EQ(state.KanjiMarkPos(0, 1), -1);
  EXPECT_EQ(state.KanjiMarkPos(2, 0), 0);
  EXPECT_TRUE(state.HasAnnotations());
}

}  // namespace
}  // namespace kanasoe
