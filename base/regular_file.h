// A file opened for reading only when it is a regular file: opened without
// waiting (a FIFO with no writer would block the open), then looked at
// through the open descriptor, so that what is checked is what is read.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace kanasoe {

class RegularFile {
 public:
  enum class State {
    kOpen,
    kMissing,     // no such file (or a folder on the way is missing)
    kNotRegular,  // a folder, FIFO, device or socket
    kTooLarge,    // more than the reader's limit
    kUnreadable,  // the system refused; Reason() says why
  };

  // Opens `file` when it is a regular file of at most `maxBytes`.
  RegularFile(const std::filesystem::path& file, std::uint64_t maxBytes);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  State Status() const { return state_; }
  bool IsOpen() const { return state_ == State::kOpen; }
  int Fd() const { return fd_; }
  // The file's status when it was opened (its identity, size and times).
  const struct stat& Info() const { return info_; }
  std::uint64_t Size() const { return static_cast<std::uint64_t>(info_.st_size); }
  std::error_code Reason() const { return reason_; }
  // Why the file is not open, in a few words ("not a regular file").
  std::string Problem() const;

 private:
  int fd_ = -1;
  State state_ = State::kUnreadable;
  struct stat info_ {};
  std::uint64_t maxBytes_;
  std::error_code reason_;
};

// Reads `length` bytes at `at`; false when fewer come or the read fails.
bool ReadFully(int fd, void* to, std::size_t length, std::uint64_t at);

}  // namespace kanasoe
