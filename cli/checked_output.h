// Standard output that never fails silently: every write is checked, and so
// are the final flush and close; the first failure is reported on standard
// error and ends the program with status 1.
#pragma once

#include <cerrno>
#include <streambuf>
#include <string>

namespace kanasoe::cli {

// Writes to a file descriptor through a buffer and keeps the first error.
// After an error everything is refused, so that a stream on it goes bad and
// its writers stop.
class CheckedFdBuffer : public std::streambuf {
 public:
  explicit CheckedFdBuffer(int fd);
  ~CheckedFdBuffer() override;
  // The errno of the first failed write or close; 0 when all went well.
  int Error() const { return error_; }
  // Writes what is buffered and closes the descriptor; false on any failure.
  bool Close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool WriteOut(const char* data, std::size_t size);
  bool Drain();
  int fd_;
  int error_ = 0;
  char buffer_[1 << 16];
};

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
