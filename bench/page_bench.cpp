// The page view over the whole annotated novel, offscreen: from opening the
// window to its first page painted; turning a page and painting it; the
// whole novel written as PDF (with the process's peak memory).
//
//   build/bench/page_bench [--text FILE] [--benchmark_filter=Pdf]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "page/qt/pdf_export.h"
#include "pageview/page_canvas.h"
#include "pageview/page_view_window.h"
#include "platform/tests/scripted_dialogs.h"
#include "ruby/ruby_text.h"

using namespace kanasoe;

namespace {

// main may replace this, and must do so before the first call of Novel(), which reads the file
// only once.
const char* textFile = KANASOE_BENCH_TEXT;

// Annotated once, on first use.
std::shared_ptr<const ruby::RubyText> Novel() {
  static const std::shared_ptr<const ruby::RubyText> novel = [] {
    std::ifstream in(textFile, std::ios::binary);
    const auto text = Utf8ToUtf16(std::string{std::istreambuf_iterator<char>(in), {}});
    // Exits rather than going on, as every benchmark here needs the text.
    if (!text) {
      std::fprintf(stderr, "page_bench: cannot read %s as UTF-8\n", textFile);
      std::exit(1);
    }
    Lines lines = SplitLines(*text);
    auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
    if (!service || service->Open() != S_OK) {
      std::fprintf(stderr, "page_bench: cannot open the MeCab dictionary\n");
      std::exit(1);
    }
    AnnotationState state;
    AnnotateLines(lines, AnnotationSettings{}, *service, state);
    return std::make_shared<const ruby::RubyText>(ruby::FromAnnotationState(lines, state));
  }();
  return novel;
}

// One page view on the novel. `dialogs` is declared before `window` because the window is given a
// pointer to it: members are destroyed in reverse order, so the dialogs outlive the window.
struct Window {
  explicit Window(const std::filesystem::path& config) {
    pageview::PageViewSetup setup;
    setup.Text = Novel();
    setup.ConfigFile = config;
    setup.Messages = &dialogs;
    window = std::make_unique<pageview::PageViewWindow>(std::move(setup));
    window->show();
  }
  // The window must have a PageCanvas among its children; findChild gives null otherwise.
  pageview::PageCanvas& Canvas() { return *window->findChild<pageview::PageCanvas*>(); }
  ScriptedDialogs dialogs;
  std::unique_ptr<pageview::PageViewWindow> window;
};

// The process id keeps simultaneous runs apart, while every call within one run names the same
// file, which lets main delete it.
std::filesystem::path Config() {
  return std::filesystem::temp_directory_path() / ("page-bench-" + std::to_string(::getpid()) + ".ini");
}

void FirstPageShown(benchmark::State& state) {
  // Annotates the novel ahead of the loop, so the first iteration does not pay for it.
  Novel();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Window w(Config());
    while (w.window->PageCount() == 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    w.Canvas().repaint();
    // Taken while `w` still exists, so closing the window is not part of the time.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(FirstPageShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void TurnPage(benchmark::State& state) {
  // The loop below waits for the whole layout: the page count is then final and no layout work
  // mixes with the turns.
  Window w(Config());
  while (!w.window->LayoutDone()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  int pages = w.window->PageCount();
  for (auto _ : state) {
    // Page indexes start at 0: with 300 pages, index 299 is the last, so the window goes back to 0
    // and the turn below has a page to go to.
    if (w.window->PageIndex() + 1 >= pages) w.window->GoTo(0);
    w.window->TurnPages(1);
    w.Canvas().repaint();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(TurnPage)->Unit(benchmark::kMillisecond);

void NovelToPdf(benchmark::State& state) {
  const auto text = Novel();
  size_t bytes = 0;
  for (auto _ : state) bytes = size_t(page::PdfBytes(*text, page::PageSettings(), QStringLiteral("吾輩は猫である")).size());
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["pdf_MB"] = double(bytes) / 1e6;
  // Linux gives ru_maxrss in kilobytes, so 512,000 shows as 500. The peak never falls, so
  // benchmarks run earlier in the process count too.
  state.counters["peak_RSS_MB"] = double(usage.ru_maxrss) / 1024;  // the whole process so far
}
BENCHMARK(NovelToPdf)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application is built, as Qt picks its platform plugin then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Recognised only as the first argument. The program name is moved up over the file name and
  // both pointers skip two places: "page_bench --text F --benchmark_filter=Pdf" becomes
  // "page_bench --benchmark_filter=Pdf".
  if (argc >= 3 && std::strcmp(argv[1], "--text") == 0) {
    textFile = argv[2];
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Does nothing if no window has written the file.
  std::filesystem::remove(Config());
  return 0;
}
