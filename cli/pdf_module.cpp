// The module kanasoe-cli loads for --format pdf: Qt's painter on the
// offscreen platform.
#include <QGuiApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "cli/pdf_module.h"
#include "page/qt/pdf_export.h"

namespace {

// Qt draws text only with a GUI application; the offscreen platform needs
// no display.
struct OffscreenApplication {
  OffscreenApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes (no runtime folder, ...) are no concern of a filter's user.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
    });
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  int argc = 1;
  char name[12] = "kanasoe-cli";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> app;
};

class ModulePages : public kanasoe::cli::PdfPages {
 public:
  ModulePages(const kanasoe::page::PageSettings& settings, const std::string& title, std::ostream& out)
      : pdf_(out, settings, QString::fromStdString(title)) {}
  bool AddLine(const kanasoe::ruby::RubyLine& line, std::string& error) noexcept override {
    return Try(error, [&] { pdf_.AddLine(line); });
  }
  bool Finish(std::string& error) noexcept override {
    return Try(error, [&] { pdf_.Finish(); });
  }

 private:
  template <typename Work>
  static bool Try(std::string& error, const Work& work) noexcept {
    try {
      work();
      return true;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }
  OffscreenApplication application_;  // made first, gone last
  kanasoe::page::PdfStream pdf_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) kanasoe::cli::PdfPages* KanasoeMakePdfPages(
    const kanasoe::page::PageSettings& settings, const std::string& title, std::ostream& out,
    std::string& error) noexcept {
  // The program calls it through PdfPagesMaker: the compiler checks they agree.
  [[maybe_unused]] constexpr kanasoe::cli::PdfPagesMaker kSameType = &KanasoeMakePdfPages;
  try {
    return new ModulePages(settings, title, out);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}
