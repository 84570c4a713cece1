// The Execute button over a whole novel (about 100,000 coloured readings),
// compared with the engine alone and with kanasoe-cli on the same text; how
// often the busy dots move meanwhile; start-up to a shown window.
//
//   build/bench/window_bench [--text FILE]    (offscreen unless a display is set)
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCoreApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/main_window.h"
#include "platform/application.h"
#include "engine/mecab_service.h"
#include "shell/qt_text.h"
#include "widgets/rich_edit.h"
#include "platform/tests/scripted_dialogs.h"
#include "bench/window_bench_support.h"
#include "review/qt/review_list.h"
#include "review/qt/review_panel.h"
#include "shell/tests/window_controls.h"

using namespace kanasoe;
using bench::MeCab;
using bench::Novel;

namespace {

double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Each window starts from the settings a new user has: a choice saved by an
// earlier benchmark (the marks of BM_Btn1Click/1) would double the ranges.
std::unique_ptr<TForm1> MakeForm(ScriptedDialogs& dialogs) {
  const QString folder = QDir::tempPath() + QStringLiteral("/kanasoe-bench/");
  QDir(folder).removeRecursively();
  return bench::MakeForm(dialogs, folder);
}

// Argument 1: a mark before every annotated run, so about twice the ranges.
void BM_Btn1Click(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  if (state.range(0)) MenuItemOf(*form, "MenuMarkStar")->trigger();  // ★
  // The busy label's dots move at each tick the pass lets through; the
  // longest wait between two moves (or before the first) tells whether they
  // move twice a second.
  QElapsedTimer clock;
  qint64 lastStep = 0, longestGap = 0;
  int steps = 0;
  QObject::connect(FindControl<QTimer>(*form, "Timer1"), &QTimer::timeout, form.get(), [&] {
    if (!form->IsBusy()) return;
    const qint64 now = clock.elapsed();
    longestGap = std::max(longestGap, now - lastStep);
    lastStep = now;
    ++steps;
  });
  double passSeconds = 0;
  qint64 finalGap = 0;
  std::size_t ranges = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EditorOf(*form)->SetText(Novel());
    steps = 0;
    lastStep = longestGap = 0;
    state.ResumeTiming();
    clock.start();
    form->Btn1Click();
    passSeconds = clock.nsecsElapsed() / 1e9;
    state.PauseTiming();
    finalGap = clock.elapsed() - lastStep;
    ranges = 0;
    const AnnotationState& annotation = form->Doc().Annotation();
    for (std::size_t i = 0; i < annotation.LineCount(); ++i)
      for (const RunRecord& run : annotation.Runs(i)) ranges += run.KanjiMarkPos >= 0 ? 2 : 1;
    state.ResumeTiming();
  }
  state.counters["ranges"] = double(ranges);
  state.counters["dot_steps"] = steps;
  state.counters["dot_steps_per_s"] = steps / passSeconds;
  state.counters["longest_wait_ms"] = double(longestGap);
  state.counters["wait_at_end_ms"] = double(finalGap);
  state.counters["complete"] = form->Doc().Annotation().RubiComplete;
}
BENCHMARK(BM_Btn1Click)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Colouring as the window shows it: the ranges taken from the record and
// the lines in view painted. The document's own formats follow while the
// window is idle: their time is the counter formats_ms, not the colouring's.
void BM_ColorRubiOnly(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  RichEdit* editor = EditorOf(*form);
  editor->SetText(Novel());
  form->Btn1Click();
  double formatsSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QElapsedTimer formats;
    formats.start();
    editor->ApplyColours();
    formatsSeconds += formats.nsecsElapsed() / 1e9;
    state.ResumeTiming();
    form->ColorRubi();
    editor->viewport()->repaint();
  }
  // Each round first finishes the formats of the round before.
  state.counters["formats_ms"] = formatsSeconds * 1000 / double(state.iterations());
}
BENCHMARK(BM_ColorRubiOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EngineAlone(benchmark::State& state) {
  const Lines input = SplitLines(ToU16(Novel()));
  for (auto _ : state) {
    Lines lines = input;
    AnnotationState result;
    auto service = MeCab()();
    service->Open();
    AnnotateLines(lines, AnnotationSettings{}, *service, result);
    service->Close();
    benchmark::DoNotOptimize(result.RubiErrCount());
  }
}
BENCHMARK(BM_EngineAlone)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

#ifdef KANASOE_CLI
void BM_CommandLineFilter(benchmark::State& state) {
  const std::string command = std::string(KANASOE_CLI) + " '" + bench::TextPath().toStdString() +
                              "' > /dev/null 2>&1";
  const double cpuBefore = ChildCpuSeconds();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("kanasoe-cli failed");
  }
  // The filter's own processor time (this process only waits for it).
  state.counters["cli_cpu_ms"] = (ChildCpuSeconds() - cpuBefore) * 1000 / double(state.iterations());
}
BENCHMARK(BM_CommandLineFilter)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
#endif

