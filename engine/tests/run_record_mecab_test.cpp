// What the pass records of a reading chosen among the sources, with IPADIC
// alone and EDICT left out, so that the readings are the same everywhere.
#include <gtest/gtest.h>

#include "engine/annotation.h"
#include "engine/mecab_service.h"

namespace kanasoe {
namespace {

TEST(RunRecordFromMeCab, KeepsTheSourcesChoice) {
  auto service = CreateMeCabService(DefaultMeCabDictionaryDir(), "", {}, false);
  ASSERT_TRUE(service);
  ASSERT_EQ(service->Open(), S_OK);
  Lines lines{u"漢字を書く。"};
  AnnotationState state;
  AnnotateLines(lines, {}, *service, state);
  service->Close();
  ASSERT_EQ(lines[0], u"漢字<かんじ>を書<か>く。");
  ASSERT_EQ(state.RubiCount(0), 2);
  const struct {
    int offset, length, basePos, rubiPos;
    std::u16string_view reading;
  } expected[] = {{0, 2, 0, 2, u"かんじ"}, {3, 1, 8, 9, u"か"}};
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const RunRecord& run = state.Runs(0)[k];
    EXPECT_EQ(run.Offset, expected[k].offset);
    EXPECT_EQ(run.Length, expected[k].length);
    EXPECT_EQ(run.BasePos, expected[k].basePos);
    EXPECT_EQ(run.RubiPos, expected[k].rubiPos);
    EXPECT_EQ(run.KanjiMarkPos, -1);
    EXPECT_EQ(run.Reading(), expected[k].reading);
    EXPECT_EQ(run.Origin, ReadingOrigin::Sources);
    ASSERT_FALSE(run.Alternatives.empty());
    EXPECT_EQ(run.Alternatives[0].Reading, run.Reading());
    EXPECT_EQ(run.Alternatives[0].Sources, unsigned(kSourceIpadic));
    EXPECT_EQ(run.Probability, run.Alternatives[0].Probability);
    EXPECT_GT(run.Probability, 0.5);
    EXPECT_LE(run.Probability, 1.0);
  }
  EXPECT_EQ(state.RubiErrCount(), 0);
}

}  // namespace
}  // namespace kanasoe
