// Standard output that never fails silently: every write is checked, and so
// are the final flush and close; the first failure is reported on standard
// error and ends the program with status 1.
#pragma once

#include <string>

#include "base/checked_fd_buffer.h"

namespace kanasoe::cli {

// While it lives, std::cout writes through a CheckedFdBuffer on descriptor 1.
// It also gives any of descriptors 0, 1 and 2 the program was started without
// a harmless stand-in, so that files opened later cannot take their numbers
// (the output would land in them), and makes a closed pipe an error of the
// write (EPIPE) rather than a silent death by SIGPIPE.
class CheckedStandardOutput {
 public:
  CheckedStandardOutput();
  ~CheckedStandardOutput();
  CheckedStandardOutput(const CheckedStandardOutput&) = delete;
  CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

  // Flushes and closes standard output. On failure reports "cannot write
  // standard output: <reason>" on standard error and returns 1 (or `status`
  // when that already tells of a failure); otherwise returns `status`.
  int Finish(int status);

 private:
  CheckedFdBuffer buffer_;
  std::streambuf* old_;
};

// The text for an errno value, as the system words it.
std::string ErrorText(int error);

}  // namespace kanasoe::cli
