// RTF writing and reading of the novel in bench/data/wagahai.txt (or
// $KANASOE_BENCH_TEXT), one paragraph a line, with a coloured range every
// `period` characters, as readings coloured in the editor look.
//   rtf_bench                      all benchmarks
// Arguments: the period (10: ~32,000 ranges; 3: ~100,000 ranges).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unicode/unistr.h>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#ifdef KANASOE_RTF_BENCH_QT
#include <QGuiApplication>
#include <QTextDocument>

#include "rtf/qt/rich_text_rtf.h"
#endif

namespace {

using namespace kanasoe::rtf;

// KANASOE_BENCH_TEXT is both an environment variable, which wins when set, and a macro holding the
// default path. The UTF-8 bytes are decoded to UTF-16 by ICU.
std::u16string NovelText() {
  const char* path = std::getenv("KANASOE_BENCH_TEXT");
  std::ifstream in(path != nullptr ? path : KANASOE_BENCH_TEXT, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(bytes.str());
  // Copied with an explicit length, because the buffer belongs to the local string and need not
  // end in a null.
  return std::u16string(reinterpret_cast<const char16_t*>(text.getBuffer()),
                        static_cast<std::size_t>(text.length()));
}

// Every `period` characters, the next two are red, as a reading would be.
Document AnnotatedNovel(int period, std::size_t* coloured = nullptr) {
  // Static, so the file is read and decoded on the first call only, whatever the period.
  static const std::u16string text = NovelText();
  CharFormat plain;
  plain.fontFamily = u"ＭＳ ゴシック";
  // Copied after the font is set, so the two formats differ in colour alone.
  CharFormat red = plain;
  red.color = Rgb{255, 0, 0};
  Document document;
  Paragraph paragraph;
  std::size_t ranges = 0;
  // No step in the loop header: the newline branch moves past one character, the other past the
  // runs it adds. The period must be at least 3 for each plain run to hold text.
  for (std::size_t i = 0; i < text.size();) {
    // A newline closes the paragraph, so an empty line gives a paragraph without runs.
    if (text[i] == u'\n') {
      document.paragraphs.push_back(std::move(paragraph));
      paragraph = Paragraph{};
      ++i;
      continue;
    }
    const std::size_t lineEnd = std::min(text.find(u'\n', i), text.size());
    // Both lengths are cut at the line's end, and the pattern starts afresh on each line. With
    // period 10, a line of 25 characters gives runs of 8 plain, 2 red, 8 plain, 2 red and 5 plain,
    // which counts as two ranges.
    const std::size_t plainLength = std::min<std::size_t>(static_cast<std::size_t>(period) - 2, lineEnd - i);
    paragraph.runs.push_back(Run{text.substr(i, plainLength), plain});
    i += plainLength;
    const std::size_t redLength = std::min<std::size_t>(2, lineEnd - i);
    if (redLength > 0) {
      paragraph.runs.push_back(Run{text.substr(i, redLength), red});
      i += redLength;
      ++ranges;
    }
  }
  // Keeps a last line that has no newline after it; a text ending in a newline gets no extra
  // paragraph.
  if (!paragraph.runs.empty()) document.paragraphs.push_back(std::move(paragraph));
  if (coloured != nullptr) *coloured = ranges;
  return document;
}

void BM_WriteRtf(benchmark::State& state) {
  std::size_t ranges = 0;
  // Built outside the loop, so only the writing is timed.
  const Document document = AnnotatedNovel(static_cast<int>(state.range(0)), &ranges);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string rtf = WriteRtf(document);
    bytes = rtf.size();
    benchmark::DoNotOptimize(rtf.data());
  }
  state.counters["ranges"] = static_cast<double>(ranges);
  state.counters["rtf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteRtf)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ReadRtf(benchmark::State& state) {
  // The input is the writer's own output, so this times reading the RTF that WriteRtf produces,
  // not that of other programs.
  const std::string rtf = WriteRtf(AnnotatedNovel(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    const Document document = ReadRtf(rtf);
    benchmark::DoNotOptimize(document.paragraphs.data());
  }
  state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_ReadRtf)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

#ifdef KANASOE_RTF_BENCH_QT
// The editor's side: filling a QTextDocument from the RTF, and writing it.
void BM_ReadRtfIntoDocument(benchmark::State& state) {
  const std::string rtf = WriteRtf(AnnotatedNovel(static_cast<int>(state.range(0))));
  const QByteArray bytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
  for (auto _ : state) {
    // A new document for each iteration, so its construction and destruction are part of the time.
    QTextDocument document;
    kanasoe::ReadRtfIntoDocument(bytes, document);
    benchmark::DoNotOptimize(document.characterCount());
  }
}
BENCHMARK(BM_ReadRtfIntoDocument)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WriteRtfFromDocument(benchmark::State& state) {
  const std::string rtf = WriteRtf(AnnotatedNovel(static_cast<int>(state.range(0))));
  QTextDocument document;
  // Filled once from the RTF before the loop; the iterations only write it out.
  kanasoe::ReadRtfIntoDocument(QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())), document);
  for (auto _ : state) {
    const QByteArray out = kanasoe::WriteRtfFromDocument(document);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WriteRtfFromDocument)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef KANASOE_RTF_BENCH_QT
  // Must precede the application object, which reads it. DISPLAY is not consulted here: only a
  // platform named explicitly replaces offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
#endif
  // Comes after the application object, which has by then removed Qt's own options from argc and
  // argv.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
