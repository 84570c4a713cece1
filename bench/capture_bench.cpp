// A capture of a 20,000-character passage under a private Xvfb: from the
// clipboard change (another program copies with xclip while xdotool holds
// Shift) to the annotated, coloured text painted in the window, against the
// same pass started by the Execute button. The capture waits 100 ms before
// it looks; the budget is that wait + the button's pass + 50 ms.
//
//   build/bench/capture_bench [--text FILE] [--chars N]
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "bench/window_bench_support.h"
#include "shell/tests/window_controls.h"
#include "clipboard/clipboard_capture.h"
#include "platform/application.h"
#include "widgets/rich_edit.h"
#include "shell/tests/x_session.h"

using namespace kanasoe;

namespace {

// An upper limit: left() gives the whole novel when it is shorter. main sets this before the
// benchmarks run.
int gChars = 20000;
// Mean milliseconds of a pass, left by the two benchmarks for main's budget line; each stays 0
// when its benchmark is filtered out.
double gButtonMs = 0, gCaptureMs = 0;

QString Passage() { return bench::Novel().left(gChars); }

void BM_ButtonPass(benchmark::State& state) {
  ScriptedDialogs dialogs;
  QTemporaryDir data;
  auto form = bench::MakeForm(dialogs, data.path() + QStringLiteral("/"));
  form->show();
  (void)QTest::qWaitForWindowExposed(form.get());
  const QString passage = Passage();
  double total = 0;
  for (auto _ : state) {
    // Filling the editor happens before the clock starts, so only the pass and the painting are
    // timed.
    EditorOf(*form)->SetText(passage);
    QElapsedTimer clock;
    clock.start();
    form->Btn1Click();
    // repaint() paints before it returns; update() would only queue the painting and leave it out
    // of the time.
    EditorOf(*form)->viewport()->repaint();
    const double s = clock.nsecsElapsed() / 1e9;
    state.SetIterationTime(s);
    total += s;
  }
  // Seconds summed, turned into a mean in ms: 1.5 s over 5 iterations gives 300.
  gButtonMs = total * 1000 / double(state.iterations());
}

void BM_Capture(benchmark::State& state) {
  ScriptedDialogs dialogs;
  QTemporaryDir data;
  auto form = bench::MakeForm(dialogs, data.path() + QStringLiteral("/"));
  form->show();
  (void)QTest::qWaitForWindowExposed(form.get());
  const QString file = data.filePath(QStringLiteral("passage.txt"));
  {
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(Passage().toUtf8());
  }
  // Shift stays down through every iteration; the keyup after the loop is reached on a timeout
  // too, since that only breaks out.
  XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("shift")});

  QElapsedTimer clock;
  bool changed = false, captured = false;
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, form.get(), [&] {
    // Only the first change of an iteration starts the clock, so xclip's start-up is not counted
    // and a further change cannot shorten the time.
    if (!changed) clock.start();
    changed = true;
  });
  QObject::connect(&form->Capture->Controller(), &CaptureController::Looked, form.get(),
                   [&](CaptureController::Outcome o) {
                     // Other outcomes leave the wait below running until a capture comes or 30
                     // seconds pass.
                     if (o != CaptureController::Outcome::Captured) return;
                     EditorOf(*form)->viewport()->repaint();
                     captured = true;
                   });
  double total = 0;
  for (auto _ : state) {
    EditorOf(*form)->Clear();
    // Reset before xclip starts, or the last iteration's flags would end the wait at once and keep
    // the clock from restarting.
    changed = captured = false;
    QProcess::startDetached(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                      QStringLiteral("-i"), file});
    // qWaitFor runs the event loop, which delivers the clipboard and capture signals.
    if (!QTest::qWaitFor([&] { return captured; }, 30000)) {
      state.SkipWithError("no capture");
      break;
    }
    const double s = clock.nsecsElapsed() / 1e9;
    state.SetIterationTime(s);
    total += s;
  }
  XSession::Run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("shift")});
  if (state.iterations() > 0) gCaptureMs = total * 1000 / double(state.iterations());
}

BENCHMARK(BM_ButtonPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Capture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeTextOption(argc, argv);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--chars") == 0) gChars = std::atoi(argv[i + 1]);
  // Comes before the Application, which connects to the display when constructed, and so also
  // outlives it.
  XSession session;
  if (!session.Start(true)) {
    std::fprintf(stderr, "capture_bench: %s\n", qPrintable(session.Error()));
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // With a 100 ms wait and a 300 ms button pass the budget is 450 ms. The verdict is only printed;
  // the exit code does not depend on it.
  const double budget = CaptureController::kWaitMs + gButtonMs + 50;
  std::printf("capture of %d characters: %.1f ms; button pass %.1f ms; budget %.1f ms: %s\n",
              gChars, gCaptureMs, gButtonMs, budget, gCaptureMs <= budget ? "within" : "OVER");
  return 0;
}
