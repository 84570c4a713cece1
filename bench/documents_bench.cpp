// Opening and saving documents as the user does, through the main window:
//   - "読み込み" of a 10 MB Shift_JIS text (the novel repeated);
//   - saving the annotated novel (about 100,000 coloured readings) as RTF,
//     and opening that RTF again.
//
//   build/bench/documents_bench [--text FILE]    (offscreen unless a display is set)
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "encoding/encoding_from_code.h"
#include "shell/main_window.h"
#include "platform/application.h"
#include "documents/qt/document_io.h"
#include "engine/mecab_service.h"
#include "widgets/rich_edit.h"
#include "platform/tests/scripted_dialogs.h"
#include "bench/window_bench_support.h"
#include "shell/tests/window_controls.h"

using namespace kanasoe;
using bench::Novel;

namespace {

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

std::unique_ptr<TForm1> MakeForm(ScriptedDialogs& dialogs) {
  return bench::MakeForm(dialogs, Folder().path() + QStringLiteral("/data/"));
}

// The novel in Shift_JIS, repeated to 10 MB.
QString ShiftJisFile() {
  static const QString path = [] {
    const auto codec = EncodingFromCode(0);
    const std::vector<uint8_t> once = codec->GetBytes(Novel().toStdU16String());
    QByteArray bytes;
    while (bytes.size() < 10 * 1000 * 1000)
      bytes.append(reinterpret_cast<const char*>(once.data()), qsizetype(once.size()));
    const QString file = Folder().path() + QStringLiteral("/novel-sjis.txt");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) std::exit(2);
    return file;
  }();
  return path;
}

// The menu command, the dialog answered at once.
void Load(TForm1& form, ScriptedDialogs& dialogs, const QString& file) {
  dialogs.fileAnswers.push_back(FileAnswer{{file}, 1});
  form.MenuLoadClick();
}

// Save as, the dialog answered at once and the overwrite question with Yes.
void Save(TForm1& form, ScriptedDialogs& dialogs, const QString& file) {
  dialogs.fileAnswers.push_back(FileAnswer{{file}, 2});
  dialogs.confirmAnswers.push_back(true);
  form.MenuSaveClick();
  dialogs.confirmAnswers.clear();
}

void BM_LoadShiftJis10MB(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  const QString file = ShiftJisFile();
  for (auto _ : state) {
    Load(*form, dialogs, file);
    benchmark::DoNotOptimize(EditorOf(*form)->document()->characterCount());
  }
  state.counters["MB"] = QFileInfo(file).size() / 1e6;
  state.counters["chars"] = EditorOf(*form)->document()->characterCount();
  if (!dialogs.Messages().isEmpty()) state.SkipWithError("the load reported an error");
}
BENCHMARK(BM_LoadShiftJis10MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same load followed by a jump to the end of the text, shown.
void BM_LoadShiftJis10MBAndShowEnd(benchmark::State& state) {
  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  const QString file = ShiftJisFile();
  for (auto _ : state) {
    Load(*form, dialogs, file);
    RichEdit* editor = EditorOf(*form);
    editor->SetSel(editor->document()->characterCount() - 1, 0);
    editor->ensureCursorVisible();
    editor->viewport()->repaint();
  }
}
BENCHMARK(BM_LoadShiftJis10MBAndShowEnd)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Windows holding the annotated novel, without and with a mark before every
// annotated run (the marks are coloured too: about twice the ranges).
ScriptedDialogs g_annotatedDialogs;
std::unique_ptr<TForm1> g_annotatedForms[2];

TForm1& AnnotatedForm(bool marks, int* colouredRanges = nullptr) {
  auto& forms = g_annotatedForms;
  auto& dialogs = g_annotatedDialogs;
  static int counts[2] = {0, 0};
  std::unique_ptr<TForm1>& form = forms[marks ? 1 : 0];
  if (!form) {
    form = MakeForm(dialogs);
    if (marks) MenuItemOf(*form, "MenuMarkStar")->trigger();  // ★
    EditorOf(*form)->SetText(Novel());
    form->Btn1Click();
    const AnnotationState& annotation = form->Doc().Annotation();
    for (std::size_t i = 0; i < annotation.LineCount(); ++i) {
      const int n = annotation.RubiCount(i);
      counts[marks ? 1 : 0] += marks ? 2 * n : n;
    }
  }
  if (colouredRanges) *colouredRanges = counts[marks ? 1 : 0];
  return *form;
}

// Argument: a mark before every run.
void BM_SaveAnnotatedNovelAsRtf(benchmark::State& state) {
  int ranges = 0;
  TForm1& form = AnnotatedForm(state.range(0) != 0, &ranges);
  const QString file = Folder().path() + QStringLiteral("/novel.rtf");
  for (auto _ : state) Save(form, g_annotatedDialogs, file);
  state.counters["coloured"] = ranges;
  state.counters["MB"] = QFileInfo(file).size() / 1e6;
}
BENCHMARK(BM_SaveAnnotatedNovelAsRtf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OpenAnnotatedNovelRtf(benchmark::State& state) {
  TForm1& annotated = AnnotatedForm(state.range(0) != 0);
  const QString file = Folder().path() + QStringLiteral("/novel-open.rtf");
  Save(annotated, g_annotatedDialogs, file);

  ScriptedDialogs dialogs;
  auto form = MakeForm(dialogs);
  for (auto _ : state) Load(*form, dialogs, file);
  if (EditorOf(*form)->Text() != EditorOf(annotated)->Text())
    state.SkipWithError("the text read back differs");
}
BENCHMARK(BM_OpenAnnotatedNovelRtf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::TakeTextOption(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& form : g_annotatedForms) form.reset();  // windows go before the application
  Folder().remove();
  return 0;
}
