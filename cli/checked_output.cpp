#include "cli/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <system_error>

namespace kanasoe::cli {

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
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CheckedFdBuffer::Drain() {
  const bool ok = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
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
    fd_ = -1;
  }
  return ok && error_ == 0;
}

namespace {

// Standard input gets a descriptor that cannot be read and the outputs ones
// that cannot be written: using them fails with EBADF, as it would have.
void StandInForClosedStandardDescriptors() {
  for (int fd : {0, 1, 2}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);  // someone else took the number
  }
}

}  // namespace

CheckedStandardOutput::CheckedStandardOutput()
    : buffer_((StandInForClosedStandardDescriptors(), 1)), old_(std::cout.rdbuf(&buffer_)) {
  ::signal(SIGPIPE, SIG_IGN);
}

CheckedStandardOutput::~CheckedStandardOutput() { std::cout.rdbuf(old_); }

int CheckedStandardOutput::Finish(int status) {
  std::cout.flush();
  if (buffer_.Close()) return status;
  std::cerr << "kanasoe-cli: cannot write standard output: " << ErrorText(buffer_.Error())
            << "\n";
  return status != 0 ? status : 1;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace kanasoe::cli
