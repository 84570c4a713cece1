#include "base/file_access.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cerrno>
#include <cstdint>
#include <random>

#include "base/temporary_files.h"

namespace kanasoe {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

namespace {

std::string Describe(const char* before, const fs::path& file, const char* after,
                     std::error_code reason) {
  std::string message = before + PathForMessage(file) + after;
  if (reason) message += "(" + reason.message() + ")";
  return message;
}

std::error_code LastError() { return {errno, std::system_category()}; }

// A temporary file beside the target, locked while the save runs (so that a
// later save does not take it for a leftover) and removed unless it has been
// renamed into place; also removed if a signal ends the program meanwhile.
class TemporaryFile {
 public:
  TemporaryFile(int fd, fs::path path, std::unique_ptr<RegisteredTemporary> registered)
      : fd_(fd), lockFd_(::dup(fd)), path_(std::move(path)), registered_(std::move(registered)) {
    if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
    if (lockFd_ >= 0) ::close(lockFd_);
  }
  int Fd() const { return fd_; }
  const fs::path& Path() const { return path_; }
  // Closes and reports whether the close succeeded (a late write error shows
  // here). The lock stays until the file is renamed.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Renamed() { renamed_ = true; }

 private:
  int fd_;
  int lockFd_;
  fs::path path_;
  std::unique_ptr<RegisteredTemporary> registered_;
  bool renamed_ = false;
};

using Parts = std::initializer_list<std::string_view>;

bool WriteParts(int fd, Parts parts) {
  for (std::string_view part : parts)
    if (!WriteAll(fd, part)) return false;
  return true;
}

std::string RandomChars() {
  static constexpr char kChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<std::uint64_t> counter{0};
  std::random_device device;
  std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device() ^
                       (std::uint64_t(::getpid()) << 20) ^ counter++;
  std::string chars;
  for (int i = 0; i < kTemporaryRandomChars; ++i) {
    chars += kChars[seed % (sizeof kChars - 1)];
    seed /= sizeof kChars - 1;
  }
  return chars;
}

// A new file beside `target` that nobody else uses, named so that it is
// recognised as a save's temporary file; -1 with errno set on failure. The
// name is registered for removal on a signal before the file exists, so
// that no instant leaves it behind.
int CreateTemporaryBeside(const fs::path& target, fs::path& created,
                          std::unique_ptr<RegisteredTemporary>& registered) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = target.parent_path() /
                    ("." + target.filename().string() + kTemporaryInfix + RandomChars());
    registered = std::make_unique<RegisteredTemporary>(name);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      created = name;
      if (fd < 0) registered.reset();
      return fd;
    }
    const int error = errno;
    registered.reset();  // someone else's file
    errno = error;
  }
  errno = EEXIST;
  return -1;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link); it may not exist yet. Folders on the way are left as they are: the
// temporary file only has to be on the same file system as the target.
fs::path FollowLinks(const fs::path& file) {
  fs::path path = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path next = fs::read_symlink(path, error);
    if (error) throw FileWriteError(file, error);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  throw FileWriteError(file, std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// A device, FIFO or socket is written into: replacing it would put a regular
// file where the system's node was, and the bytes would never reach it.
void WriteIntoNode(const fs::path& file, const std::function<bool(int)>& write) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileWriteError(file, LastError());
  if (!write(fd)) {
    std::error_code reason = LastError();
    ::close(fd);
    throw FileWriteError(file, reason);
  }
  if (::close(fd) != 0) throw FileWriteError(file, LastError());
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileError::FileError(const std::string& message, fs::path file, std::error_code reason)
    : std::runtime_error(message), file_(std::move(file)), reason_(reason) {}

FileReadError::FileReadError(const fs::path& file, std::error_code reason)
    : FileError(Describe("ファイル \"", file, "\" を読み込めません。", reason), file, reason) {}

FileWriteError::FileWriteError(const fs::path& file, std::error_code reason)
    : FileError(Describe("ファイル \"", file, "\" に書き込めません。", reason), file, reason) {}

FileDeleteError::FileDeleteError(const fs::path& file, std::error_code reason)
    : FileError(Describe("ファイル \"", file, "\" を削除できません。", reason), file, reason) {}

std::string PathForMessage(const fs::path& file) {
  std::u8string text = file.u8string();
  return {text.begin(), text.end()};
}

FileReadError::FileReadError(const fs::path& file, const std::string& reason,
                             std::error_code code)
    : FileError("ファイル \"" + PathForMessage(file) + "\" を読み込めません。(" + reason + ")", file,
                code) {}

NotRegularFileError::NotRegularFileError(const fs::path& file)
    : FileReadError(file, "通常のファイルではありません",
                    std::make_error_code(std::errc::not_supported)) {}

FileTooLargeError::FileTooLargeError(const fs::path& file, std::size_t limit)
    : FileReadError(file, std::to_string(limit >> 20) + " MiB を超えています",
                    std::make_error_code(std::errc::file_too_large)),
      limit_(limit) {}

bool HasBytesNow(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  pollfd wanted{fd, POLLIN, 0};
  const bool ready = ::poll(&wanted, 1, 0) == 1 && (wanted.revents & POLLIN) != 0;
  ::close(fd);
  return ready;
}

std::optional<std::string> ReadFileIfExists(const fs::path& file, std::size_t maxBytes) {
  std::string bytes;
  const bool found = ReadFileInChunks(file, 65536, [&](std::string_view piece) {
    if (piece.size() > maxBytes - bytes.size()) throw FileTooLargeError(file, maxBytes);
    bytes.append(piece);
  });
  if (!found) return std::nullopt;
  return bytes;
}

bool ReadFileInChunks(const fs::path& file, std::size_t chunkBytes,
                      const std::function<void(std::string_view)>& take) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw FileReadError(file, LastError());
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    throw FileReadError(file, std::make_error_code(std::errc::is_a_directory));
  std::string buffer(std::max<std::size_t>(chunkBytes, 1), '\0');
  for (;;) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileReadError(file, LastError());
    }
    if (got == 0) return true;
    take(std::string_view(buffer.data(), static_cast<size_t>(got)));
  }
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  WriteFileAtomically(file, {bytes});
}

