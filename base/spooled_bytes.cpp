/*
 * Holds streamed output in a nameless temporary file, then copies it to another descriptor. The
 * constructor opens the file and puts a buffer and a stream on it; CopyTo flushes that buffer,
 * rewinds and reads back in 64 KiB pieces. Failures travel in errno.
 */
#include "base/spooled_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/checked_fd_buffer.h"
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
    // The duplicate keeps the file alive past fclose, which closes the stream's own descriptor;
    // errno is saved across it for the constructor's exception.
    fd = ::dup(::fileno(file));
    const int error = errno;
    std::fclose(file);
    errno = error;
  }
  return fd;
}

}  // namespace

SpooledBytes::SpooledBytes(const std::filesystem::path& forFile) : fd_(CreateUnnamedFile()) {
  if (fd_ < 0) throw FileWriteError(forFile, LastError());
  buffer_ = std::make_unique<CheckedFdBuffer>(fd_);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

SpooledBytes::~SpooledBytes() { buffer_->Close(); }

bool SpooledBytes::CopyTo(int fd) {
  if (buffer_->pubsync() != 0) {
    errno = buffer_->Error();
    return false;
  }
  // Reads and writes share one offset, so a full copy leaves it at the end again.
  if (::lseek(fd_, 0, SEEK_SET) < 0) return false;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(fd, std::string_view(chunk, static_cast<std::size_t>(got)))) return false;
  }
}

}  // namespace kanasoe
