#include "base/spooled_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <streambuf>
#include <system_error>

#include "base/file_access.h"

namespace kanasoe {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// An unnamed file: nobody can open it, and it is gone once closed.
int CreateUnnamedFile() {
  std::error_code noFolder;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(noFolder);
  int fd = noFolder ? -1 : ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // A file system without unnamed files: the C library's, already unlinked.
  if (std::FILE* file = std::tmpfile()) {
    fd = ::dup(::fileno(file));
    const int error = errno;
    std::fclose(file);
    errno = error;
  }
  return fd;
}

}  // namespace

// Writes through a buffer and keeps the first error; after it, everything is
// refused so that the stream goes bad.
class SpooledBytes::Buffer : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~Buffer() override { ::close(fd_); }
  int Fd() const { return fd_; }
  int Error() const { return error_; }
  bool Flush() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    if (error_ == 0 && !WriteAll(fd_, std::string_view(buffer_, size))) error_ = errno;
    return error_ == 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n > epptr() - pptr()) {
      if (!Flush()) return 0;
      if (n >= static_cast<std::streamsize>(sizeof buffer_)) {
        if (!WriteAll(fd_, std::string_view(s, static_cast<std::size_t>(n)))) {
          error_ = errno;
          return 0;
        }
        return n;
      }
    }
    traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  int fd_;
  int error_ = 0;
  char buffer_[1 << 16];
};

SpooledBytes::SpooledBytes(const std::filesystem::path& forFile) {
  const int fd = CreateUnnamedFile();
  if (fd < 0) throw FileWriteError(forFile, LastError());
  buffer_ = std::make_unique<Buffer>(fd);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

SpooledBytes::~SpooledBytes() = default;

bool SpooledBytes::CopyTo(int fd) {
  if (!buffer_->Flush()) {
    errno = buffer_->Error();
    return false;
  }
  if (::lseek(buffer_->Fd(), 0, SEEK_SET) < 0) return false;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(buffer_->Fd(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(fd, std::string_view(chunk, static_cast<std::size_t>(got)))) return false;
  }
}

}  // namespace kanasoe
