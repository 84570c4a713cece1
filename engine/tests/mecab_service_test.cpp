// Readings from the real MeCab dictionary.
#include "engine/mecab_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/annotation.h"
#include "engine/reading_resolution.h"

namespace kanasoe {
namespace {

// IPADIC alone and no EDICT, whatever the machine has installed or the
// environment names.
std::unique_ptr<IFELanguage> OpenService() {
  auto service = CreateMeCabService(DefaultMeCabDictionaryDir(), "", {}, /*useEdict=*/false);
  if (service && service->Open() != S_OK) return nullptr;
  return service;
}

// Makes failure messages readable. Each UTF-16 unit is encoded by itself: あ (0x3042) takes the
// last branch and gives E3 81 82.
std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    else out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
  }
  return out;
}

TEST(MeCabService, ReadsInHiragana) {
  auto service = OpenService();
  ASSERT_TRUE(service);
  struct Case {
    std::u16string text, reading;
  } cases[] = {
      {u"書く", u"かく"},
      {u"東京タワー", u"とうきょうたわー"},
      {u"ひらがなとカタカナ", u"ひらがなとかたかな"},
      {u"漢字 and 2 words", u"かんじ and 2 words"},  // spaces come back
      {u"今日は、晴れ。", u"きょうは、はれ。"},
  };
  for (const auto& c : cases) {
    std::u16string reading;
    EXPECT_EQ(service->GetPhonetic(c.text, 1, -1, reading), S_OK) << Utf8(c.text);
    EXPECT_EQ(reading, c.reading) << Utf8(c.text) << " → " << Utf8(reading);
  }
}

TEST(MeCabService, UnknownKanjiIsAFailedRequest) {
  auto service = OpenService();
  ASSERT_TRUE(service);
  std::u16string reading;
  // The character is one kanji in two units, a surrogate pair. The request has to fail rather than
  // succeed with a made-up or empty reading.
  EXPECT_NE(service->GetPhonetic(u"\xD842\xDFB7", 1, -1, reading), S_OK);  // 𠮷
}

// The count says how many kanji the run holds, and the result covers the kanji without the kana
// after them: 行った is read いった, and った is cut off to leave い.
TEST(MeCabService, ResolvesRealRuns) {
  auto service = OpenService();
  ASSERT_TRUE(service);
  struct Case {
    std::u16string text;
    int kanjiCount;
    std::u16string reading;
  } cases[] = {
      {u"書く", 1, u"か"},       {u"行った", 1, u"い"},
      {u"東京タワー", 2, u"とうきょう"}, {u"今日は", 2, u"きょう"},
      {u"晴れ", 1, u"は"},
  };
  for (const auto& c : cases) {
    int failures = 0;
    EXPECT_EQ(ResolveReading(*service, {c.text, c.kanjiCount}, failures), c.reading)
        << Utf8(c.text);
    // The counter is passed by reference, so this also catches a reading that came out right only
    // after a request had failed.
    EXPECT_EQ(failures, 0);
  }
}

// Runs the whole pass, where a run is read with its line around it. That is how 一本 becomes いっぽん
// and 二人 becomes ふたり, and why kana inside a word, as in 真っ赤, stay outside the brackets.
TEST(MeCabService, ReadsRunsInTheirSentence) {
  auto service = OpenService();
  ASSERT_TRUE(service);
  struct Case {
    std::u16string line, expected;
  } cases[] = {
      {u"今日は晴れ", u"今日<きょう>は晴<は>れ"},
      {u"真っ赤な花", u"真<ま>っ赤<か>な花<はな>"},
      {u"お父さんが来た", u"お父<とう>さんが来<き>た"},
      {u"東京タワーへ行った", u"東京<とうきょう>タワーへ行<い>った"},
      {u"三ヶ月", u"三ヶ月<さんかげつ>"},
      {u"一ヶ月", u"一ヶ月<いっかげつ>"},
      {u"人々", u"人々<ひとびと>"},
      {u"鉛筆が一本と八百円", u"鉛筆<えんぴつ>が一本<いっぽん>と八百円<はっぴゃくえん>"},
      {u"二人で日本へ", u"二人<ふたり>で日本<にほん>へ"},
      // A verb or adjective written with one kana too many is read through
      // the word without it; a noun before kana that make no such word
      // keeps its own reading.
      {u"悪るい", u"悪<わ>るい"},
      {u"驚ろいた", u"驚<おど>ろいた"},
      {u"珍らしい", u"珍<めず>らしい"},
      {u"勉強した。悪るい", u"勉強<べんきょう>した。悪<わ>るい"},
  };
  for (const auto& c : cases) {
    Lines lines{c.line};
    AnnotationState state;
    // The pass rewrites the lines in place, so the result is read from the same object.
    AnnotateLines(lines, {}, *service, state);
    EXPECT_EQ(lines[0], c.expected) << Utf8(lines[0]);
  }
}

