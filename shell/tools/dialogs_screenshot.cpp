// Takes the documentation's pictures of the About box and the dictionary
// editor (with a few entries, one selected), captured from the screen with
// their frames; run it under a window manager to get the frames.
//
//   kanasoe_dialogs_screenshot ABOUT.png DICTIONARY.png
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "about/about_box.h"
#include "dictionary/dictionary_editor.h"
#include "shell/main_window.h"
#include "engine/mecab_service.h"
#include "platform/application.h"
#include "platform/tests/scripted_dialogs.h"

using namespace kanasoe;

namespace {

// Copies the window's frameGeometry() out of a grab of the whole screen, so the window manager's
// frame is in the picture. If that gives an empty pixmap, the widget renders itself, without a
// frame. Hiding the window afterwards keeps it out of the next shot.
bool Shoot(QWidget* window, const char* file) {
  window->show();
  window->raise();
  window->activateWindow();
  // Runs the event loop so the window can be mapped, framed and painted before the grab.
  QTest::qWait(600);
  QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0).copy(window->frameGeometry());
  if (shot.isNull() || shot.size().isEmpty()) shot = window->grab();
  window->hide();
  return shot.save(QString::fromLocal8Bit(file));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ABOUT.png DICTIONARY.png\n", argv[0]);
    return 2;
  }
  Application app(argc, argv);
  // Declared before the form, which gets its address through the options, so it is destroyed after
  // the form.
  ScriptedDialogs dialogs;
  FormOptions options;
  const std::string dir = ChooseMeCabDictionaryDir();
  options.ReadingService = [dir] { return CreateMeCabService(dir); };
  options.ReadingServiceNames = QString::fromStdString(MeCabDictionaryName(dir));
  options.Dialogs = &dialogs;
  options.DataFolder = QDir::tempPath() + QStringLiteral("/kanasoe-dialogs-screenshot/");
  // The folder path is the same on each run, so entries saved last time are cleared first.
  QDir(options.DataFolder).removeRecursively();
  TForm1 form(std::move(options));
  form.FormCreate();
  form.CreateDialogs();
  form.SaveDictionary({{u"へ行った", u"へ行<い>った"},
                       {u"家", u"家<うち>"},
                       {u"朝凪舎", u"朝凪舎<あさなぎしゃ>"},
                       {u"東雲", u"東雲<しののめ>"}});

  auto* Form2 = form.findChild<TForm2*>();
  auto* Form4 = form.findChild<TForm4*>();
  bool ok = Shoot(Form2, argv[1]);
  Form4->show();
  QTest::qWait(200);
  auto* grid = Form4->findChild<QTableView*>(QStringLiteral("ValueListEditor1"));
  // Rows count from zero, so this is the third one.
  grid->selectRow(2);
  // Shoot stands left of && so the second picture is taken even when the first failed.
  ok = Shoot(Form4, argv[2]) && ok;
  return ok ? 0 : 1;
}
