/*
 * Runs posted jobs one at a time on an owned thread, or on the caller's when Wait finds the job
 * not yet begun. Post, Wait and the thread's loop share job_, busy_ and started_ under one mutex,
 * and both sides run a job through RunPostedJob. What a job throws reaches the owner from Wait.
 */
#include "engine/background_worker.h"

#include <sched.h>

#include <utility>

namespace kanasoe {

BackgroundWorker::BackgroundWorker() : thread_([this] { Run(); }) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWorker::Post(std::function<void()> job) {
  // Throws here if the previous job failed, and the new job is then not posted.
  Wait();
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
    started_ = false;
  }
  changed_.notify_all();
}

std::exception_ptr BackgroundWorker::RunPostedJob(std::unique_lock<std::mutex>& lock) {
  // Set before the lock is released, so the thread and Wait cannot both take the same job.
  started_ = true;
  std::function<void()> job = std::move(job_);
  lock.unlock();
  std::exception_ptr error;
  try {
    job();
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  busy_ = false;
  changed_.notify_all();
  return error;
}

void BackgroundWorker::Wait() {
  std::unique_lock lock(mutex_);
  if (busy_ && !started_) {
    // The thread has not got to the job yet (the processors are busy): it
    // runs here rather than after the thread has been woken and scheduled.
    if (std::exception_ptr error = RunPostedJob(lock)) std::rethrow_exception(error);
    return;
  }
  changed_.wait(lock, [this] { return !busy_; });
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void BackgroundWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return (busy_ && !started_) || stop_; });
    if (!busy_ || started_) return;  // stopped
    // Stored with the lock still held, so a waiter that sees busy_ false also finds the error.
    error_ = RunPostedJob(lock);
  }
}

bool CanRunInParallel() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) >= 2;
#endif
  return std::thread::hardware_concurrency() >= 2;
}

}  // namespace kanasoe
