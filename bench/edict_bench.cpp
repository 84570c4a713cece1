// Reading Debian's EDICT file into the lookup table (done once, when the
// table file is missing or stale), the table's size and the peak memory the
// reading takes; what a run does instead (stamp the word list, map and check
// the table file); and a lookup.
//   build/bench/edict_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "base/regular_file.h"
#include "readings/edict.h"
#include "readings/edict_table_file.h"

namespace {

const std::string kPath = kanasoe::ChooseEdictPath();

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_EdictLoad(benchmark::State& state) {
  const long before = PeakKb();
  size_t bytes = 0, entries = 0;
  for (auto _ : state) {
    kanasoe::Edict edict;
    if (!edict.Load(kPath)) {
      state.SkipWithError(("cannot read " + kPath).c_str());
      return;
    }
    bytes = edict.MemoryBytes();
    entries = edict.EntryCount();
  }
  state.counters["entries"] = double(entries);
  state.counters["table_MB"] = double(bytes) / (1024 * 1024);
  state.counters["peak_growth_MB"] = double(PeakKb() - before) / 1024;
}
BENCHMARK(BM_EdictLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// What every run does: the word list stamped, its table file mapped and checked.
void BM_EdictOpenTableFile(benchmark::State& state) {
  const std::filesystem::path table =
      std::filesystem::temp_directory_path() / ("edict-bench-" + std::to_string(::getpid()));
  kanasoe::EdictOutcome outcome;
  if (!kanasoe::OpenEdict(kPath, table, outcome)) {
    state.SkipWithError(("cannot read " + kPath).c_str());
    return;
  }
  for (auto _ : state) {
    auto opened = kanasoe::OpenEdict(kPath, table, outcome);
    benchmark::DoNotOptimize(opened);
  }
  std::filesystem::remove(table);
}
BENCHMARK(BM_EdictOpenTableFile)->Unit(benchmark::kMicrosecond);

void BM_EdictStampWordList(benchmark::State& state) {
  for (auto _ : state) {
    const kanasoe::RegularFile file(kPath, kanasoe::kMaxEdictBytes);
    auto stamp = kanasoe::StampOf(file);
    benchmark::DoNotOptimize(stamp);
  }
}
BENCHMARK(BM_EdictStampWordList)->Unit(benchmark::kMicrosecond);

void BM_EdictLookup(benchmark::State& state) {
  kanasoe::Edict edict;
  if (!edict.Load(kPath)) {
    state.SkipWithError(("cannot read " + kPath).c_str());
    return;
  }
  const std::u16string words[] = {u"日本", u"書く", u"漢字", u"東京", u"無い語"};
  size_t n = 0;
  for (auto _ : state)
    for (const auto& w : words) n += edict.Lookup(w).size();
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_EdictLookup);

}  // namespace

BENCHMARK_MAIN();
