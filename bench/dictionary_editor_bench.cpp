// The dictionary editor over a dictionary of 10,000 entries: opening it
// (reading Dictionary.ini and filling the list), typing a word (each key
// looks the word up), registering it, and closing, which saves the list
// to memory and the file. The whole round should stay under 200 ms.
//
//   build/bench/dictionary_editor_bench     (offscreen unless a display is set)
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>

#include "dictionary/dictionary_editor.h"
#include "platform/application.h"
#include "platform/tests/scripted_dialogs.h"

using namespace kanasoe;

namespace {

constexpr int kEntries = 10000;

// Words like 言葉12345 with forms like 言葉<ことば>12345.
Dictionary MakeDictionary() {
  Dictionary list;
  list.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    const std::u16string n = QString::number(i).toStdU16String();
    list.push_back({u"言葉" + n, u"言葉<ことば>" + n});
  }
  return list;
}

// One key press typing `key` (test keyboards know only ASCII keys).
void Type(QWidget* box, QChar key) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
  QCoreApplication::sendEvent(box, &press);
  QCoreApplication::sendEvent(box, &release);
}

void BM_OpenTypeCloseSave(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path file = (dir.path() + QStringLiteral("/Dictionary.ini")).toStdU16String();
  DictionaryStore store;
  const Dictionary start = MakeDictionary();
  ScriptedDialogs dialogs;
  TForm4 editor(QString::fromStdU16String(file.u16string()), dialogs);
  editor.SaveDictionary = [&](const Dictionary& list) { SaveDictionary(file, list, store); };
  auto* word = editor.findChild<QLineEdit*>(QStringLiteral("LEWord"));
  auto* rubi = editor.findChild<QLineEdit*>(QStringLiteral("LERubi"));
  auto* toroku = editor.findChild<QPushButton*>(QStringLiteral("BtnToroku"));
  for (auto _ : state) {
    state.PauseTiming();
    SaveDictionary(file, start, store);
    word->clear();
    rubi->clear();
    state.ResumeTiming();

    editor.show();
    word->setFocus();
    for (QChar key : QStringLiteral("新しい語")) Type(word, key);  // each key searches all
    rubi->setText(QStringLiteral("新<あたら>しい語<ご>"));
    toroku->click();
    editor.close();
    QCoreApplication::processEvents();
  }
  if (store.DicWordCount != kEntries + 1 || !dialogs.shown.empty())
    state.SkipWithError("the new word was not saved");
}
BENCHMARK(BM_OpenTypeCloseSave)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
