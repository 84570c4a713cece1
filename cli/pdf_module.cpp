// The module kanasoe-cli loads for --format pdf: Qt's painter on the
// offscreen platform.
#include <QGuiApplication>
#include <exception>
#include <iostream>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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

// The pages are laid out and drawn on a thread of their own while the pass
// reads on: a PDF costs more than the annotation. The lines wait in a short
// queue, so that what is held stays a few pages.
class ModulePages : public kanasoe::cli::PdfPages {
 public:
  ModulePages(const kanasoe::page::PageSettings& settings, const std::string& title, std::ostream& out) {
    std::future<void> ready = started_.get_future();
    worker_ = std::thread([this, &out, settings, title] { Work(settings, title, out); });
    try {
      ready.get();  // the font refused, say: from here, before any line
    } catch (...) {
      worker_.join();
      throw;
    }
  }
  ~ModulePages() override {
    if (!worker_.joinable()) return;
    Push({}, true);
    worker_.join();
  }

  bool AddPiece(kanasoe::ruby::RubyLine piece, bool endsLine, std::string& error) noexcept override {
    try {
      Push({std::move(piece), endsLine}, false);
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
    std::lock_guard lock(mutex_);
    error = error_;
    return error_.empty();
  }

  bool Finish(std::string& error) noexcept override {
    Push({}, true);
    worker_.join();
    error = error_;
    return error_.empty();
  }

 private:
  static constexpr size_t kQueued = 512;  // pieces
  static constexpr size_t kBatch = 64;

  struct Piece {
    kanasoe::ruby::RubyLine Segments;
    bool EndsLine = false;
  };

  void Push(Piece piece, bool last) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return queue_.size() < kQueued || done_; });
    if (done_) return;  // failed or finished: nothing more is wanted
    queue_.push_back(std::move(piece));
    if (last) done_ = true;
    // Woken for a batch, not for every line: a wake-up costs more than a line.
    if (queue_.size() == kBatch || done_) waiting_.notify_one();
  }

  void Work(const kanasoe::page::PageSettings& settings, const std::string& title, std::ostream& out) {
    std::optional<kanasoe::page::PdfStream> pdf;
    try {
      pdf.emplace(out, settings, QString::fromStdString(title));
    } catch (...) {
      started_.set_exception(std::current_exception());
      return;
    }
    started_.set_value();
    for (bool finished = false; !finished;) {
      std::deque<Piece> pieces;
      {
        std::unique_lock lock(mutex_);
        waiting_.wait(lock, [&] { return queue_.size() >= kBatch || done_; });
        pieces.swap(queue_);
        finished = done_;
        room_.notify_all();
      }
      try {
        // The end comes as one piece more, which is not laid out.
        const size_t count = finished ? pieces.size() - 1 : pieces.size();
        for (size_t i = 0; i < count; ++i) {
          if (!pieces[i].Segments.empty()) pdf->AddPiece(pieces[i].Segments);
          if (pieces[i].EndsLine) pdf->EndLine();
        }
        if (finished) pdf->Finish();
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        error_ = e.what();
        done_ = true;
        room_.notify_all();
        return;
      }
    }
  }

  OffscreenApplication application_;  // made first, gone last
  std::promise<void> started_;
  std::mutex mutex_;
  std::condition_variable waiting_, room_;
  std::deque<Piece> queue_;
  bool done_ = false;  // the last line is in, or the pages failed
  std::string error_;
  std::thread worker_;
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
