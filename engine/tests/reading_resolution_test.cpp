#include "engine/reading_resolution.h"

#include <gtest/gtest.h>

#include "engine/tests/fake_reading_service.h"

namespace kanasoe {
namespace {

using testing::FakeReadingService;

TEST(ResolveReading, CutsTheReadingBackToTheKanji) {
  FakeReadingService service({
      {u"書く", u"かく"},
      {u"行った", u"いった"},
      {u"漢字", u"かんじ"},
      {u"東京タワー", u"とうきょうたわー"},
      {u"タワー", u"たわー"},
      {u"東京ドームで", u"とうきょうどーむで"},
      {u"ドームで", u"どーむで"},
      {u"日本ABCDEFG", u"にほんえーびー"},
      {u"ABCDE", u"びー"},
      {u"一ア", u"いちあ"},
      {u"ア", u"い"},
      {u"二ア", u"にあ"},
      {u"書イ", u"かい"},
  });
  struct Case {
    std::u16string text;
    int kanjiCount;
    std::u16string expected;
    int failures;
  } cases[] = {
      {u"書く", 1, u"か", 0},
      {u"行った", 1, u"い", 0},
      {u"漢字", 2, u"かんじ", 0},
      {u"東京タワー", 2, u"とうきょう", 0},
      {u"東京ドームで", 2, u"とうきょう", 0},
      // the retry asks for the first five units of the trailing text only
      {u"日本ABCDEFG", 2, u"にほんえー", 0},
      // the only match of the retry lies within the kanji's share
      {u"一ア", 1, u"?", 1},
      {u"二ア", 1, u"?", 1},   // no match at all after the retry
      {u"未知", 2, u"?", 1},   // the first request fails
      {u"書イ", 1, u"?", 1},   // the retry fails
  };
  for (const auto& c : cases) {
    int failures = 0;
    EXPECT_EQ(ResolveReading(service, {c.text, c.kanjiCount}, failures), c.expected)
        << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(failures, c.failures);
  }
}

TEST(ResolveReading, SendsAtMost1023Units) {
  const std::u16string run(1100, u'字');
  FakeReadingService service({{std::u16string(1023, u'字'), u"じ"}});
  int failures = 0;
  EXPECT_EQ(ResolveReading(service, {run, 1100}, failures), u"じ");
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_EQ(service.requests[0].size(), 1023u);
}

TEST(ResolveReading, RetryAsksForFiveUnitsOfTheTrailingText) {
  FakeReadingService service({{u"字アイウエオカキクケコサシ", u"じあいうえおかきくけこさし"},
                              {u"アイウエオ", u"あいうえお"}});
  int failures = 0;
  EXPECT_EQ(ResolveReading(service, {u"字アイウエオカキクケコサシ", 1}, failures), u"じ");
  ASSERT_EQ(service.requests.size(), 2u);
  EXPECT_EQ(service.requests[1], u"アイウエオ");
}

}  // namespace
}  // namespace kanasoe