// The service says how it chose each run, by value, for the pass to keep;
// the retry for the trailing text changes nothing of it.
TEST(MeCabService, HandsTheChoiceToThePass) {
  auto service = OpenService();
  ASSERT_TRUE(service);
  Lines lines{u"漢字を書く。東京タワーへ行った"};
  AnnotationState state;
  AnnotateLines(lines, {}, *service, state);
  ASSERT_EQ(state.RubiCount(0), 4);
  const char16_t* readings[] = {u"かんじ", u"か", u"とうきょう", u"い"};
  for (size_t i = 0; i < 4; ++i) {
    const RunRecord& run = state.Runs(0)[i];
    EXPECT_EQ(run.Reading(), readings[i]);
    ASSERT_FALSE(run.Alternatives.empty());
    EXPECT_EQ(run.Alternatives.front().Reading, readings[i]);
    EXPECT_EQ(run.Alternatives.front().Sources, unsigned{kSourceIpadic});
    // The model's probability, not the 1 of a service that does not say.
    EXPECT_GT(run.Probability, 0.0);
    EXPECT_LT(run.Probability, 1.0);
  }
}

// The user's choice for a base, and the text's own ruby, reach the later runs
// of that base as a reading the document offers.
TEST(MeCabService, TheDocumentOffersItsOwnReadings) {
  for (const bool userChoice : {true, false}) {
    SCOPED_TRACE(userChoice ? "the user's choice" : "the text's ruby");
    auto service = OpenService();
    ASSERT_TRUE(service);
    Lines lines{u"人気がない。"};
    if (userChoice) service->NoteUserChoice(u"人気", u"ひとけ");
    else lines.insert(lines.begin(), u"人気《ひとけ》");
    AnnotationState state;
    AnnotateLines(lines, {}, *service, state);
    const RunRecord& run = state.Runs(lines.size() - 1)[0];
    const auto offered = std::find_if(run.Alternatives.begin(), run.Alternatives.end(),
                                      [](const auto& a) { return a.Reading == u"ひとけ"; });
    ASSERT_NE(offered, run.Alternatives.end());
    EXPECT_EQ(offered->Sources, unsigned{kSourceDocument});
  }
}

TEST(MeCabService, AnyTextGivesAWellFormedPass) {
  auto service = OpenService();
  ASSERT_TRUE(service);
  // Kanji, kana, counters, spaces, controls, NUL, lone and paired surrogates.
  // Built from its length: it holds a NUL.
  using namespace std::string_view_literals;
  const std::u16string alphabet(
      u"漢字一二三百本人日々ヶあいうアイウー 　\t\0\x01+^<>?aZ9１、。\xD842\xDFB7\xDC00\xD800"sv);
  ASSERT_EQ(alphabet.size(), 38u);
  ASSERT_EQ(alphabet[21], u'\0');
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 300; ++round) {
    std::u16string line;
    const int length = next() % 40;
    for (int i = 0; i < length; ++i) line += alphabet[next() % alphabet.size()];
    Lines lines{line};
    AnnotationState state;
    AnnotationSettings settings;
    if (round % 3 == 0) settings.Dic = {{u"本人", u"本人<ほんにん>"}};
    AnnotateLines(lines, settings, *service, state);
    ASSERT_EQ(state.LineCount(), 1u);
    for (int k = 0; k < state.RubiCount(0); ++k) {
      const std::u16string& rubi = state.Rubi(0, k);
      ASSERT_LE(state.RubiPos(0, k) + rubi.size(), lines[0].size());
      EXPECT_EQ(lines[0].substr(state.RubiPos(0, k), rubi.size()), rubi);
    }
  }
}

TEST(MeCabService, MissingDictionaryIsReported) {
  std::string error;
  EXPECT_FALSE(CheckMeCabDictionary("/nonexistent/dic", &error));
  EXPECT_NE(error.find("/nonexistent/dic"), std::string::npos);
  // No service is made for a missing folder: the pointer is null, before any call to Open.
  EXPECT_FALSE(CreateMeCabService("/nonexistent/dic"));
}

// A folder passed in is returned as it is; with none, the environment variable decides, and the
// default comes last.
TEST(MeCabService, DictionaryFolderChoice) {
  EXPECT_EQ(ChooseMeCabDictionaryDir("/given"), "/given");
  setenv("KANASOE_MECAB_DICDIR", "/from/env", 1);
  EXPECT_EQ(ChooseMeCabDictionaryDir(), "/from/env");
  // The variable belongs to the whole process; left set, it would send later calls without an
  // argument to /from/env.
  unsetenv("KANASOE_MECAB_DICDIR");
  EXPECT_EQ(ChooseMeCabDictionaryDir(), DefaultMeCabDictionaryDir());
}

}  // namespace
}  // namespace kanasoe
