// Lays out pages on a thread of its own, so that the window stays
// responsive: pages arrive in order as they are made, the first one as soon
// as it is full. Destroying the job stops the thread.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "page/page_layout.h"
#include "ruby/ruby_text.h"

namespace kanasoe::pageview {

class PageLayoutJob : public QObject {
  Q_OBJECT
 public:
  PageLayoutJob(std::shared_ptr<const ruby::RubyText> text, page::PageSettings settings,
                QObject* parent = nullptr);
  ~PageLayoutJob() override;

  // The pages delivered so far (GUI thread).
  const std::vector<page::Page>& Pages() const { return pages_; }
  bool IsDone() const { return done_; }
  // Of the text's lines, how many are laid out: 0 to 1.
  double Progress() const;

 signals:
  void PagesAdded();
  void Done();

 private:
  void Work();
  void Deliver();

  const std::shared_ptr<const ruby::RubyText> text_;
  const page::PageSettings settings_;
  std::atomic<bool> cancel_{false};
  mutable std::mutex mutex_;
  std::vector<page::Page> incoming_;  // made, not yet delivered
  bool finished_ = false;             // under mutex_: the worker is through
  size_t linesDone_ = 0;              // under mutex_
  std::vector<page::Page> pages_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace kanasoe::pageview
