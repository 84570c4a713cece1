// The second dictionary read on a thread of its own gives exactly what it
// gives read in turn, line after line and piece after piece of a long line.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/mapped_files.h"
#include "base/tests/test_files.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "readings/read_ahead.h"

namespace kanasoe {
namespace {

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
  // The sources named here, whatever the environment says: EDICT left out.
  const std::string dir = DefaultMeCabDictionaryDir();
  auto service = CreateMeCabService(dir, withSecond ? dir : std::string(), {}, /*useEdict=*/false);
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

// Longest a forked child may take.
constexpr unsigned kChildSeconds = 60;

// Whether the first dictionary's sys.dic lies in memory whole after a pass
// over `lines` by a service with two dictionaries, on one processor or
// more. In a child process: the dictionaries come in once for a program.
bool DictionaryInMemoryAfter(const Lines& lines, bool oneProcessor) {
  const pid_t child = ::fork();
  if (child == 0) {
    // A child that hangs is ended by the alarm's signal: the test fails, it does not hang.
    ::alarm(kChildSeconds);
    auto service = Service(oneProcessor, true);
    Lines text = lines;
    AnnotationState state;
    if (!service) ::_exit(2);
    AnnotateLines(text, AnnotationSettings{}, *service, state);
    std::ifstream in("/proc/self/maps");
    std::ostringstream maps;
    maps << in.rdbuf();
    const auto folder = std::filesystem::canonical(DefaultMeCabDictionaryDir()).string();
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
  EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      << "the child took more than " << kChildSeconds << " s";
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
