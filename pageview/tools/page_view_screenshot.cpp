// The documentation's pictures of the page view: the opening of a text,
// annotated, in the window as it shows on the X server (run under Xvfb).
//
//   kanasoe_page_screenshot TEXT OUT.png horizontal|vertical [LINES [WIDTH HEIGHT]]
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "base/utf.h"
#include "engine/annotation.h"
#include "engine/mecab_service.h"
#include "pageview/page_view_window.h"
#include "platform/tests/scripted_dialogs.h"
#include "ruby/ruby_text.h"

using namespace kanasoe;

// Exit codes tell callers what went wrong: 2 for missing arguments, 1 for text that is not UTF-8
// or a picture that was not written, 3 for the dictionary.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TEXT OUT.png horizontal|vertical [LINES [WIDTH HEIGHT]]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const auto text = Utf8ToUtf16(std::string{std::istreambuf_iterator<char>(in), {}});
  if (!text) {
    std::fprintf(stderr, "cannot read %s as UTF-8\n", argv[1]);
    return 1;
  }
  Lines lines = SplitLines(*text);
  // LINES can only shorten the text: of 10 lines, 3 keeps 3 and 25 keeps all 10.
  if (argc > 4) lines.resize(std::min(lines.size(), size_t(std::atoi(argv[4]))));
  auto service = CreateMeCabService(ChooseMeCabDictionaryDir());
  if (!service || service->Open() != S_OK) {
    std::fprintf(stderr, "cannot open the MeCab dictionary\n");
    return 3;
  }
  AnnotationState state;
  AnnotateLines(lines, AnnotationSettings{}, *service, state);

  ScriptedDialogs dialogs;
  // The process id keeps the settings files of runs going on side by side apart.
  const auto config = std::filesystem::temp_directory_path() / ("page-shot-" + std::to_string(::getpid()) + ".ini");
  pageview::PageViewSetup setup;
  setup.Text = std::make_shared<const ruby::RubyText>(ruby::FromAnnotationState(lines, state));
  setup.ConfigFile = config;
  setup.Messages = &dialogs;
  setup.Title = QStringLiteral("吾輩は猫である");
  pageview::PageViewWindow window(std::move(setup));
  page::StoredPageView view;
  view.Settings.PaperSize = page::Paper::A5;
  // Any word other than "vertical" gives horizontal writing.
  view.Settings.Writing = std::string(argv[3]) == "vertical" ? page::Direction::Vertical : page::Direction::Horizontal;
  view.ZoomPercent = 100;
  window.Apply(view);
  // WIDTH counts only together with HEIGHT; given alone, argc is 6 and both defaults stay, 760 by
  // 900.
  window.resize(argc > 6 ? std::atoi(argv[5]) : 760, argc > 6 ? std::atoi(argv[6]) : 900);
  window.move(0, 0);
  window.show();
  // Stays 1 if the event loop ends before a picture was saved, so that counts as a failure.
  int status = 1;
  auto shoot = [&] {
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window.winId());
    // When the screen gives no picture, the window draws itself into one instead.
    if (shot.isNull()) shot = window.grab();
    status = shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    app.quit();
  };
  // The half second after the layout leaves time for the pages to be painted before the grab. The
  // lambdas hold main's locals by reference, which is sound because they run inside exec().
  QObject::connect(&window, &pageview::PageViewWindow::LayoutFinished, &app,
                   [&] { QTimer::singleShot(500, &app, shoot); });
  app.exec();
  std::filesystem::remove(config);
  if (status != 0) std::fprintf(stderr, "cannot write %s\n", argv[2]);
  return status;
}
