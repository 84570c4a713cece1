// kanasoe-cli -f json on one long line: a file's line reaches the writer
// whole, so its time should grow with the runs, not with their square.
//   json_output_bench     25,000 and 100,000 runs (250 KB and 1 MB of UTF-8)
#include <benchmark/benchmark.h>

#include <streambuf>
#include <string>

#include "cli/json_output.h"

namespace {

using namespace kanasoe;

// Takes every byte and keeps none: the writer's own work is what is timed.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// `runs` times "𠮷野と" (10 bytes of UTF-8), each 𠮷野 a run read よしの.
AnnotationState LongLine(int runs) {
  AnnotationState state;
  std::u16string line;
  state.StartPass(1);
  state.AddLine();
  for (int i = 0; i < runs; ++i) {
    RunRecord run;
    run.Offset = static_cast<int>(line.size());
    run.Length = 3;
    run.Rubi = u"<よしの>";
    run.Probability = 0.9;
    run.Alternatives = {{u"よしの", 0.9, 1}};
    state.Add(std::move(run));
    line += u"𠮷野と";
  }
  state.BeforeRubiSL = {line};
  return state;
}

void BM_JsonLongLine(benchmark::State& bench) {
  const int runs = static_cast<int>(bench.range(0));
  const AnnotationState state = LongLine(runs);
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : bench) {
    auto writer = cli::MakeJsonWriter(out);
    writer->StartInput();
    writer->Piece(state, 0);
    writer->LineEnd("\n");
  }
  bench.SetItemsProcessed(bench.iterations() * runs);
}
BENCHMARK(BM_JsonLongLine)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
