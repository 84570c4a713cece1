// The page view of a long text, offscreen: the novel annotated once and
// repeated to about MB megabytes, laid out to its end; then the time to
// show the last page, the process's peak memory and a picture of the
// window on that page.
//
//   kanasoe_page_far_page TEXT MB OUT.png
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <fstream>
#include <iterator>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "pageview/page_view_window.h"
#include "platform/tests/scripted_dialogs.h"
#include "ruby/ruby_text.h"

using namespace kanasoe;

namespace {

long PeakKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TEXT MB OUT.png\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const auto text = Utf8ToUtf16(bytes);
  if (!text || bytes.empty()) {
    std::fprintf(stderr, "cannot read %s as UTF-8\n", argv[1]);
    return 1;
  }
  Lines lines = SplitLines(*text);
  auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
  if (!service || service->Open() != S_OK) {
    std::fprintf(stderr, "cannot open the MeCab dictionary\n");
    return 3;
  }
  AnnotationState state;
  AnnotateLines(lines, AnnotationSettings{}, *service, state);
  const ruby::RubyText once = ruby::FromAnnotationState(lines, state);
  const size_t copies = std::max<size_t>(1, size_t(std::atof(argv[2]) * 1e6 / double(bytes.size()) + 0.5));
  auto whole = std::make_shared<ruby::RubyText>();
  whole->reserve(once.size() * copies);
  for (size_t i = 0; i < copies; ++i) whole->insert(whole->end(), once.begin(), once.end());
  const long textKb = PeakKb();

  ScriptedDialogs dialogs;
  const auto config = std::filesystem::temp_directory_path() / ("page-far-" + std::to_string(::getpid()) + ".ini");
  pageview::PageViewSetup setup;
  setup.Text = whole;
  setup.ConfigFile = config;
  setup.Messages = &dialogs;
  setup.Title = QStringLiteral("吾輩は猫である");
  pageview::PageViewWindow window(std::move(setup));
  window.resize(760, 900);
  window.show();
  QElapsedTimer clock;
  clock.start();
  QSignalSpy done(&window, &pageview::PageViewWindow::LayoutFinished);
  while (!window.LayoutDone()) done.wait(1000);
  const double layoutSeconds = clock.elapsed() / 1000.0;

  // To the last page, then to pages spread over the text, each far from the one before.
  std::vector<double> turnMs, paintMs;
  const int count = window.PageCount();
  for (int k = 10; k >= 1; --k) {
    clock.restart();
    window.GoTo(k == 10 ? count - 1 : count * k / 10 + 7);  // the page asked for is on the canvas
    turnMs.push_back(clock.nsecsElapsed() / 1e6);
    clock.restart();
    window.grab();
    paintMs.push_back(clock.nsecsElapsed() / 1e6);
  }
  const double lastMs = turnMs.front(), lastPaintMs = paintMs.front();
  std::sort(turnMs.begin(), turnMs.end());
  std::sort(paintMs.begin(), paintMs.end());
  clock.restart();
  window.TurnPages(1);
  const double nextMs = clock.nsecsElapsed() / 1e6;

  std::printf("text: %zu copies, %zu lines, %.1f MB of UTF-8\n", copies, whole->size(),
              double(bytes.size()) * double(copies) / 1e6);
  std::printf("pages: %d, laid out in %.1f s\n", window.PageCount(), layoutSeconds);
  std::printf("to the last page: %.2f ms, painted in %.1f ms; to a far page (median of 10): %.2f ms, "
              "painted in %.1f ms; to the next page: %.3f ms\n",
              lastMs, lastPaintMs, (turnMs[4] + turnMs[5]) / 2, (paintMs[4] + paintMs[5]) / 2, nextMs);
  std::printf("peak memory: %ld MB (the annotated text alone: %ld MB)\n", PeakKb() / 1024, textKb / 1024);
  window.GoTo(window.PageCount() - 1);
  const QPixmap shot = window.grab();
  std::filesystem::remove(config);
  if (!shot.save(QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
