/*
 * Tries the open, then fstat, type and size in turn, and keeps the descriptor only when all of
 * them pass. In every other state the descriptor is -1 and the state says which step stopped it.
 * ReadFully reads by offset, so it neither uses nor moves the descriptor's own position.
 */
#include "base/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kanasoe {

RegularFile::RegularFile(const std::filesystem::path& file, std::uint64_t maxBytes)
    : maxBytes_(maxBytes) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    state_ = errno == ENOENT || errno == ENOTDIR ? State::kMissing : State::kUnreadable;
    reason_ = {errno, std::system_category()};
    return;
  }
  if (::fstat(fd_, &info_) != 0) {
    reason_ = {errno, std::system_category()};
    state_ = State::kUnreadable;
  } else if (!S_ISREG(info_.st_mode)) {
    state_ = State::kNotRegular;
  } else if (static_cast<std::uint64_t>(info_.st_size) > maxBytes) {
    state_ = State::kTooLarge;
  } else {
    state_ = State::kOpen;
    return;
  }
  ::close(fd_);
  // Keeps the destructor from closing this number again, when it may already belong to another
  // file.
  fd_ = -1;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RegularFile::Problem() const {
  switch (state_) {
    case State::kOpen: return {};
    case State::kMissing: return "no such file";
    case State::kNotRegular: return S_ISDIR(info_.st_mode) ? "a folder" : "not a regular file";
    case State::kTooLarge:
      // Whole MiB, rounded down: a limit of 1572864 bytes is shown as 1 MiB.
      return "more than " + std::to_string(maxBytes_ >> 20) + " MiB";
    case State::kUnreadable: return reason_.message();
  }
  return {};
}

bool ReadFully(int fd, void* to, std::size_t length, std::uint64_t at) {
  char* into = static_cast<char*>(to);
  while (length > 0) {
    const ssize_t n = ::pread(fd, into, length, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    at += static_cast<std::uint64_t>(n);
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace kanasoe
