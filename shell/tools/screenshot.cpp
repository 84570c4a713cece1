// Takes the picture of the main window used in the documentation: the text
// of a file (or its lines FROM..TO) annotated in the editor, one sentence to
// a line, captured from the screen.
//
//   kanasoe_screenshot TEXT OUT.png [FROM TO [WIDTH HEIGHT]]
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "shell/main_window.h"
#include "platform/application.h"
#include "engine/mecab_service.h"
#include "widgets/rich_edit.h"
#include "platform/tests/scripted_dialogs.h"

using namespace kanasoe;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TEXT OUT.png [FROM TO [WIDTH HEIGHT]]\n", argv[0]);
    return 2;
  }
  Application app(argc, argv);
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  if (argc >= 5) lines = lines.mid(atoi(argv[3]) - 1, atoi(argv[4]) - atoi(argv[3]) + 1);
  QStringList sentences;
  for (const QString& line : lines) {
    for (const QString& s : line.split(QStringLiteral("。"), Qt::SkipEmptyParts))
      sentences << s + (line.contains(QStringLiteral("。")) ? QStringLiteral("。") : QString());
  }

  ScriptedDialogs dialogs;
  FormOptions options;
  const std::string dir = ChooseMeCabDictionaryDir();
  options.ReadingService = [dir] { return CreateMeCabService(dir); };
  options.Dialogs = &dialogs;
  options.DataFolder = QDir::tempPath() + QStringLiteral("/kanasoe-screenshot/");
  TForm1 form(std::move(options));
  form.FormCreate();
  form.CreateDialogs();
  if (argc >= 7) form.resize(atoi(argv[5]), atoi(argv[6]));
  QTest::qWait(200);

  auto* editor = form.findChild<RichEdit*>(QStringLiteral("RichEdit1"));
  editor->SetText(sentences.join('\n'));
  form.Btn1Click();
  editor->ScrollToTop();
  editor->clearFocus();
  QTest::qWait(700);  // a timer tick repaints the gutter for the new scroll place
  QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0).copy(form.geometry());
  if (shot.isNull() || shot.size().isEmpty()) shot = form.grab();
  return shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
