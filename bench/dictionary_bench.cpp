// The annotation pass over a whole novel without a user dictionary and with
// one of 100,000 entries: the dictionary's words are found in one scan of
// each line, so a large dictionary costs little.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>

#include "base/text_lines.h"
#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"

namespace kanasoe {
namespace {

const Lines& Novel() {
  static const Lines lines = [] {
    std::ifstream in(KANASOE_BENCH_TEXT, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    return SplitLines(Utf8ToUtf16(bytes).value_or(u""));
  }();
  return lines;
}

// Words made of the novel's own characters (so that many of them occur),
// two to four units long, each with a reading form.
Dictionary MakeDictionary(int entries) {
  std::u16string pool;
  for (const auto& line : Novel())
    for (char16_t c : line)
      if (c >= 0x4E00 && c <= 0x9FCF) pool += c;
  std::mt19937 random(7);
  Dictionary dic;
  dic.reserve(entries);
  for (int i = 0; i < entries; ++i) {
    const int length = 2 + int(random() % 3);
    const size_t at = random() % (pool.size() - length);
    std::u16string word = pool.substr(at, length);
    dic.push_back({word, word + u"<よみ>"});
  }
  return dic;
}

void BM_NovelPass(benchmark::State& state) {
  auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
  if (!service || service->Open() != S_OK) {
    state.SkipWithError("no MeCab dictionary");
    return;
  }
  AnnotationSettings settings;
  settings.Dic = MakeDictionary(int(state.range(0)));
  for (auto _ : state) {
    Lines lines = Novel();
    AnnotationState annotation;
    AnnotateLines(lines, settings, *service, annotation);
    benchmark::DoNotOptimize(annotation.RubiErrCount());
  }
  state.counters["entries"] = double(settings.Dic.size());
}
BENCHMARK(BM_NovelPass)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace kanasoe

BENCHMARK_MAIN();
