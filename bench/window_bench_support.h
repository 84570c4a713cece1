// What the window benchmarks share: the novel they work on and a main window
// with the real MeCab service.
#pragma once

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "shell/main_window.h"
#include "engine/mecab_service.h"
#include "platform/tests/scripted_dialogs.h"

namespace kanasoe::bench {

// The text to work on; "--text FILE" on the command line replaces it.
inline QString& TextPath() {
  static QString path = QStringLiteral(KANASOE_BENCH_TEXT);
  return path;
}

inline void TakeTextOption(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--text") == 0) TextPath() = QString::fromLocal8Bit(argv[i + 1]);
}

inline const QString& Novel() {
  static const QString text = [] {
    QFile f(TextPath());
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(TextPath()));
      std::exit(2);
    }
    return QString::fromUtf8(f.readAll());
  }();
  return text;
}

inline ReadingServiceFactory MeCab() {
  static const std::string dir = ChooseMeCabDictionaryDir();
  return [] { return CreateMeCabService(dir); };
}

inline std::unique_ptr<TForm1> MakeForm(ScriptedDialogs& dialogs, const QString& dataFolder) {
  FormOptions options;
  options.ReadingService = MeCab();
  options.Dialogs = &dialogs;
  options.DataFolder = dataFolder;
  auto form = std::make_unique<TForm1>(std::move(options));
  form->FormCreate();
  return form;
}

}  // namespace kanasoe::bench
