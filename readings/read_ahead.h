// Work done ahead on a second thread, for texts the caller will ask about in
// order: the caller queues the texts it will come to (Foresee) and later
// takes each one's result (Take). The helper thread works through the queue
// from its front; a text it has not begun when it is wanted is worked out by
// the caller itself, and while the helper finishes the one wanted the caller
// works on the next one nobody has begun, so both processors stay busy. The
// result is the same whichever thread works it out; a text asked for that
// was not foreseen (or was dropped) is simply worked out there and then.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kanasoe {

// Whether this process may run on two processors or more (its CPU affinity,
// as `taskset` sets it, counts).
bool CanRunInParallel();

template <class Result>
class ReadAhead {
 public:
  // Who runs a piece of work: each has its own tools (a tagger, a lattice).
  enum Runner { kHelper, kCaller };
  using Work = std::function<void(std::u16string_view text, Result& result, Runner runner)>;

  // At most `limit` texts, of `unitLimit` code units together, wait at once
  // (one text however long when none waits, so that every text may be
  // queued). Without a thread to be had, nothing is queued and every text
  // is worked out when it is taken.
  // The thread starts with the first text queued: a short text never needs it.
  ReadAhead(Work work, std::size_t limit, std::size_t unitLimit)
      : work_(std::move(work)), limit_(limit), unitLimit_(unitLimit) {}
  // Waits for the work in hand, then ends the thread.
  ~ReadAhead() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (helper_.joinable()) helper_.join();
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Queues `text`, to be taken after those queued before it; true when it
  // waits in the queue, now or already (the same text twice in a row is
  // queued once: the second time it is worked out when taken). False when
  // the queue is full (offer it again later) or there is no helper.
  bool Foresee(std::u16string_view text) { return Queue(text, nullptr); }

  // Like Foresee, for a text wanted before anything queued after `after`:
  // queued only when nothing waits or `after` was the last text queued
  // (empty `after`: only when nothing waits). Behind texts wanted later it
  // would have them dropped, their work lost, when it is taken.
  bool ForeseeAfter(std::u16string_view text, std::u16string_view after) {
    return Queue(text, &after);
  }

  // The result for `text` into `result`: the texts queued before it are
  // dropped (one not queued leaves the queue as it is). Rethrows what its
  // work threw.
  void Take(std::u16string_view text, Result& result) {
    std::unique_lock lock(mutex_);
    auto wanted = queue_.begin();
    while (wanted != queue_.end() && (*wanted)->Text != text) ++wanted;
    if (wanted == queue_.end()) {
      lock.unlock();
      work_(text, result, kCaller);
      return;
    }
    DropUpTo(lock, static_cast<std::size_t>(wanted - queue_.begin()));
    Item& item = *queue_.front();
    while (item.Now != kDone) {
      Item* next = item.Now == kWaiting ? &item : FirstWaiting();
      if (!next) {
        changed_.wait(lock);
        continue;
      }
      RunLocked(lock, *next, kCaller);
    }
    std::unique_ptr<Item> done = std::move(queue_.front());
    queue_.pop_front();
    queuedUnits_ -= done->Text.size();
    if (done->Error) std::rethrow_exception(done->Error);
    std::swap(result, done->Value);
    // The caller's old result keeps its storage for a text to come.
    if (spare_.size() < limit_) spare_.push_back(std::move(done->Value));
  }

 private:
  enum State { kWaiting, kRunning, kDone };
  struct Item {
    explicit Item(std::u16string text) : Text(std::move(text)) {}
    std::u16string Text;
    Result Value{};
    State Now = kWaiting;
    std::exception_ptr Error;
  };

  // Queues `text` (Foresee), with ForeseeAfter's condition when `after` is given.
  bool Queue(std::u16string_view text, const std::u16string_view* after) {
    {
      std::lock_guard lock(mutex_);
      if (!helper_.joinable() && !StartHelper()) return false;
      for (const auto& item : queue_)
        if (item->Text == text) return true;
      if (after && !queue_.empty() && (after->empty() || queue_.back()->Text != *after))
        return false;
      if (!queue_.empty() &&
          (queue_.size() >= limit_ || queuedUnits_ + text.size() > unitLimit_))
        return false;
      queue_.push_back(std::make_unique<Item>(std::u16string(text)));
      queuedUnits_ += text.size();
      if (!spare_.empty()) {  // storage of a result taken before
        std::swap(queue_.back()->Value, spare_.back());
        spare_.pop_back();
      }
    }
    changed_.notify_all();
    return true;
  }

  // Starts the thread, tried once; false without one.
  bool StartHelper() {
    if (triedHelper_) return false;
    triedHelper_ = true;
    try {
      helper_ = std::thread([this] { Help(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

  Item* FirstWaiting() {
    for (auto& item : queue_)
      if (item->Now == kWaiting) return item.get();
    return nullptr;
  }

  // Works `item` out with the lock released.
  void RunLocked(std::unique_lock<std::mutex>& lock, Item& item, Runner runner) {
    item.Now = kRunning;
    lock.unlock();
    try {
      work_(item.Text, item.Value, runner);
    } catch (...) {
      item.Error = std::current_exception();
    }
    lock.lock();
    item.Now = kDone;
    changed_.notify_all();
  }

  // Drops the first `count` items, once the helper is done with them.
  void DropUpTo(std::unique_lock<std::mutex>& lock, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)  // nobody begins them now
      if (queue_[i]->Now == kWaiting) queue_[i]->Now = kDone;
    changed_.wait(lock, [&] {
      for (std::size_t i = 0; i < count; ++i)
        if (queue_[i]->Now == kRunning) return false;
      return true;
    });
    for (std::size_t i = 0; i < count; ++i) queuedUnits_ -= queue_[i]->Text.size();
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
  }

  void Help() {
    std::unique_lock lock(mutex_);
    while (true) {
      Item* next = nullptr;
      changed_.wait(lock, [&] { return stop_ || (next = FirstWaiting()) != nullptr; });
      if (stop_) return;
      RunLocked(lock, *next, kHelper);
    }
  }

  const Work work_;
  const std::size_t limit_, unitLimit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // unique_ptr: an item stays where it is while a thread works on it.
  std::deque<std::unique_ptr<Item>> queue_;
  std::vector<Result> spare_;
  std::size_t queuedUnits_ = 0;  // of the texts in queue_
  bool stop_ = false;
  bool triedHelper_ = false;
  std::thread helper_;  // last: started once the rest is ready
};

}  // namespace kanasoe
