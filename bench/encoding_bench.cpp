// Detection must cost the same for any file size (it reads only the sample);
// decoding Shift_JIS should run at 100 MB/s or more.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "encoding/code_page_encoding.h"
#include "encoding/encode_detect.h"
#include "encoding/encoding_from_code.h"

namespace {

using kanasoe::TCodePageEncoding;

// About `size` bytes of Shift_JIS text: the novel repeated, or made-up text.
std::vector<uint8_t> ShiftJISText(size_t size) {
  std::u16string text;
  std::ifstream file(KANASOE_BENCH_TEXT, std::ios::binary);
  if (file) {
    const std::string utf8((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    text = TCodePageEncoding(kanasoe::kCodePageUTF8)
               .GetString({reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()});
  }
  // Covers a missing file and an empty one. With no text, `once` would be empty and the loop below
  // would never reach `size`.
  if (text.empty())
    text = u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。ABC 123 ｱｲｳ\r\n";
  const std::vector<uint8_t> once = TCodePageEncoding(kanasoe::kCodePageShiftJIS).GetBytes(text);
  // Whole copies are appended, so no two-byte character is cut and the result may exceed `size`:
  // with a copy of 43 bytes, 10,240 asked for gives 239 copies, 10,277 bytes.
  std::vector<uint8_t> bytes;
  while (bytes.size() < size) bytes.insert(bytes.end(), once.begin(), once.end());
  return bytes;
}

void BM_DetectEncoding(benchmark::State& state) {
  const auto bytes = ShiftJISText(static_cast<size_t>(state.range(0)));
  // One stream serves every iteration and the check after the loop, so DetectEncoding has to work
  // on a stream it has already read.
  std::istringstream stream(std::string(bytes.begin(), bytes.end()));
  for (auto _ : state) benchmark::DoNotOptimize(kanasoe::DetectEncoding(stream, 1024));
  if (kanasoe::DetectEncoding(stream, 1024) != kanasoe::kEncodingSJIS)
    state.SkipWithError("sample not detected as Shift_JIS");
}
// 10 KiB, 1 MiB and 10 MiB; with a fixed sample of 1024 the three times should be about equal.
BENCHMARK(BM_DetectEncoding)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

void BM_DecodeShiftJIS(benchmark::State& state) {
  const auto bytes = ShiftJISText(10 << 20);
  const auto codec = kanasoe::EncodingFromCode(kanasoe::kEncodingSJIS);
  for (auto _ : state) benchmark::DoNotOptimize(codec->GetString(bytes));
  // The rate counts Shift_JIS bytes read, not the UTF-16 produced.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeShiftJIS)->Unit(benchmark::kMillisecond);

}  // namespace
