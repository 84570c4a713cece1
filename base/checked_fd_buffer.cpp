/*
 * Gathers output in a fixed buffer and writes it to a file descriptor, keeping the errno of the
 * first failure. Full buffers, flushes, Close and the destructor all go through Drain to WriteOut,
 * which refuses everything once an error is kept.
 */
#include "base/checked_fd_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kanasoe {

CheckedFdBuffer::CheckedFdBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

CheckedFdBuffer::~CheckedFdBuffer() { Drain(); }

bool CheckedFdBuffer::WriteOut(const char* data, std::size_t size) {
  if (error_ != 0) return false;
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CheckedFdBuffer::Drain() {
  const bool ok = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The buffer is emptied even after a failure, so those bytes are not tried again.
  setp(buffer_, buffer_ + sizeof buffer_);
  return ok;
}

CheckedFdBuffer::int_type CheckedFdBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize CheckedFdBuffer::xsputn(const char* s, std::streamsize n) {
  if (n <= epptr() - pptr()) {
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // Larger than the room left: straight through, after what is buffered.
  if (!Drain() || !WriteOut(s, static_cast<std::size_t>(n))) return 0;
  return n;
}

int CheckedFdBuffer::sync() { return Drain() ? 0 : -1; }

bool CheckedFdBuffer::Close() {
  bool ok = Drain();
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    // A second Close then skips the descriptor, whose number may belong to another file by now.
    fd_ = -1;
  }
  return ok && error_ == 0;
}

}  // namespace kanasoe
