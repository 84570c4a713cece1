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

#include "Unit1.h"
#include "application.h"
#include "engine/mecab_service.h"
#include "rich_edit.h"
#include "scripted_dialogs.h"
#include "settings_store.h"

using namespace kanasoe;

namespace {

QString g_textPath = QStringLiteral(KANASOE_BENCH_TEXT);

const QString& Novel() {
  static const QString text = [] {
    QFile f(g_textPath);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(g_textPath));
      std::exit(2);
    }
    return QString::fromUtf8(f.readAll());
  }();
  return text;
}

std::unique_ptr<TForm1> AnnotatedNovel(ScriptedDialogs& dialogs, const QTemporaryDir& data) {
  static const std::string dir = ChooseMeCabDictionaryDir();
  FormOptions options;
  options.ReadingService = [] { return CreateMeCabService(dir); };
  options.Dialogs = &dialogs;
  options.DataFolder = data.path();
  auto form = std::make_unique<TForm1>(std::move(options));
  form->RichEdit1->SetText(Novel());
  form->Btn1Click();
  return form;
}

// Each iteration switches between two items of one radio group.
void Alternate(benchmark::State& state, QAction* TForm1::*first, QAction* TForm1::*second) {
  QTemporaryDir data;
  ScriptedDialogs dialogs;
  auto form = AnnotatedNovel(dialogs, data);
  bool toSecond = true;
  for (auto _ : state) {
    (form.get()->*(toSecond ? second : first))->trigger();
    toSecond = !toSecond;
  }
  state.counters["annotated_lines"] = double(form->Annotation.AfterRubiSL.size());
}

void BM_BracketRestyle(benchmark::State& state) {
  Alternate(state, &TForm1::MenuRubiChar0, &TForm1::MenuRubiChar1);
}
BENCHMARK(BM_BracketRestyle)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_MarkSwap(benchmark::State& state) {
  // The first trigger switches the mark on (a pass); the swaps follow.
  QTemporaryDir data;
  ScriptedDialogs dialogs;
  auto form = AnnotatedNovel(dialogs, data);
  form->MenuMarkStar->trigger();
  bool toShikaku = true;
  for (auto _ : state) {
    (toShikaku ? form->MenuMarkShikaku : form->MenuMarkStar)->trigger();
    toShikaku = !toShikaku;
  }
}
BENCHMARK(BM_MarkSwap)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_ReadSettings(benchmark::State& state) {
  QTemporaryDir data;
  SettingsFile file(std::filesystem::path((data.path() + QStringLiteral("/Config.ini")).toStdString()));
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
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--text") == 0) g_textPath = QString::fromLocal8Bit(argv[i + 1]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
