// Restyling a whole annotated novel (about 100,000 readings) from the
// settings menu: another bracket pair, another mark; and the settings read
// at start-up.
//
//   build/bench/restyle_bench [--text FILE]    (offscreen unless a display is set)
#include <benchmark/benchmark.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/main_window.h"
#include "platform/application.h"
#include "engine/mecab_service.h"
#include "widgets/rich_edit.h"
#include "platform/tests/scripted_dialogs.h"
#include "bench/window_bench_support.h"
#include "shell/tests/window_controls.h"
#include "shell/settings_store.h"

using namespace kanasoe;
using bench::Novel;

namespace {

// Returns a window whose editor already holds the finished annotation, so callers time only what
// they trigger afterwards. The window is built on the caller's dialogs and settings folder, so
// both are declared before it and outlive it.
std::unique_ptr<TForm1> AnnotatedNovel(ScriptedDialogs& dialogs, const QTemporaryDir& data) {
  auto form = bench::MakeForm(dialogs, data.path());
  EditorOf(*form)->SetText(Novel());
  form->Btn1Click();
  return form;
}

// Each iteration switches between two items of one radio group.
void Alternate(benchmark::State& state, const char* first, const char* second) {
  QTemporaryDir data;
  ScriptedDialogs dialogs;
  auto form = AnnotatedNovel(dialogs, data);
  // The second item is triggered first, so the four iterations set below go second, first, second,
  // first.
  bool toSecond = true;
  for (auto _ : state) {
    MenuItemOf(*form, toSecond ? second : first)->trigger();
    toSecond = !toSecond;
  }
  // Counts lines of annotated text, not readings.
  state.counters["annotated_lines"] = double(form->Doc().Annotation().AfterRubiSL.size());
}

void BM_BracketRestyle(benchmark::State& state) {
  Alternate(state, "MenuRubiChar0", "MenuRubiChar1");
}
// The fixed count keeps the library from calling the function again with growing counts, each of
// which would annotate the whole novel anew.
BENCHMARK(BM_BracketRestyle)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_MarkSwap(benchmark::State& state) {
  // The first trigger switches the mark on (a pass); the swaps follow.
  QTemporaryDir data;
  ScriptedDialogs dialogs;
  auto form = AnnotatedNovel(dialogs, data);
  MenuItemOf(*form, "MenuMarkStar")->trigger();
  // The star is already on, so the first timed trigger is a swap too.
  bool toShikaku = true;
  for (auto _ : state) {
    (toShikaku ? MenuItemOf(*form, "MenuMarkShikaku") : MenuItemOf(*form, "MenuMarkStar"))->trigger();
    toShikaku = !toShikaku;
  }
}
BENCHMARK(BM_MarkSwap)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_ReadSettings(benchmark::State& state) {
  QTemporaryDir data;
  SettingsFile file(std::filesystem::path((data.path() + QStringLiteral("/Config.ini")).toStdString()));
  // Written once before the loop, so that each timed Read finds a file with these settings in it.
  file.WriteStartRubi(false);
  file.WriteExceptRubi(3);
  file.WriteRubiChar(1);
  file.WriteIsRubiColor(true);
  file.WriteRubiColor(2);
  file.WriteKanjiMark(1);
  file.WriteHotKey(17, u"[Ctrl]");
  file.WriteOldDialogFilterIndex(2);
  for (auto _ : state) benchmark::DoNotOptimize(file.Read());
}
BENCHMARK(BM_ReadSettings)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeTextOption(argc, argv);
  // Qt picks its platform when the application object is constructed, so this must come before it.
  // Either variable being set leaves the choice alone.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
