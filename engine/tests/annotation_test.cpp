/*
 * Runs AnnotateLines over short lines and checks the rewritten text together with the record left
 * of it. RunPass reads from a fixed table of requests, and RunPrefixPass from a service that knows
 * a word by its start, which suits lines that already hold readings. Both return the lines and the
 * state as one, so that ExpectStateDescribesLines can look up each recorded position in the text.
 * Tests about the calls made to the service, or about pumping events, call AnnotateLines
 * themselves to keep hold of the service or the callback.
 */
#include "engine/annotation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tests/fake_reading_service.h"
#include "engine/tests/record_arrays.h"

namespace kanasoe {
namespace {

using testing::FakeReadingService;
using testing::KanjiMarkPosOf;
using testing::RubiCounts;
using testing::RubiOf;
using testing::RubiPosOf;

// A request is a run with the kana after it, as in 書く, and the pass takes the kana off the reading
// again: かく gives 書<か>く. A request that is not in the table fails and is written as <?>.
FakeReadingService Service() {
  return FakeReadingService({
      {u"漢字", u"かんじ"},
      {u"漢字を", u"かんじを"},
      {u"書く", u"かく"},
      {u"東京", u"とうきょう"},
      {u"東京へ", u"とうきょうへ"},
      {u"学校", u"がっこう"},
      {u"一年生", u"いちねんせい"},
      {u"漢字と", u"かんじと"},
  });
}

struct Pass {
  Lines lines;
  AnnotationState state;
};

// The lines are taken by value because the pass rewrites them in place.
Pass RunPass(Lines lines, AnnotationSettings settings = {}) {
  auto service = Service();
  Pass pass{std::move(lines), {}};
  AnnotateLines(pass.lines, settings, service, pass.state);
  return pass;
}

// Every recorded annotation stands in its line at its offset, its base
// before it, and every mark directly before its run.
void ExpectStateDescribesLines(const Pass& pass, const AnnotationSettings& settings) {
  const auto& s = pass.state;
  ASSERT_EQ(s.LineCount(), pass.lines.size());
  for (size_t i = 0; i < pass.lines.size(); ++i) {
    // Starting at -1 lets a first bracket stand anywhere; from then on each must come strictly
    // after the one before, so no run is recorded twice or out of order.
    int previous = -1;
    for (const RunRecord& run : s.Runs(i)) {
      EXPECT_GT(run.RubiPos, previous);
      previous = run.RubiPos;
      EXPECT_EQ(pass.lines[i].substr(run.RubiPos, run.Rubi.size()), run.Rubi);
      EXPECT_EQ(run.Rubi.front(), settings.RubiChar[0]);
      EXPECT_EQ(run.Rubi.back(), settings.RubiChar[1]);
      // The base may not reach into its own bracket.
      EXPECT_LE(run.BasePos + run.Length, run.RubiPos);
      if (run.KanjiMarkPos >= 0) {
        // One unit is compared, so this check holds only for marks of a single code unit, as used
        // in these tests.
        EXPECT_EQ(pass.lines[i].substr(run.KanjiMarkPos, 1), settings.KanjiMark);
        EXPECT_EQ(run.KanjiMarkPos + 1, run.BasePos);
      }
    }
  }
}

TEST(AnnotateLines, BracketsAndMarks) {
  struct Case {
    std::u16string rubiChar, mark, line, expected;
    // The bracket's place counts the mark: in は◆漢字{かんじ} it is 1 for は, 1 for ◆ and 2 for the base,
    // so 4. A markPos of -1 stands for no mark.
    int rubiPos, markPos;
  } cases[] = {
      {u"<>", u"", u"漢字", u"漢字<かんじ>", 2, -1},
      {u"<>", u"★", u"漢字", u"★漢字<かんじ>", 3, 0},
      {u"()", u"", u"漢字", u"漢字(かんじ)", 2, -1},
      {u"{}", u"◆", u"は漢字", u"は◆漢字{かんじ}", 4, 1},
  };
  for (const auto& c : cases) {
    AnnotationSettings settings{c.rubiChar, c.mark, 0, {}};
    const Pass pass = RunPass({c.line}, settings);
    EXPECT_EQ(pass.lines[0], c.expected);
    ASSERT_EQ(pass.state.RubiCount(0), 1);
    EXPECT_EQ(pass.state.RubiPos(0, 0), c.rubiPos);
    EXPECT_EQ(pass.state.KanjiMarkPos(0, 0), c.markPos);
    ExpectStateDescribesLines(pass, settings);
  }
}

TEST(AnnotateLines, SeveralRunsInALine) {
  const Pass pass = RunPass({u"漢字を書く"});
  EXPECT_EQ(pass.lines[0], u"漢字<かんじ>を書<か>く");
  // 書 is at 3 in the line as read and at 8 as written, since the five units of <かんじ> come before
  // it; its bracket follows at 9.
  EXPECT_EQ(RubiPosOf(pass.state, 0), (std::vector<int>{2, 9}));
  EXPECT_EQ(RubiOf(pass.state, 0), (std::vector<std::u16string>{u"<かんじ>", u"<か>"}));
  EXPECT_EQ(pass.state.RubiErrCount(), 0);
}

// The service hears how long the pass is before the first request, so that
// it can get ready for a long one.
TEST(AnnotateLines, TellsTheServiceTheTextsLengthFirst) {
  auto service = Service();
  Lines lines{u"漢字を書く", u"", u"東京"};
  AnnotationState state;
  AnnotateLines(lines, {}, service, state);
  // One call for the whole pass: 5 + 0 + 2 = 7 code units, with nothing added for line breaks.
  EXPECT_EQ(service.expected, (std::vector<size_t>{7}));
  EXPECT_EQ(service.requestsBeforeExpected, 0u);
  EXPECT_FALSE(service.requests.empty());
}

TEST(AnnotateLines, TextWithoutKanjiIsUnchanged) {
  const Pass pass = RunPass({u"ひらがな", u"", u"abc 123"});
  EXPECT_EQ(pass.lines, (Lines{u"ひらがな", u"", u"abc 123"}));
  EXPECT_EQ(RubiCounts(pass.state), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pass.state.RubiErrCount(), 0);
  EXPECT_FALSE(pass.state.HasAnnotations());
}

// A failure is still a recorded run with brackets, and the count runs over all lines: 未知 and 語 on
// the first and 謎 on the second make 3.
TEST(AnnotateLines, FailuresAreMarkedAndCounted) {
  const Pass pass = RunPass({u"未知の語と漢字", u"謎"});
  EXPECT_EQ(pass.lines[0], u"未知<?>の語<?>と漢字<かんじ>");
  EXPECT_EQ(pass.lines[1], u"謎<?>");
  EXPECT_EQ(pass.state.RubiErrCount(), 3);
  EXPECT_EQ(pass.state.Rubi(0, 0), u"<?>");
}

TEST(AnnotateLines, DictionaryBlocks) {
  AnnotationSettings settings;
  settings.Dic = {{u"へ行った", u"へ行<い>った"}};
  Pass pass = RunPass({u"東京へ行った"}, settings);
  EXPECT_EQ(pass.lines[0], u"東京<とうきょう>へ行<い>った");
  EXPECT_EQ(RubiOf(pass.state, 0), (std::vector<std::u16string>{u"<とうきょう>", u"<い>"}));
  // 東京 and its annotation fill 0 to 8, へ is at 9 and 行 at 10, so the form's bracket is at 11.
  EXPECT_EQ(RubiPosOf(pass.state, 0), (std::vector<int>{2, 11}));
  EXPECT_EQ(KanjiMarkPosOf(pass.state, 0), (std::vector<int>{-1, -1}));
  EXPECT_EQ(pass.state.RubiErrCount(), 0);

  // The dictionary entry still has its reading in <>. The form must come out in the current
  // brackets, here 行[い], and without the mark that 東京 gets.
  settings.RubiChar = u"[]";
  settings.KanjiMark = u"★";
  pass = RunPass({u"東京へ行った"}, settings);
  EXPECT_EQ(pass.lines[0], u"★東京[とうきょう]へ行[い]った");
  EXPECT_EQ(KanjiMarkPosOf(pass.state, 0), (std::vector<int>{0, -1}));
  ExpectStateDescribesLines(pass, settings);
}

TEST(AnnotateLines, PlusAndCaretAreOrdinaryText) {
  AnnotationSettings settings;
  // The entry's word is in neither line; it only makes the pass run with a dictionary, where + and
  // ^ must still come through untouched.
  settings.Dic = {{u"無い語", u"無<な>い語<ご>"}};
  const Pass pass = RunPass({u"C++と2^10の漢字", u"1+1^"}, settings);
  EXPECT_EQ(pass.lines, (Lines{u"C++と2^10の漢字<かんじ>", u"1+1^"}));
  ExpectStateDescribesLines(pass, settings);
}

// Entries claim text in the order of the list. With 京 listed before 東京, 京 is taken first, the
// longer word no longer fits, and the 東 left over is read by itself and fails. An entry with an
// empty word must be passed over, as it would match everywhere.
TEST(AnnotateLines, OverlappingEntries) {
  struct Case {
    Dictionary dic;
    std::u16string line, expected;
  } cases[] = {
      // An earlier entry's match wins; a later entry never reaches into it.
      {{{u"東京", u"東<とう>京<きょう>"}, {u"京", u"京<みやこ>"}}, u"東京へ京",
       u"東<とう>京<きょう>へ京<みやこ>"},
      {{{u"京", u"京<みやこ>"}, {u"東京", u"東<とう>京<きょう>"}}, u"東京", u"東<?>京<みやこ>"},
      // An entry's own occurrences do not overlap: left to right.
      {{{u"漢漢", u"漢<か>漢<ん>"}}, u"漢漢漢", u"漢<か>漢<ん>漢<?>"},
      // Forms are not searched again, and case matters.
      {{{u"AB", u"A<x>B"}, {u"x", u"y"}, {u"ab", u"never"}}, u"ABx", u"A<x>By"},
      {{{u"", u"never"}}, u"漢字", u"漢字<かんじ>"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    AnnotationSettings settings;
    settings.Dic = cases[i].dic;
    const Pass pass = RunPass({cases[i].line}, settings);
    EXPECT_EQ(pass.lines[0], cases[i].expected);
    ExpectStateDescribesLines(pass, settings);
  }
}

// Without brackets in the form there is no position to record, so the word is replaced but the
// line has no run.
TEST(AnnotateLines, FormWithoutABracketPairIsWrittenButNotRecorded) {
  AnnotationSettings settings;
  settings.Dic = {{u"東京", u"とうきょう"}};
  const Pass pass = RunPass({u"東京へ"}, settings);
  EXPECT_EQ(pass.lines[0], u"とうきょうへ");
  EXPECT_EQ(pass.state.RubiCount(0), 0);
}

TEST(AnnotateLines, LearnedKanjiAreLeftAlone) {
  AnnotationSettings settings;
  settings.ExceptRubiLevel = 1;
  settings.KanjiMark = u"★";
  // 一年生 and 学校 get neither a reading nor a mark at this level, and they are not recorded; only 漢字
  // is.
  const Pass pass = RunPass({u"一年生の漢字と学校"}, settings);
  EXPECT_EQ(pass.lines[0], u"一年生の★漢字<かんじ>と学校");
  EXPECT_EQ(pass.state.RubiCount(0), 1);
  ExpectStateDescribesLines(pass, settings);
}

TEST(AnnotateLines, PumpsEventsBetweenRuns) {
  // The window stays responsive however long the text: events are pumped
  // before every run, whatever line it is on.
  auto service = Service();
  Lines lines{u"漢字を書く", u"かな", u"漢字", u"漢字を書く"};
  AnnotationState state;
  std::vector<std::size_t> runsDoneAtPump;
  // The callback reads the state while the pass is still filling it, so the number of runs
  // recorded so far tells at which point it was called.
  AnnotateLines(lines, {}, service, state, [&] {
    std::size_t done = 0;
    for (size_t i = 0; i < state.LineCount(); ++i) done += state.Runs(i).size();
    runsDoneAtPump.push_back(done);
  });
  // The lines hold 2 + 0 + 1 + 2 = 5 runs, so before them 0, 1, 2, 3 and 4 are done. Each of these
  // counts must turn up; further pumps do no harm.
  for (std::size_t done = 0; done < 5; ++done)
    EXPECT_NE(std::find(runsDoneAtPump.begin(), runsDoneAtPump.end(), done), runsDoneAtPump.end())
        << "no events pumped after " << done << " runs";
}

TEST(AnnotateLines, GivesTheServiceEachLineAsContext) {
  // Keeps the contexts and offsets it is given, and otherwise answers from the table.
  struct ContextService : FakeReadingService {
    using FakeReadingService::FakeReadingService;
    // The line comes as a view, so it is copied to be compared after the pass.
    void SetContext(std::u16string_view line) override { lines.emplace_back(line); }
    HRESULT GetPhoneticAt(const std::u16string& text, int offset, std::u16string& r,
                          RunChoice*) override {
      offsets.push_back(offset);
      return GetPhonetic(text, 1, -1, r);
    }
    std::vector<std::u16string> lines;
    std::vector<int> offsets;
  } service({{u"漢字を", u"かんじを"}, {u"書く", u"かく"}});
  Lines lines{u"あ漢字を書く"};
  AnnotationState state;
  AnnotateLines(lines, {}, service, state);
  EXPECT_EQ(service.lines, (std::vector<std::u16string>{u"あ漢字を書く"}));
  // Offsets count in the context, the line as read. 書 is at 4 there, though in the written line,
  // after あ漢字<かんじ>を, it stands at 9.
  EXPECT_EQ(service.offsets, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace kanasoe

namespace kanasoe {
namespace {

// Reads a known kanji word at the start of the request and gives the rest
// of it back as it is, whatever follows the run.
struct PrefixService : IFELanguage {
  HRESULT Open() override { return S_OK; }
  HRESULT Close() override { return S_OK; }
  HRESULT GetPhonetic(const std::u16string& text, int, int, std::u16string& reading) override {
    // None of these words is the start of another, so their order does not decide which one
    // matches.
    static const std::pair<std::u16string, std::u16string> words[] = {
        {u"一年生", u"いちねんせい"}, {u"学校", u"がっこう"}, {u"漢字", u"かんじ"},
        {u"東京", u"とうきょう"},     {u"行", u"い"},          {u"書", u"か"}};
    for (const auto& [word, wordReading] : words) {
      if (text.starts_with(word)) {
        // A request of 書く gives かく, so no entry is needed for each ending, unlike in the table of
        // Service().
        reading = wordReading + text.substr(word.size());
        return S_OK;
      }
    }
    // An unknown word fails the request, and the pass then writes the failure mark, as for 謎.
    return E_FAIL;
  }
};

Pass RunPrefixPass(Lines lines, const AnnotationSettings& settings) {
  PrefixService service;
  Pass pass{std::move(lines), {}};
  AnnotateLines(pass.lines, settings, service, pass.state);
  return pass;
}

// Annotating the output of a pass again changes nothing; a run already
// followed by a reading in the current brackets keeps it, and "<?>" counts as
// no reading at all.
TEST(AnnotateLines, ReadingsAlreadyThereAreKept) {
  struct Case {
    std::u16string rubiChar, mark, line, expected;
    // The count takes in kept readings as well as new ones. In 学校<東京> the bracket is plain text,
    // so 学校 gets a reading in front of it and 東京 inside it is a second run.
    int count, errors;
  } cases[] = {
      {u"<>", u"", u"学校<がっこう>", u"学校<がっこう>", 1, 0},
      {u"<>", u"", u"漢字<かんじ>を書く", u"漢字<かんじ>を書<か>く", 2, 0},
      // Someone's own reading stays as it was written.
      {u"<>", u"", u"学校<まなびや>へ", u"学校<まなびや>へ", 1, 0},
      {u"<>", u"", u"学校<?>と漢字<?>", u"学校<がっこう>と漢字<かんじ>", 2, 0},
      {u"<>", u"", u"謎<?>", u"謎<?>", 1, 1},
      // Only a reading in the current brackets counts.
      {u"()", u"", u"学校<がっこう>", u"学校(がっこう)<がっこう>", 1, 0},
      {u"()", u"", u"学校(がっこう)と漢字(?)", u"学校(がっこう)と漢字(かんじ)", 2, 0},
      // Not readings: empty, with kanji, unclosed, across a line break.
      {u"<>", u"", u"学校<>", u"学校<がっこう><>", 1, 0},
      {u"<>", u"", u"学校<東京>", u"学校<がっこう><東京<とうきょう>>", 2, 0},
      {u"<>", u"", u"学校<がっこう", u"学校<がっこう><がっこう", 1, 0},
      {u"<>", u"", u"学校<が\u2028っこう>", u"学校<がっこう><が\u2028っこう>", 1, 0},
      // The mark before a kept run is its mark; none is added.
      {u"<>", u"★", u"★学校<がっこう>と漢字", u"★学校<がっこう>と★漢字<かんじ>", 2, 0},
      {u"<>", u"★", u"学校<がっこう>", u"学校<がっこう>", 1, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    AnnotationSettings settings{c.rubiChar, c.mark, 0, {}};
    const Pass pass = RunPrefixPass({c.line}, settings);
    EXPECT_EQ(pass.lines[0], c.expected);
    EXPECT_EQ(pass.state.RubiCount(0), c.count);
    // A failure mark already there is read again, not kept: 学校<?> gets its reading and counts no
    // error, while 謎<?> fails once more and counts one, without a second bracket.
    EXPECT_EQ(pass.state.RubiErrCount(), c.errors);
    ExpectStateDescribesLines(pass, settings);
  }
}

// The second pass has to recognise what the first one wrote: its readings stay, its ◆ is taken as
// the run's mark and not doubled, and 行, which had no mark, gets none.
TEST(AnnotateLines, ASecondPassOverItsOwnOutputChangesNothing) {
  AnnotationSettings settings;
  settings.KanjiMark = u"◆";
  // こう is in neither line as given, but the first pass writes it within がっこう. The entry would
  // spoil that reading if dictionary words were looked for inside kept brackets.
  settings.Dic = {{u"へ行った", u"へ行<い>った"}, {u"こう", u"never"}};
  Pass first = RunPrefixPass({u"東京へ行った", u"漢字を書く学校"}, settings);
  ASSERT_EQ(first.lines, (Lines{u"◆東京<とうきょう>へ行<い>った", u"◆漢字<かんじ>を◆書<か>く◆学校<がっこう>"}));
  const Pass second = RunPrefixPass(first.lines, settings);
  EXPECT_EQ(second.lines, first.lines);
  // The text could be the same while the record was not, so the recorded arrays are compared too.
  // へ行った is now broken up by the bracket, so 行<い> must be recorded from the text and no longer
  // from the dictionary word.
  EXPECT_TRUE(testing::ArraysOf(second.state) == testing::ArraysOf(first.state));
}

// A reading already in the text outranks the level: the first 一年生 keeps its bracket and is
// recorded, while the bare one is left alone, so the count is 1.
TEST(AnnotateLines, LearnedKanjiWithAReadingKeepIt) {
  AnnotationSettings settings;
  settings.ExceptRubiLevel = 1;
  const Pass pass = RunPrefixPass({u"一年生<いちねんせい>と一年生"}, settings);
  EXPECT_EQ(pass.lines[0], u"一年生<いちねんせい>と一年生");
  EXPECT_EQ(pass.state.RubiCount(0), 1);
}

}  // namespace
}  // namespace kanasoe
