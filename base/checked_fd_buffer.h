// A stream buffer on a file descriptor that never fails silently.
#pragma once

#include <cstddef>
#include <streambuf>

namespace kanasoe {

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

}  // namespace kanasoe