// Construction runs FormCreate, which ends with the window shown and painted.
void BM_StartupToShownWindow(benchmark::State& state) {
  ScriptedDialogs dialogs;
  for (auto _ : state) {
    auto form = MakeForm(dialogs);
    benchmark::DoNotOptimize(form->isVisible());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Counts the editor's paints, and whether each key's paints covered the
// caret's row.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(RichEdit& editor) : editor_(editor) { editor_.viewport()->installEventFilter(this); }
  ~PaintCounter() override { editor_.viewport()->removeEventFilter(this); }
  void CheckCaret() {
    everyKey_ = everyKey_ && painted_.contains(editor_.cursorRect().center());
    painted_ = {};
  }
  int Paints() const { return paints_; }
  bool CaretRowPaintedEveryKey() const { return everyKey_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints_;
      painted_ += static_cast<QPaintEvent*>(event)->region();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  RichEdit& editor_;
  int paints_ = 0;
  QRegion painted_;
  bool everyKey_ = true;
};

// One key typed into a long text and the repaint that follows it, the
// change handler's work included: the gutter, the failed-lines list and the
// document's state. Arguments: the novel repeated so many times (4 gives
// about 1.3 million characters); line wrap on (1) or off (0); where: the
// middle of the text (0: in the novel that is its longest paragraph, 9,523
// characters, which Qt lays out and draws whole at each key) or the middle
// of its 100th line (1, a paragraph of usual length). The counter
// line_chars gives the paragraph's length.
void BM_KeyPress(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  QString text;
  for (int i = 0; i < state.range(0); ++i) text += Novel();
  RichEdit* editor = EditorOf(*form);
  editor->SetWordWrap(state.range(1) != 0);
  editor->SetText(text);
  QTextCursor caret(editor->document());
  const QTextBlock typed = state.range(2) ? editor->document()->findBlockByNumber(99)
                                          : editor->document()->findBlock(int(text.size() / 2));
  caret.setPosition(state.range(2) ? typed.position() + typed.length() / 2 : int(text.size() / 2));
  editor->setTextCursor(caret);
  QCoreApplication::processEvents();
  // Each key must repaint the caret's row: counted, so that a fast figure
  // is known to include the repaint.
  PaintCounter paints(*editor);
  editor->ensureCursorVisible();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    // A key as the user types it: the caret stays in view.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("あ"));
    QCoreApplication::sendEvent(editor, &key);
    QCoreApplication::processEvents();  // the repaint a typed key brings
    paints.CheckCaret();
  }
  state.counters["paints_per_key"] = paints.Paints() / double(state.iterations());
  state.counters["caret_row_painted"] = paints.CaretRowPaintedEveryKey();
  state.counters["caret_in_view"] = editor->viewport()->rect().contains(editor->cursorRect().center());
  state.counters["chars"] = double(editor->document()->characterCount());
  state.counters["line_chars"] = double(editor->textCursor().block().length() - 1);
  state.counters["wrap"] = editor->WordWrap();
}
BENCHMARK(BM_KeyPress)
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({4, 0, 0})
    ->Args({1, 1, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

// The review's marks over the novel after a pass: the session's marks taken
// from the pass's record, painted as extra selections and listed by line
// (argument 0), and the whole pass with them (argument 1): the pass and the
// marks shown, against BM_Btn1Click/0 for the share they add.
void BM_ReviewMarks(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  auto* panel = form->findChild<ReviewPanel*>(QStringLiteral("ReviewPanel"));
  RichEdit* editor = EditorOf(*form);
  if (!state.range(0)) {
    editor->SetText(Novel());
    form->Btn1Click();
  }
  for (auto _ : state) {
    if (state.range(0)) {
      state.PauseTiming();
      editor->SetText(Novel());
      state.ResumeTiming();
      form->Btn1Click();
    }
    panel->Refresh();
    editor->viewport()->repaint();
  }
  state.counters["marks"] = panel->Session().Count();
  int runs = 0;
  for (std::size_t i = 0; i < form->Doc().Annotation().LineCount(); ++i)
    runs += form->Doc().Annotation().RubiCount(i);
  state.counters["runs"] = runs;
}
BENCHMARK(BM_ReviewMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A click on a marked reading in the middle of the novel, to its list shown
// and painted.
void BM_ReviewListOpens(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  auto* panel = form->findChild<ReviewPanel*>(QStringLiteral("ReviewPanel"));
  RichEdit* editor = EditorOf(*form);
  editor->SetText(Novel());
  form->Btn1Click();
  panel->Refresh();
  if (panel->Session().Count() == 0) {
    state.SkipWithError("no marks");
    return;
  }
  const ReviewMark mark = panel->Session().Marks()[size_t(panel->Session().Count() / 2)];
  QTextCursor at(editor->document());
  at.setPosition(mark.ReadingStart + 1);
  editor->setTextCursor(at);
  editor->ensureCursorVisible();
  QCoreApplication::processEvents();
  ReviewList* list = panel->List();
  for (auto _ : state) {
    const QPoint point = editor->cursorRect(at).center();
    QMouseEvent release(QEvent::MouseButtonRelease, point, editor->viewport()->mapToGlobal(point),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &release);
    while (!list->isVisible()) QCoreApplication::processEvents();
    list->repaint();
    state.PauseTiming();
    list->close();
    editor->setTextCursor(at);  // a click leaves no selection
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReviewListOpens)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// One reading for the whole novel: the marked word with the most runs read
// as it is gets another reading through its list's row for the whole text,
// to the editor rewritten and the marks shown (argument 0), and painted
// (argument 1: a repaint of the editor costs as much again); the pass before
// each is not timed.
void BM_ReviewEverywhere(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  auto* panel = form->findChild<ReviewPanel*>(QStringLiteral("ReviewPanel"));
  RichEdit* editor = EditorOf(*form);
  ReviewList* list = panel->List();
  int changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editor->SetText(Novel());
    form->Btn1Click();
    panel->Refresh();
    const ReviewSession& session = panel->Session();
    // The marked word read most often as its mark is.
    std::map<std::pair<std::u16string, std::u16string>, int> runs;
    const AnnotationState& record = form->Doc().Annotation();
    for (size_t i = 0; i < record.LineCount(); ++i)
      for (const RunRecord& run : record.Runs(i))
        if (run.Origin == ReadingOrigin::Sources && run.RubiPos >= run.Length)
          ++runs[{record.AfterRubiSL[i].substr(size_t(run.RubiPos - run.Length), size_t(run.Length)),
                  std::u16string(run.Reading())}];
    int best = -1, most = 0;
    for (int m = 0; m < session.Count(); ++m) {
      const ReviewMark& mark = session.Marks()[size_t(m)];
      const int n = runs[{mark.Base, mark.Reading}];
      if (n > most) most = n, best = m;
    }
    if (best < 0) {
      state.SkipWithError("no marks");
      return;
    }
    panel->OpenList(best);
    QCoreApplication::processEvents();
    const int everywhere = list->Items()->count() - 3;  // the row below the readings
    list->Items()->setCurrentRow(everywhere > 1 ? 1 : 0);
    if (everywhere <= 1) list->Field()->setText(QStringLiteral("かな"));
    state.ResumeTiming();
    emit list->Items()->itemActivated(list->Items()->item(everywhere));
    if (state.range(0)) editor->viewport()->repaint();
    state.PauseTiming();
    changed = session.LastChanged();
    state.ResumeTiming();
  }
  state.counters["changed"] = changed;
}
BENCHMARK(BM_ReviewEverywhere)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  bench::TakeTextOption(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  {
    // The first window of the process: fonts and styles load cold.
    ScriptedDialogs dialogs;
    auto form = MakeForm(dialogs);
    std::printf("cold start (application object + first shown window): %.1f ms\n",
                sinceStart.nsecsElapsed() / 1e6);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
