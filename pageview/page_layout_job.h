// Lays out pages on a thread of its own, so that the window stays
// responsive: the pages are counted as they are made and the first one
// shows as soon as it is full. Destroying the job stops the thread.
//
// Only the pages around the one asked for are kept, however long the text:
// as it goes, the layout saves where it stands every few pages (a
// checkpoint), and a page no longer held is made again from the nearest
// checkpoint before it, the same page as the one made first.
#pragma once

#include <QObject>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "page/page_layout.h"
#include "ruby/ruby_text.h"

namespace kanasoe::page {
class QtFontMetrics;
}

namespace kanasoe::pageview {

class PageLayoutJob : public QObject {
  Q_OBJECT
 public:
  static constexpr int kCheckpointPages = 16;  // pages from one checkpoint to the next
  static constexpr int kAround = 2;            // pages kept on each side of the one asked for
  static constexpr size_t kHeld = 12;          // at most, with those seen last

  PageLayoutJob(std::shared_ptr<const ruby::RubyText> text, page::PageSettings settings,
                QObject* parent = nullptr);
  ~PageLayoutJob() override;

  // GUI thread, all of them.
  int PageCount() const { return count_; }  // made so far
  bool IsDone() const { return done_; }
  // Of the text's lines, how many are laid out: 0 to 1.
  double Progress() const;
  // Page `index` (0 to PageCount() - 1), held or made again; null outside.
  std::shared_ptr<const page::Page> PageAt(int index);
  size_t PagesHeld() const { return held_.size(); }

 signals:
  void PagesAdded();
  void Done();

 private:
  // Where a layout can be taken up: before segment Segment of line Line.
  struct Checkpoint {
    size_t Line = 0, Segment = 0;
    page::PageLayouter::State State;
  };
  void Work();
  void Deliver();
  void MakeAgain(int index);
  bool Near(int index) const;
  void Hold(int index, page::Page&& page);

  const std::shared_ptr<const ruby::RubyText> text_;
  const page::PageSettings settings_;
  std::atomic<bool> cancel_{false};
  std::atomic<int> focus_{0};  // the page last asked for: the worker passes on its neighbours only
  mutable std::mutex mutex_;
  std::vector<std::pair<int, page::Page>> incoming_;  // made, not yet delivered
  std::vector<Checkpoint> checkpoints_;               // in order; the first at the text's start
  int made_ = 0;                                      // under mutex_
  bool finished_ = false;                             // under mutex_: the worker is through
  size_t linesDone_ = 0;                              // under mutex_
  std::map<int, std::shared_ptr<const page::Page>> held_;
  int count_ = 0;
  bool done_ = false;
  std::unique_ptr<page::QtFontMetrics> metrics_;  // the GUI thread's, for pages made again
  std::thread thread_;
};

}  // namespace kanasoe::pageview
