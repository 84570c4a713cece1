#include "cli/pdf_output.h"

#include <QGuiApplication>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "base/file_access.h"
#include "cli/cli_errors.h"
#include "cli/input_text.h"
#include "page/qt/pdf_export.h"
#include "ruby/ruby_text.h"

namespace kanasoe::cli {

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

int WritePdfOutput(const Options& options, const DocumentSettings& settings, IFELanguage& service) {
  std::vector<std::string> files = options.Files;
  if (files.empty()) files.push_back("-");
  ruby::RubyText text;
  int failures = 0;
  for (const auto& file : files) {
    std::string error;
    const auto content = file == "-" ? StandardInputText(std::cin, error) : InputText(file, error);
    if (!content) {
      std::cerr << "kanasoe-cli: " << error << "\n";
      return 1;  // nothing is written for a part of the input
    }
    Document document(settings);
    const Lines& annotated = document.Annotate(SplitLines(*content), service);
    failures += document.Annotation().RubiErrCount;
    for (auto& line : ruby::FromAnnotationState(annotated, document.Annotation()))
      text.push_back(std::move(line));
  }
  if (failures > 0) std::cerr << "kanasoe-cli: " << failures << " kanji runs got no reading\n";

  std::filesystem::path named = options.OutputFile;
  if (named.empty() && files.front() != "-") named = files.front();
  const QString title = named.empty() ? QStringLiteral("かなそえ") : QString::fromStdString(named.stem().string());
  OffscreenApplication application;
  try {
    const QByteArray pdf = page::PdfBytes(text, options.Page, title);
    if (options.OutputFile.empty()) {
      std::cout.write(pdf.constData(), pdf.size());
    } else {
      WriteFileAtomically(options.OutputFile, std::string_view(pdf.constData(), size_t(pdf.size())));
    }
  } catch (const FileError& e) {
    std::cerr << "kanasoe-cli: " << FileErrorMessage(e) << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "kanasoe-cli: cannot write the PDF: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kanasoe::cli
