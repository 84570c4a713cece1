#include "base/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kanasoe {

namespace fs = std::filesystem;

namespace {

std::string Describe(const char* before, const fs::path& file, const char* after,
                     std::error_code reason) {
  std::string message = before + PathForMessage(file) + after;
  if (reason) message += "(" + reason.message() + ")";
  return message;
}

std::error_code LastError() { return {errno, std::system_category()}; }

// Closes a descriptor and removes a half-written temporary file unless told
// the file has been renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  int Fd() const { return fd_; }
  const fs::path& Path() const { return path_; }
  // Closes and reports whether the close succeeded (a late write error shows here).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Renamed() { renamed_ = true; }

 private:
  int fd_;
  fs::path path_;
  bool renamed_ = false;
};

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

// A new file beside `target` that nobody else uses; -1 with errno set on failure.
int CreateTemporaryBeside(const fs::path& target, fs::path& created) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = target.parent_path() /
                    ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                     "-" + std::to_string(counter++));
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      created = name;
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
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

std::optional<std::string> ReadFileIfExists(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw FileReadError(file, LastError());
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw FileReadError(file, std::make_error_code(std::errc::is_a_directory));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::error_code reason = LastError();
      ::close(fd);
      throw FileReadError(file, reason);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  // Write through a link to the file it names, so that the link survives.
  fs::path target = file;
  std::error_code ignored;
  if (fs::is_symlink(file, ignored)) {
    fs::path resolved = fs::weakly_canonical(file, ignored);
    if (!ignored) target = resolved;
  }

  struct stat old {};
  bool hadFile = ::stat(target.c_str(), &old) == 0;
  if (hadFile && S_ISDIR(old.st_mode))
    throw FileWriteError(file, std::make_error_code(std::errc::is_a_directory));
  if (target.filename().empty())
    throw FileWriteError(file, std::make_error_code(std::errc::is_a_directory));

  fs::path temporaryPath;
  int fd = CreateTemporaryBeside(target, temporaryPath);
  if (fd < 0) throw FileWriteError(file, LastError());
  TemporaryFile temporary(fd, temporaryPath);

  if (hadFile && ::fchmod(fd, old.st_mode & 07777) != 0) throw FileWriteError(file, LastError());
  if (!WriteAll(fd, bytes)) throw FileWriteError(file, LastError());
  if (::fsync(fd) != 0) throw FileWriteError(file, LastError());
  if (!temporary.Close()) throw FileWriteError(file, LastError());
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0)
    throw FileWriteError(file, LastError());
  temporary.Renamed();
  SyncFolder(target.parent_path());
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
