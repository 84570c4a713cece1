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

}  // namespace

extern "C" __attribute__((visibility("default"))) bool KanasoeWritePdf(
    const kanasoe::ruby::RubyText& text, const kanasoe::page::PageSettings& settings,
    const std::string& title, std::string& pdf, std::string& error) noexcept {
  // The program calls it through PdfWriter: the compiler checks they agree.
  [[maybe_unused]] constexpr kanasoe::cli::PdfWriter kSameType = &KanasoeWritePdf;
  try {
    OffscreenApplication application;
    const QByteArray bytes = kanasoe::page::PdfBytes(text, settings, QString::fromStdString(title));
    pdf.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}
