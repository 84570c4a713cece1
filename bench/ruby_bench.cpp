// The whole annotated novel (about 61,000 readings) written in each ruby
// format, from the pass's record to the file's bytes; and the text read back
// from its brackets.
//
//   build/bench/ruby_bench [--text FILE]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "ruby/ruby_text.h"
#include "ruby/ruby_writers.h"

using namespace kanasoe;

namespace {

// Main may replace this, but only before the first call of Novel(), which keeps its result.
const char* textFile = KANASOE_BENCH_TEXT;

// Text holds the lines after the pass, brackets included, and State the pass's record of them; the
// two belong together.
struct AnnotatedNovel {
  Lines Text;
  AnnotationState State;
};

// Annotated once, on first use.
const AnnotatedNovel& Novel() {
  static const std::unique_ptr<AnnotatedNovel> novel = [] {
    auto result = std::make_unique<AnnotatedNovel>();
    std::ifstream in(textFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto text = Utf8ToUtf16(bytes);
    if (!text) {
      std::fprintf(stderr, "ruby_bench: cannot read %s as UTF-8\n", textFile);
      std::exit(1);
    }
    result->Text = SplitLines(*text);
    auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
    if (!service || service->Open() != S_OK) {
      std::fprintf(stderr, "ruby_bench: cannot open the MeCab dictionary\n");
      std::exit(1);
    }
    // The pass rewrites the lines in place, which is what lets BM_FromBrackets find readings in
    // them.
    AnnotateLines(result->Text, AnnotationSettings{}, *service, result->State);
    return result;
  }();
  return *novel;
}

// Times both steps, from record to RubyText and from there to the file's bytes, for one format.
void WriteFormat(benchmark::State& state, ruby::RubyFormat format) {
  // Fetched before the loop, so the annotation done on first use stays out of the time.
  const AnnotatedNovel& novel = Novel();
  size_t bytes = 0, runs = 0;
  for (auto _ : state) {
    const ruby::RubyText text = ruby::FromAnnotationState(novel.Text, novel.State);
    const std::string file = ruby::RubyFileBytes(text, format, u"吾輩は猫である");
    bytes = file.size();
    runs = ruby::RubyCount(text);
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["ruby_runs"] = double(runs);
  // Millions of bytes, not units of 1,048,576.
  state.counters["MB"] = double(bytes) / 1e6;
}

void BM_RubyRtf(benchmark::State& state) { WriteFormat(state, ruby::RubyFormat::RubyRtf); }
void BM_Html(benchmark::State& state) { WriteFormat(state, ruby::RubyFormat::Html); }
void BM_Novel(benchmark::State& state) { WriteFormat(state, ruby::RubyFormat::Novel); }
BENCHMARK(BM_RubyRtf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Html)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Novel)->Unit(benchmark::kMillisecond)->UseRealTime();

// After an edit the window reads the readings back from the brackets.
void BM_FromBrackets(benchmark::State& state) {
  const AnnotatedNovel& novel = Novel();
  // The pair has to be the one the pass wrote around the readings.
  for (auto _ : state) benchmark::DoNotOptimize(ruby::FromBrackets(novel.Text, u"<>"));
}
BENCHMARK(BM_FromBrackets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Stops one short of the end, so a last "--text" with no file after it is left alone.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--text") == 0) {
      textFile = argv[i + 1];
      // Closes the gap before the library sees the arguments, moving the final null pointer too.
      // With argc 5 and the option at 1, arguments 3 and 4 move to 1 and 2, the null to 3, and
      // argc becomes 3.
      for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
      argc -= 2;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
