// Reading whole files, replacing them atomically, and the errors raised when
// the system refuses; every error names the file it is about.
//
// Errors below the window, in every library: a file operation the system
// refuses throws a FileError (FileReadError, FileWriteError,
// FileDeleteError) naming the file; a caller's mistake (a count or index out
// of range) throws std::out_of_range or std::invalid_argument. Nothing below
// the window shows anything or writes to a terminal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace kanasoe {

// A file operation the system refused. what() is the message shown to the
// user (UTF-8, Japanese, with the system's reason in brackets).
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, std::filesystem::path file, std::error_code reason);
  const std::filesystem::path& File() const noexcept { return file_; }
  std::error_code Reason() const noexcept { return reason_; }

 private:
  std::filesystem::path file_;
  std::error_code reason_;
};

// "ファイル "…" を読み込めません。"
class FileReadError : public FileError {
 public:
  FileReadError(const std::filesystem::path& file, std::error_code reason);
  // With the reason said in the user's words rather than the system's.
  FileReadError(const std::filesystem::path& file, const std::string& reason, std::error_code code);
};

// "ファイル "…" に書き込めません。"
class FileWriteError : public FileError {
 public:
  FileWriteError(const std::filesystem::path& file, std::error_code reason);
};

// "ファイル "…" を削除できません。"
class FileDeleteError : public FileError {
 public:
  FileDeleteError(const std::filesystem::path& file, std::error_code reason);
};

// The path as UTF-8 text for messages.
std::string PathForMessage(const std::filesystem::path& file);

// Something that is no file to read as a document: a FIFO, a socket or a
// device that has nothing to give now (reading it would wait for ever).
class NotRegularFileError : public FileReadError {
 public:
  explicit NotRegularFileError(const std::filesystem::path& file);
};

// A file (or a device that never ends) longer than its reader takes.
class FileTooLargeError : public FileReadError {
 public:
  FileTooLargeError(const std::filesystem::path& file, std::size_t limit);
  std::size_t Limit() const noexcept { return limit_; }

 private:
  std::size_t limit_;
};

// Whether `file` (a device, say) can be read at once without waiting.
bool HasBytesNow(const std::filesystem::path& file);

// The whole content of `file`, or nothing when there is no such file.
// Throws FileReadError when it exists but cannot be read (a folder, no
// rights), FileTooLargeError as soon as it holds more than `maxBytes`.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& file,
                                            std::size_t maxBytes = SIZE_MAX);

// The content of `file` handed to `take` in order, in pieces of at most
// `chunkBytes`, so that a big file is read without holding all of it; false
// when there is no such file. Throws as ReadFileIfExists does.
bool ReadFileInChunks(const std::filesystem::path& file, std::size_t chunkBytes,
                      const std::function<void(std::string_view)>& take);

// Replaces `file` by `bytes` so that it holds either the old or the new content
// whatever happens: the bytes go to a temporary file beside it, reach the disk,
// and are then renamed over it. A symbolic link is followed and the file it
// names replaced in its own folder, so the link stays. An existing file keeps
// its permissions (and, where the system allows, its owner). A device, FIFO
// or socket is written into directly, never replaced. Throws FileWriteError
// naming `file`; the old file is then untouched and no temporary file is left
// behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
// The same with the bytes in parts, written one after the other.
void WriteFileAtomically(const std::filesystem::path& file,
                         std::initializer_list<std::string_view> bytes);
// The same with the content written by `write` into the open descriptor; it
// returns false, with errno set, when it fails.
void WriteFileAtomically(const std::filesystem::path& file,
                         const std::function<bool(int fd)>& write);

// Writes all of `bytes` to `fd`, going on after interruptions; false, with
// errno set, when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Checks, without writing anything, that WriteFileAtomically(file, …) could
// create its temporary file: the folder of the file (a link's target) exists
// and may be written. Throws FileWriteError naming `file` otherwise.
void CheckReplaceable(const std::filesystem::path& file);

// Deletes `file` if it exists. Throws FileDeleteError when it exists and
// cannot be deleted (including when it is a folder).
void DeleteFileIfExists(const std::filesystem::path& file);

}  // namespace kanasoe
