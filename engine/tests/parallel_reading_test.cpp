// The second dictionary read on a thread of its own gives exactly what it
// gives read in turn, line after line and piece after piece of a long line.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/annotation.h"
#include "engine/background_worker.h"
#include "engine/mecab_service.h"

namespace kanasoe {
namespace {

TEST(BackgroundWorker, RunsJobsInOrderAndHandsBackWhatTheyThrow) {
  BackgroundWorker worker;
  std::vector<int> done;
  for (int i = 0; i < 50; ++i) worker.Post([&done, i] { done.push_back(i); });
  worker.Wait();
  ASSERT_EQ(done.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(done[i], i);

  worker.Post([] { throw std::runtime_error("no memory"); });
  EXPECT_THROW(worker.Wait(), std::runtime_error);
  worker.Wait();  // reported once
  std::atomic<bool> ran = false;
  worker.Post([&ran] { ran = true; });
  worker.Wait();
  EXPECT_TRUE(ran);
}

// A service over IPADIC with IPADIC again as the second opinion, created
// while this thread may use one processor only (so it reads in turn) or
// every processor it had.
std::unique_ptr<IFELanguage> Service(bool oneProcessor) {
  cpu_set_t all;
  CPU_ZERO(&all);
  sched_getaffinity(0, sizeof all, &all);
  if (oneProcessor) {
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  const std::string dir = ChooseMeCabDictionaryDir();
  auto service = CreateMeCabService(dir, dir);
  sched_setaffinity(0, sizeof all, &all);
  if (service && service->Open() != S_OK) return nullptr;
  return service;
}

Lines Text() {
  std::u16string longLine;  // several pieces, each read while the one before is used
  while (longLine.size() < 3 * 4096) longLine += u"吾輩は猫である。名前はまだ無い。何でも薄暗い所で泣いていた事だけは記憶している。";
  return {u"漢字を書く。", u"かなだけの行", u"", longLine, u"東京へ行く日本の人々。悪るい", u"一本の木"};
}

TEST(ParallelReading, GivesWhatReadingInTurnGives) {
  if (!CanRunInParallel()) GTEST_SKIP() << "one processor: nothing runs in parallel";
  AnnotationState states[2];
  Lines results[2];
  for (int parallel = 0; parallel < 2; ++parallel) {
    auto service = Service(parallel == 0);
    ASSERT_TRUE(service);
    results[parallel] = Text();
    AnnotateLines(results[parallel], AnnotationSettings{}, *service, states[parallel]);
  }
  ASSERT_EQ(results[0], results[1]);
  ASSERT_EQ(states[0].Choices.size(), states[1].Choices.size());
  size_t runs = 0;
  for (size_t line = 0; line < states[0].Choices.size(); ++line) {
    const auto& a = states[0].Choices[line];
    const auto& b = states[1].Choices[line];
    ASSERT_EQ(a.size(), b.size()) << line;
    for (size_t i = 0; i < a.size(); ++i, ++runs) {
      EXPECT_EQ(a[i].Reading, b[i].Reading);
      EXPECT_EQ(a[i].Probability, b[i].Probability);
      ASSERT_EQ(a[i].Alternatives.size(), b[i].Alternatives.size());
      for (size_t k = 0; k < a[i].Alternatives.size(); ++k) {
        EXPECT_EQ(a[i].Alternatives[k].Reading, b[i].Alternatives[k].Reading);
        EXPECT_EQ(a[i].Alternatives[k].Sources, b[i].Alternatives[k].Sources);
      }
    }
  }
  EXPECT_GT(runs, 1000u);
}

}  // namespace
}  // namespace kanasoe
