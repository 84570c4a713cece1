// Checks that a pass's record describes its text, for the engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/annotation_state.h"

namespace kanasoe::testing {

// Every run of `state` stands in AfterRubiSL where the record says: its
// annotation at RubiPos, its base at BasePos (the same units as at Offset of
// BeforeRubiSL), and `mark` at KanjiMarkPos, directly before the base.
inline void ExpectRecordDescribesText(const AnnotationState& state, std::u16string_view mark) {
  ASSERT_EQ(state.LineCount(), state.AfterRubiSL.size());
  ASSERT_EQ(state.LineCount(), state.BeforeRubiSL.size());
  for (size_t i = 0; i < state.LineCount(); ++i) {
    const std::u16string& out = state.AfterRubiSL[i];
    const std::u16string& in = state.BeforeRubiSL[i];
    int previousEnd = 0;
    for (size_t k = 0; k < state.Runs(i).size(); ++k) {
      const RunRecord& run = state.Runs(i)[k];
      SCOPED_TRACE(::testing::Message() << "line " << i << ", run " << k);
      ASSERT_GE(run.BasePos, previousEnd);
      ASSERT_LE(size_t(run.End()), out.size());
      EXPECT_EQ(out.substr(size_t(run.RubiPos), run.Rubi.size()), run.Rubi);
      ASSERT_LE(size_t(run.Offset + run.Length), in.size());
      EXPECT_EQ(out.substr(size_t(run.BasePos), size_t(run.Length)),
                in.substr(size_t(run.Offset), size_t(run.Length)));
      EXPECT_LE(run.BasePos + run.Length, run.RubiPos);
      if (run.KanjiMarkPos >= 0) {
        EXPECT_EQ(out.substr(size_t(run.KanjiMarkPos), mark.size()), mark);
        EXPECT_EQ(run.KanjiMarkPos + int(mark.size()), run.BasePos);
      }
      previousEnd = run.End();
    }
  }
}

}  // namespace kanasoe::testing
