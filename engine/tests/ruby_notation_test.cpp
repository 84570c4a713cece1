// Ruby the text brings in its own notation: kept as the text's reading,
// written in the current brackets, never read from the sources.
#include "engine/ruby_notation.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/tests/fake_reading_service.h"

namespace kanasoe {
namespace {

using testing::FakeReadingService;

FakeReadingService Service() {
  return FakeReadingService({
      {u"漢字", u"かんじ"},
      {u"漢字を", u"かんじを"},
      {u"漢字と", u"かんじと"},
      {u"東京", u"とうきょう"},
      {u"史記", u"しき"},
      {u"史記》を", u"しき》を"},
      {u"漢字｜《かんじ》", u"かんじ｜《かんじ》"},
      {u"読む", u"よむ"},
      {u"漢字《かん", u"かんじ《かん"},
      {u"字》", u"じ》"},
  });
}

struct Case {
  const char16_t* in;
  const char16_t* out;
  // The readings kept as the text's own, in order.
  std::vector<std::u16string> kept;
};

const Case kCases[] = {
    // Aozora: the base is the kanji run before 《.
    {u"莫迦々々《ばかばか》と", u"莫迦々々<ばかばか>と", {u"ばかばか"}},
    // The novel notation, as our novel writer writes it.
    {u"｜漢字《かんじ》を｜書《か》く。", u"漢字<かんじ>を書<か>く。", {u"かんじ", u"か"}},
    // A base that is part of a longer run: the rest is read as usual.
    {u"東京｜書《か》", u"東京<とうきょう>書<か>", {u"か"}},
    // A base the brackets cannot mark alone keeps its ｜; katakana as written.
    {u"漢字を｜驚かし《サプライズ》", u"漢字<かんじ>を｜驚かし<サプライズ>", {u"サプライズ"}},
    {u"下〆《したじめ》", u"｜下〆<したじめ>", {u"したじめ"}},
    {u"※［＃「木＋皮」、第3水準1-85-58］《まき》", u"｜※［＃「木＋皮」、第3水準1-85-58］<まき>",
     {u"まき"}},
    // A reading with ・ is kept whole.
    {u"達頼喇嘛《ダライ・ラマ》", u"達頼喇嘛<ダライ・ラマ>", {u"ダライ・ラマ"}},
    // ｜《 is a 《 of the text, and stays so written.
    {u"漢字｜《かんじ》", u"漢字<かんじ>｜《かんじ》", {}},
    // 《》 after kana, or holding anything but kana, is text.
    {u"かな《かな》", u"かな《かな》", {}},
    {u"《史記》を読む", u"《史記<しき>》を読<よ>む", {}},
    {u"漢字《かん字》", u"漢字<かんじ>《かん字<じ>》", {}},
    {u"かな《》", u"かな《》", {}},
    // Our brackets, with and without ｜; a needless ｜ goes.
    {u"漢字<かんじ>と｜驚かし<サプライズ>", u"漢字<かんじ>と｜驚かし<サプライズ>",
     {u"かんじ", u"サプライズ"}},
    {u"｜東京<とうきょう>", u"東京<とうきょう>", {u"とうきょう"}},
    // A note quoting ruby is left as written; a character note may be a base.
    {u"漢字［＃「漢字《かんじ》」に傍点］", u"漢字<かんじ>［＃「漢字《かんじ》」に傍点］", {}},
    {u"※［＃「火＋華」、第3水準1-87-62］子《てるこ》", u"｜※［＃「火＋華」、第3水準1-87-62］子<てるこ>",
     {u"てるこ"}},
    // A ｜ that starts no base is text.
    {u"a｜b", u"a｜b", {}},
};

TEST(RubyNotation, TheTextsRubyIsKeptInTheCurrentBrackets) {
  for (const Case& c : kCases) {
    auto service = Service();
    Lines lines{c.in};
    AnnotationState state;
    AnnotateLines(lines, {}, service, state);
    EXPECT_EQ(lines[0], c.out) << Utf16ToUtf8(c.in);
    std::vector<std::u16string> kept;
    for (const RunRecord& run : state.Runs(0)) {
      EXPECT_EQ(lines[0].substr(run.RubiPos, run.Rubi.size()), run.Rubi);
      if (run.Origin != ReadingOrigin::Text) continue;
      kept.emplace_back(run.Reading());
      EXPECT_FALSE(run.Uncertain);
      EXPECT_EQ(run.Probability, 1.0);
      ASSERT_EQ(run.Alternatives.size(), 1u);
      EXPECT_EQ(run.Alternatives[0].Reading, run.Reading());
    }
    EXPECT_EQ(kept, c.kept) << Utf16ToUtf8(c.in);
    // The text's readings are never asked for.
    for (const std::u16string& request : service.requests)
      for (const std::u16string& reading : c.kept)
        EXPECT_EQ(request.find(reading), std::u16string::npos) << Utf16ToUtf8(request);
    // Read again, the output gives itself back.
    auto again = Service();
    AnnotationState second;
    Lines twice = lines;
    AnnotateLines(twice, {}, again, second);
    EXPECT_EQ(twice, lines) << Utf16ToUtf8(c.in);
  }
}

TEST(RubyNotation, BaseAndReadingPlaces) {
  const auto rubies = FindNotationRubies(u"a｜漢字《かんじ》莫迦《ばか》", u"<>");
  ASSERT_EQ(rubies.size(), 2u);
  EXPECT_EQ(rubies[0].Start, 1u);
  EXPECT_EQ(rubies[0].BaseStart, 2u);
  EXPECT_EQ(rubies[0].BaseEnd, 4u);
  EXPECT_EQ(rubies[0].End, 9u);
  EXPECT_EQ(rubies[0].Reading, u"かんじ");
  EXPECT_EQ(rubies[1].Start, 9u);
  EXPECT_EQ(rubies[1].BaseStart, 9u);
  EXPECT_EQ(rubies[1].End, 15u);
  // The kept record counts in the line as read.
  auto service = Service();
  Lines lines{u"a｜漢字《かんじ》"};
  AnnotationState state;
  AnnotateLines(lines, {}, service, state);
  ASSERT_EQ(state.Runs(0).size(), 1u);
  EXPECT_EQ(state.Runs(0)[0].Offset, 2);
  EXPECT_EQ(state.Runs(0)[0].Length, 2);
  EXPECT_EQ(state.Runs(0)[0].BasePos, 1);
  EXPECT_EQ(state.Runs(0)[0].RubiPos, 3);
}

// A run that got no reading is read again; its mark is not doubled.
TEST(RubyNotation, FailedRunKeepsOneMark) {
  AnnotationSettings settings;
  settings.RubiChar = u"()";
  settings.KanjiMark = u"★";
  Lines lines{u"★𠮷野家(?)で★漢字(かんじ)と"};
  for (int pass = 0; pass < 3; ++pass) {
    auto service = Service();
    AnnotationState state;
    AnnotateLines(lines, settings, service, state);
    EXPECT_EQ(lines[0], u"★𠮷野家(?)で★漢字(かんじ)と") << pass;
    EXPECT_EQ(state.RubiErrCount(), 1);
  }
}

// The user dictionary never reaches into the text's ruby.
TEST(RubyNotation, DictionaryWordsStayOutsideTheTextsRuby) {
  AnnotationSettings settings;
  settings.Dic.push_back({u"字《", u"字<じ>《"});
  auto service = Service();
  Lines lines{u"漢字《かんじ》"};
  AnnotationState state;
  AnnotateLines(lines, settings, service, state);
  EXPECT_EQ(lines[0], u"漢字<かんじ>");
}


// The (base, reading) pairs of a line's own ruby, as the pass hands them to
// the reading service: the notation's and the kept readings in brackets.
TEST(RubyNotation, FindsTheRubyTheTextGivesItself) {
  using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
  const struct {
    const char16_t* Line;
    Pairs Ruby;
  } cases[] = {
      {u"人気のない道", {}},
      {u"人気《ひとけ》のない道", {{u"人気", u"ひとけ"}}},
      {u"｜人気《ひとけ》者", {{u"人気", u"ひとけ"}}},
      {u"洋琴《ピアノ》と漢字<かんじ>と｜驚かし<サプライズ>",
       {{u"洋琴", u"ピアノ"}, {u"漢字", u"かんじ"}, {u"驚かし", u"サプライズ"}}},
      {u"漢字<かんじ>を書<か>く", {{u"漢字", u"かんじ"}, {u"書", u"か"}}},
      // A failure mark, a bracket after no kanji and a 《 of the text give none.
      {u"漢字<?>を<かな>と｜《史記》", {}},
  };
  for (const auto& c : cases) {
    Pairs found;
    for (const TextGloss& g : FindTextRuby(c.Line, u"<>"))
      found.emplace_back(std::u16string(g.Base), std::u16string(g.Reading));
    EXPECT_EQ(found, c.Ruby) << Utf16ToUtf8(c.Line);
  }
}

// The service gets each line's own ruby with the line, foreseen or in hand.
TEST(RubyNotation, ThePassHandsTheServiceEachLinesRuby) {
  struct RubyService : FakeReadingService {
    using FakeReadingService::FakeReadingService;
    bool ReadsAhead() const override { return true; }
    bool Foresee(std::u16string_view line, std::span<const TextGloss> ruby) override {
      Note(u"ahead ", line, ruby);
      return true;
    }
    void SetContext(std::u16string_view line, std::span<const TextGloss> ruby) override {
      Note(u"", line, ruby);
    }
    void Note(std::u16string_view kind, std::u16string_view line, std::span<const TextGloss> ruby) {
      std::u16string n(kind);
      n += line;
      for (const TextGloss& g : ruby) n.append(u" ").append(g.Base).append(u"=").append(g.Reading);
      seen.push_back(Utf16ToUtf8(n));
    }
    std::vector<std::string> seen;
  };
  RubyService service(std::map<std::u16string, std::u16string>{{u"道", u"みち"}});
  Lines lines{u"道", u"人気《ひとけ》の道"};
  AnnotationState state;
  AnnotateLines(lines, {}, service, state);
  EXPECT_EQ(lines[1], u"人気<ひとけ>の道<みち>");
  const std::vector<std::string> expected = {"道", "ahead 人気《ひとけ》の道 人気=ひとけ",
                                             "人気《ひとけ》の道 人気=ひとけ"};
  EXPECT_EQ(service.seen, expected);
}

}  // namespace
}  // namespace kanasoe