void WriteFileAtomically(const fs::path& file, std::initializer_list<std::string_view> bytes) {
  WriteFileAtomically(file, [bytes](int fd) { return WriteParts(fd, bytes); });
}

void WriteFileAtomically(const fs::path& file, const std::function<bool(int fd)>& write) {
  struct stat old {};
  const bool hadFile = ::stat(file.c_str(), &old) == 0;  // through links
  if (hadFile && S_ISDIR(old.st_mode))
    throw FileWriteError(file, std::make_error_code(std::errc::is_a_directory));
  if (hadFile && !S_ISREG(old.st_mode)) return WriteIntoNode(file, write);

  // Write through a link to the file it names, so that the link survives.
  const fs::path target = FollowLinks(file);
  if (target.filename().empty())
    throw FileWriteError(file, std::make_error_code(std::errc::is_a_directory));

  RemoveLeftoverTemporaries(target);
  fs::path temporaryPath;
  std::unique_ptr<RegisteredTemporary> registered;
  int fd = CreateTemporaryBeside(target, temporaryPath, registered);
  if (fd < 0) throw FileWriteError(file, LastError());
  TemporaryFile temporary(fd, temporaryPath, std::move(registered));

  if (hadFile) {
    // Root saves someone else's file: it stays theirs. The owner goes first,
    // since changing it clears the set-user-ID bit.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Without the right to give it away the file becomes the saver's own.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) throw FileWriteError(file, LastError());
  }
  if (!write(fd)) throw FileWriteError(file, LastError());
  if (::fsync(fd) != 0) throw FileWriteError(file, LastError());
  if (!temporary.Close()) throw FileWriteError(file, LastError());
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0)
    throw FileWriteError(file, LastError());
  temporary.Renamed();
  SyncFolder(target.parent_path());
}

void CheckReplaceable(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      throw FileWriteError(file, std::make_error_code(std::errc::is_a_directory));
    if (!S_ISREG(info.st_mode)) {
      if (::access(file.c_str(), W_OK) != 0) throw FileWriteError(file, LastError());
      return;
    }
  }
  const fs::path target = FollowLinks(file);
  if (target.filename().empty())
    throw FileWriteError(file, std::make_error_code(std::errc::is_a_directory));
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (::stat(folder.c_str(), &info) != 0) throw FileWriteError(file, LastError());
  if (!S_ISDIR(info.st_mode))
    throw FileWriteError(file, std::make_error_code(std::errc::not_a_directory));
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    throw FileWriteError(file, LastError());
}

void DeleteFileIfExists(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    throw FileDeleteError(file, LastError());
  }
  if (S_ISDIR(info.st_mode))
    throw FileDeleteError(file, std::make_error_code(std::errc::is_a_directory));
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) throw FileDeleteError(file, LastError());
}

}  // namespace kanasoe
