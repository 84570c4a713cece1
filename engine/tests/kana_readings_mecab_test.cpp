// Readings are kana, whatever the sources say: iteration marks read as the
// kanji they repeat, separators taken out of a source's reading, a candidate
// that is not kana never offered, and "?" where no kana reading is left.
// The sources are named explicitly: IPADIC, UniDic where a case needs it,
// and EDICT as a fixture of our own or not at all.
#include <gtest/gtest.h>

#include <string>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "readings/edict.h"
#include "readings/kana_readings.h"
#include "readings/mecab_dictionary.h"

namespace kanasoe {
namespace {

constexpr char kIpadic[] = "/var/lib/mecab/dic/ipadic-utf8";
constexpr char kUnidic[] = "/var/lib/mecab/dic/unidic";

enum class Sources { Ipadic, IpadicUnidic, IpadicEdict };

// Loaded on the first call and kept for the whole process, so the pointer handed to a service
// stays valid. The load is checked with EXPECT because ASSERT needs a function returning void.
const Edict& SeparatorsEdict() {
  static const Edict edict = [] {
    Edict e;
    EXPECT_TRUE(e.Load(std::string(KANASOE_ENGINE_TEST_DATA) + "/edict-separators.euc"));
    return e;
  }();
  return edict;
}

// Gives null both when the service cannot be created and when it does not open, so a test needs
// one check before using it.
std::unique_ptr<IFELanguage> OpenService(Sources which) {
  ReadingSources sources;
  sources.Dictionary = kIpadic;
  if (which == Sources::IpadicUnidic) sources.SecondDictionary = kUnidic;
  sources.Words = which == Sources::IpadicEdict ? &SeparatorsEdict() : nullptr;
  sources.UseSharedEdict = false;
  auto service = CreateMeCabService(std::move(sources));
  if (service && service->Open() != S_OK) return nullptr;
  return service;
}

// The views point at string literals, which outlive every test. The last field is the number of
// runs expected to end up as "?".
struct Case {
  const char* what;
  Sources sources;
  std::u16string_view text;
  std::u16string_view annotated;
  int failures;
};

// The number of marks decides how much is repeated: in 真黒々 one mark repeats 黒 alone, giving
// まっくろくろ, while in 莫迦々々 two marks repeat both kanji, giving ばかばか. In は木々々 two marks follow a
// single kanji, so the run reads "?" and counts as one failure.
const Case kCases[] = {
    {"々 after one kanji", Sources::Ipadic, u"神々の国", u"神々<かみかみ>の国<くに>", 0},
    {"々 after one kanji, voiced by UniDic", Sources::IpadicUnidic, u"神々の国",
     u"神々<かみがみ>の国<くに>", 0},
    {"々 after two kanji, the last read alone", Sources::Ipadic, u"真黒々な",
     u"真黒々<まっくろくろ>な", 0},
    {"々 after three kanji, the last read alone", Sources::Ipadic, u"万寿山々麓に",
     u"万寿山々麓<まんじゅやまやまふもと>に", 0},
    {"々々 after one kanji: nothing to repeat", Sources::Ipadic, u"は木々々と",
     u"は木々々<?>と", 1},
    {"々々 after two kanji", Sources::Ipadic, u"莫迦々々しい", u"莫迦々々<ばかばか>しい", 0},
    {"々々 after two kanji, both dictionaries", Sources::IpadicUnidic, u"莫迦々々しい",
     u"莫迦々々<ばかばか>しい", 0},
    {"々々 after a numeral's word", Sources::Ipadic, u"一滴々々と",
     u"一滴々々<いってきいってき>と", 0},
    {"々々 after three kanji and more", Sources::Ipadic, u"一枚三円々々で",
     u"一枚三円々々<いちまいさんえんさんえん>で", 0},
    {"々々 after a word of two kanji", Sources::Ipadic, u"自由々々に",
     u"自由々々<じゆうじゆう>に", 0},
    {"人々 as the dictionary reads it", Sources::Ipadic, u"人々と", u"人々<ひとびと>と", 0},
    {"時々 as the dictionary reads it", Sources::Ipadic, u"時々は", u"時々<ときどき>は", 0},
    {"a 々 that repeats nothing", Sources::Ipadic, u"々と", u"々<?>と", 1},
    {"・ in a source's reading", Sources::IpadicEdict, u"達頼喇嘛",
     u"達頼喇嘛<だらいらま>", 0},
    {"an analysis reading nothing of the kanji", Sources::IpadicUnidic, u"醒めぎわ",
     u"醒<さ>めぎわ", 0},
};

class KanaReadings : public ::testing::TestWithParam<Case> {};

TEST_P(KanaReadings, AreKanaAndRepeatWhatTheMarksRepeat) {
  const Case& c = GetParam();
  auto service = OpenService(c.sources);
  ASSERT_TRUE(service);
  Lines lines{std::u16string(c.text)};
  AnnotationState state;
  // Rewrites the lines in place and records each run in the state, so the text and the record are
  // checked separately below.
  AnnotateLines(lines, {}, *service, state);
  service->Close();
  EXPECT_EQ(Utf16ToUtf8(lines[0]), Utf16ToUtf8(c.annotated));
  EXPECT_EQ(state.RubiErrCount(), c.failures);
  for (const RunRecord& run : state.Runs(0)) {
    SCOPED_TRACE(Utf16ToUtf8(run.Reading()));
    // A run's own reading may be "?", but its alternatives may not.
    EXPECT_TRUE(run.Reading() == u"?" || IsKanaReading(run.Reading()));
    // The review list offers kana only.
    for (const ReadingAlternative& a : run.Alternatives)
      EXPECT_TRUE(IsKanaReading(a.Reading)) << Utf16ToUtf8(a.Reading);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KanaReadings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index stands in for the description. Inserting a case renumbers those
                           // after it.
                           return "Case" + std::to_string(info.index);
                         });

// The same reading offered with and without the separator is one candidate.
TEST(KanaReadingsOffered, ASeparatorMakesNoSecondCandidate) {
  auto service = OpenService(Sources::IpadicEdict);
  ASSERT_TRUE(service);
  Lines lines{u"達頼喇嘛と喇嘛"};
  AnnotationState state;
  AnnotateLines(lines, {}, *service, state);
  // Checked before the loop, which would pass without comparing anything if there were no runs.
  // The と splits the text into two.
  ASSERT_EQ(state.RubiCount(0), 2);
  for (const RunRecord& run : state.Runs(0)) {
    SCOPED_TRACE(Utf16ToUtf8(run.Reading()));
    // Compares each pair once, so a reading listed twice fails wherever the two stand.
    for (size_t i = 0; i < run.Alternatives.size(); ++i)
      for (size_t j = i + 1; j < run.Alternatives.size(); ++j)
        EXPECT_NE(run.Alternatives[i].Reading, run.Alternatives[j].Reading);
  }
  EXPECT_EQ(Utf16ToUtf8(lines[0]), Utf16ToUtf8(u"達頼喇嘛<だらいらま>と喇嘛<らま>"));
}

}  // namespace
}  // namespace kanasoe
