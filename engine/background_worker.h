// One thread that runs one job at a time beside its owner: Post hands it a
// job, Wait blocks until the job is done and rethrows what it threw. The
// reading service reads each sentence with its second dictionary on it.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace kanasoe {

class BackgroundWorker {
 public:
  BackgroundWorker();
  // Waits for the job in hand, then ends the thread.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Runs `job` on the thread; a job still running is waited for first.
  void Post(std::function<void()> job);
  // Blocks until the last job posted is done; rethrows what it threw. A job
  // the thread has not begun yet runs here instead.
  void Wait();

 private:
  void Run();
  // Takes the posted job and runs it with the lock released; returns what it threw.
  std::exception_ptr RunPostedJob(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;     // a job is posted and not done
  bool started_ = false;  // it has begun, on the thread or in Wait
  bool stop_ = false;
  std::exception_ptr error_;
  std::thread thread_;  // last: started once the rest is ready
};

// Whether this process may run on two processors or more (its CPU affinity,
// as `taskset` sets it, counts).
bool CanRunInParallel();

}  // namespace kanasoe
