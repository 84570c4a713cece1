// The second dictionary read on a thread of its own gives exactly what it
// gives read in turn, line after line and piece after piece of a long line.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <stdexcept>
#include <vector>

#include "base/mapped_files.h"
#include "base/tests/test_files.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "engine/read_ahead.h"

namespace kanasoe {
namespace {

// A text's result (its length, and who worked it out) in the ReadAhead tests.
struct Worked {
  size_t Length = 0;
  int Runner = -1;
};

// Offers `count` texts (1, 2, … units long) as a pass does, a few ahead of
// the one taken, and checks each one's result; how many were offered.
size_t TakeInOrder(ReadAhead<Worked>& ahead, int count) {
  std::vector<std::u16string> texts;
  for (int i = 1; i <= count; ++i) texts.push_back(std::u16string(i, u'字'));
  size_t offered = 0;
  for (const std::u16string& text : texts) {
    while (offered < texts.size() && ahead.Foresee(texts[offered])) ++offered;
    Worked w;
    ahead.Take(text, w);
    EXPECT_EQ(w.Length, text.size());
  }
  return offered;
}

TEST(ReadAhead, GivesEachForeseenTextItsResultInOrder) {
  ReadAhead<Worked> ahead(
      [](std::u16string_view text, Worked& w, ReadAhead<Worked>::Runner runner) {
        w = {text.size(), runner};
      },
      4, 1000);
  EXPECT_EQ(TakeInOrder(ahead, 40), 40u);
}

TEST(ReadAhead, KeepsTheQueueWithinItsLimits) {
  ReadAhead<Worked> ahead([](std::u16string_view t, Worked& w, auto) { w.Length = t.size(); }, 3, 20);
  EXPECT_TRUE(ahead.Foresee(u"一"));
  EXPECT_TRUE(ahead.Foresee(u"二二"));
  EXPECT_TRUE(ahead.Foresee(u"一"));  // waits already: not queued twice
  EXPECT_TRUE(ahead.Foresee(u"三三三"));
  EXPECT_FALSE(ahead.Foresee(u"四四四四"));  // full
  Worked w;
  ahead.Take(u"一", w);
  EXPECT_TRUE(ahead.Foresee(u"四四四四"));  // room again
  ahead.Take(u"二二", w);
  EXPECT_FALSE(ahead.Foresee(std::u16string(14, u'長')));  // 3 + 4 + 14 units: too many
  EXPECT_TRUE(ahead.Foresee(std::u16string(13, u'長')));
  ahead.Take(u"三三三", w);
  ahead.Take(u"四四四四", w);
  ahead.Take(std::u16string(13, u'長'), w);
  EXPECT_TRUE(ahead.Foresee(std::u16string(100, u'長')));  // alone, however long
}

// The line in hand goes in only where it is taken next: behind the piece of
// it queued before, or into an empty queue, never behind lines wanted later
// (which taking it would drop, their work lost).
TEST(ReadAhead, QueuesTheLineInHandOnlyWhereItIsTakenNext) {
  std::atomic<int> worked{0};
  ReadAhead<Worked> ahead(
      [&](std::u16string_view t, Worked& w, auto) {
        w.Length = t.size();
        ++worked;
      },
      8, 1000);
  EXPECT_TRUE(ahead.ForeseeAfter(u"一", u""));  // nothing waits
  EXPECT_TRUE(ahead.ForeseeAfter(u"二二", u"一"));
  EXPECT_TRUE(ahead.Foresee(u"三三三"));  // a line ahead
  EXPECT_FALSE(ahead.ForeseeAfter(u"四四四四", u"二二"));  // would stand behind 三三三
  EXPECT_FALSE(ahead.ForeseeAfter(u"四四四四", u""));
  EXPECT_TRUE(ahead.ForeseeAfter(u"二二", u"九"));  // queued already
  EXPECT_TRUE(ahead.ForeseeAfter(u"五五五五五", u"三三三"));
  const std::pair<const char16_t*, size_t> asked[] = {
      {u"一", 1}, {u"二二", 2}, {u"四四四四", 4}, {u"三三三", 3}, {u"五五五五五", 5}};
  for (const auto& [text, length] : asked) {
    Worked w;
    ahead.Take(text, w);
    EXPECT_EQ(w.Length, length);
  }
  EXPECT_EQ(worked, 5);  // each once: nothing was dropped and worked again
}

// Texts asked for out of the foreseen order, or never foreseen, are worked
// out all the same; the ones skipped over are dropped, and one never
// foreseen leaves the queue as it is.
TEST(ReadAhead, WorksOutWhatWasNotForeseen) {
  ReadAhead<Worked> ahead([](std::u16string_view t, Worked& w, auto) { w.Length = t.size(); }, 4, 1000);
  for (const char16_t* text : {u"一", u"二二", u"三三三", u"四四四四"}) ASSERT_TRUE(ahead.Foresee(text));
  const std::pair<const char16_t*, size_t> asked[] = {
      {u"二二", 2}, {u"五五五五五", 5}, {u"三三三", 3}, {u"一", 1}};
  for (const auto& [text, length] : asked) {
    Worked w;
    ahead.Take(text, w);
    EXPECT_EQ(w.Length, length);
  }
  // "一" was dropped when "二二" was taken; "四四四四" still waits.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ahead.Foresee(std::u16string(i + 6, u'六')));
  EXPECT_FALSE(ahead.Foresee(u"九"));
  Worked w;
  ahead.Take(u"四四四四", w);
  EXPECT_EQ(w.Length, 4u);
  EXPECT_TRUE(ahead.Foresee(u"九"));
}

TEST(ReadAhead, HandsBackWhatTheWorkThrew) {
  ReadAhead<Worked> ahead(
      [](std::u16string_view t, Worked& w, auto) {
        if (t == u"悪") throw std::runtime_error("no memory");
        w.Length = t.size();
      },
      4, 1000);
  for (const char16_t* text : {u"良", u"悪", u"良良"}) ASSERT_TRUE(ahead.Foresee(text));
  Worked w;
  ahead.Take(u"良", w);
  EXPECT_THROW(ahead.Take(u"悪", w), std::runtime_error);
  ahead.Take(u"良良", w);
  EXPECT_EQ(w.Length, 2u);
  EXPECT_THROW(ahead.Take(u"悪", w), std::runtime_error);  // not foreseen: worked out here
}

// With slow work both threads take part, and nothing is lost or repeated.
TEST(ReadAhead, BothThreadsWork) {
  if (!CanRunInParallel()) GTEST_SKIP() << "one processor: nothing runs in parallel";
  std::atomic<int> runs[2] = {0, 0};
  ReadAhead<Worked> ahead(
      [&](std::u16string_view t, Worked& w, ReadAhead<Worked>::Runner runner) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        w = {t.size(), runner};
        ++runs[runner];
      },
      8, 10000);
  EXPECT_EQ(TakeInOrder(ahead, 60), 60u);
  EXPECT_EQ(runs[0] + runs[1], 60);
  EXPECT_GT(runs[ReadAhead<Worked>::kHelper], 10);
  EXPECT_GT(runs[ReadAhead<Worked>::kCaller], 10);
}

// A service over IPADIC, alone or with IPADIC again as the second opinion,
// created while this thread may use one processor only (so it reads in
// turn) or every processor it had.
std::unique_ptr<IFELanguage> Service(bool oneProcessor, bool withSecond) {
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
  auto service = CreateMeCabService(dir, withSecond ? dir : std::string());
  sched_setaffinity(0, sizeof all, &all);
  if (service && service->Open() != S_OK) return nullptr;
  return service;
}

Lines Text() {
  // Several pieces, each read while the one before is used.
  std::u16string longLine;
  while (longLine.size() < 40000) longLine += u"吾輩は猫である。名前はまだ無い。何でも薄暗い所で泣いていた事だけは記憶している。";
  return {u"漢字を書く。", u"かなだけの行", u"", longLine, u"東京へ行く日本の人々。悪るい", u"一本の木"};
}

class ParallelReading : public ::testing::TestWithParam<bool> {};

TEST_P(ParallelReading, GivesWhatReadingInTurnGives) {
  if (!CanRunInParallel()) GTEST_SKIP() << "one processor: nothing runs in parallel";
  AnnotationState states[2];
  Lines results[2];
  for (int parallel = 0; parallel < 2; ++parallel) {
    auto service = Service(parallel == 0, GetParam());
    ASSERT_TRUE(service);
    results[parallel] = Text();
    AnnotateLines(results[parallel], AnnotationSettings{}, *service, states[parallel]);
  }
  ASSERT_EQ(results[0], results[1]);
  ASSERT_EQ(states[0].LineCount(), states[1].LineCount());
  size_t runs = 0;
  for (size_t line = 0; line < states[0].LineCount(); ++line) {
    const auto a = states[0].Runs(line);
    const auto b = states[1].Runs(line);
    ASSERT_EQ(a.size(), b.size()) << line;
    for (size_t i = 0; i < a.size(); ++i, ++runs) {
      EXPECT_EQ(a[i].Rubi, b[i].Rubi);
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

// Whether the first dictionary's sys.dic lies in memory whole after a pass
// over `lines` by a service with two dictionaries, on one processor or
// more. In a child process: the dictionaries come in once for a program.
bool DictionaryInMemoryAfter(const Lines& lines, bool oneProcessor) {
  const pid_t child = ::fork();
  if (child == 0) {
    auto service = Service(oneProcessor, true);
    Lines text = lines;
    AnnotationState state;
    if (!service) ::_exit(2);
    AnnotateLines(text, AnnotationSettings{}, *service, state);
    std::ifstream in("/proc/self/maps");
    std::ostringstream maps;
    maps << in.rdbuf();
    const auto folder = std::filesystem::canonical(ChooseMeCabDictionaryDir()).string();
    const auto ranges = MappedFolder::RangesOfFolder(maps.str(), folder);
    const auto sysDic = std::max_element(ranges.begin(), ranges.end(), [](auto& a, auto& b) {
      return a.End - a.Begin < b.End - b.Begin;
    });
    if (sysDic == ranges.end()) ::_exit(2);
    const size_t size = sysDic->End - sysDic->Begin;
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    ::_exit(test::PresentPages(reinterpret_cast<const void*>(sysDic->Begin), size) == size / page
                ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A long text of many different words touches most of the dictionaries:
// they are brought in at once. A long text of a few words again and again
// touches few of their pages, and a short one pays more to bring them in
// than it gains: both leave them to come in as they are touched.
TEST(ParallelReading, OnlyALongTextOfManyWordsBringsTheDictionariesIn) {
  Lines manyWords;  // 20,000 kanji one after another, each its own word
  for (char16_t kanji = 0x4E00; kanji < 0x4E00 + 20000;) {
    std::u16string line;
    for (int i = 0; i < 20; ++i, ++kanji) (line += kanji) += u'の';
    manyWords.push_back(line + u"。");
  }
  const Lines fewWords = Text();  // one sentence again and again, 40,000 units
  const Lines shortText(manyWords.begin(), manyWords.begin() + 100);
  for (bool oneProcessor : {false, true}) {
    SCOPED_TRACE(oneProcessor ? "one processor" : "two threads");
    EXPECT_TRUE(DictionaryInMemoryAfter(manyWords, oneProcessor));
    EXPECT_FALSE(DictionaryInMemoryAfter(fewWords, oneProcessor));
    EXPECT_FALSE(DictionaryInMemoryAfter(shortText, oneProcessor));
  }
}

INSTANTIATE_TEST_SUITE_P(OneOrTwoDictionaries, ParallelReading, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Two" : "One"; });

}  // namespace
}  // namespace kanasoe
