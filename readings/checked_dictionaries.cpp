#include "readings/checked_dictionaries.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/cache_folder.h"
#include "base/digest.h"
#include "base/file_access.h"
#include "base/regular_file.h"

namespace kanasoe {

namespace {

// The files the check reads.
constexpr std::string_view kCheckedFiles[] = {"matrix.bin", "sys.dic", "unk.dic", "char.bin"};
// Folders remembered at most; the list stays a few kilobytes.
constexpr int kRemembered = 16;
constexpr std::size_t kMemoLimit = 64 * 1024;
// Before the folder on each line: lines of an older list (stamps without
// digests) are then other folders' lines, so that two versions of the
// program run by turns keep a line each rather than replace each other's.
constexpr std::string_view kLineMark = "sampled ";

// The folder and what its files are now, as one line of the list: the folder
// is the same when the line is. Each file is known by its identity, size and
// times, and by a digest of a sample of its bytes (all of a small file), so
// that a line written by hand for a file damaged since cannot vouch for it.
std::optional<std::string> Stamp(const std::string& dir) {
  if (dir.find_first_of("\t\n") != std::string::npos) return std::nullopt;
  std::string line = std::string(kLineMark) + dir;
  for (std::string_view name : kCheckedFiles) {
    line += '\t';
    const RegularFile file(dir + "/" + std::string(name), UINT64_MAX);
    if (!file.IsOpen()) {
      line += '-';
      continue;
    }
    const struct stat& info = file.Info();
    for (long long field :
         {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
          static_cast<long long>(info.st_ctim.tv_nsec)})
      line += std::to_string(field) + ' ';
    const std::optional<std::uint64_t> sample = SampleDigest(file.Fd(), file.Size());
    if (!sample) return std::nullopt;  // unreadable: checked, not remembered
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(*sample));
    line += digest;
  }
  return line;
}

std::string FolderOf(std::string_view line) { return std::string(line.substr(0, line.find('\t'))); }

// The list as it is, or nothing when it is missing, unreadable, grown past
// reason or no regular file at all (a FIFO there would never end).
std::string ReadMemo(const std::filesystem::path& memo) {
  const RegularFile file(memo, kMemoLimit);
  if (!file.IsOpen()) return {};
  std::string list(file.Size(), '\0');
  if (!ReadFully(file.Fd(), list.data(), list.size(), 0)) return {};
  return list;
}

// Whether the list may be written: it is missing or a regular file (a FIFO
// or a device would be written into, and could block).
bool Writable(const std::filesystem::path& memo) {
  struct stat info {};
  return ::stat(memo.c_str(), &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
}

// The list with `line` first, the other folders' lines after it.
std::string WithFirst(const std::string& line, std::string_view old) {
  std::string list = line + '\n';
  const std::string folder = FolderOf(line);
  int kept = 1;
  while (!old.empty() && kept < kRemembered) {
    const size_t end = old.find('\n');
    const std::string_view other = old.substr(0, end);
    old.remove_prefix(end == std::string_view::npos ? old.size() : end + 1);
    if (other.empty() || FolderOf(other) == folder) continue;
    list.append(other).append("\n");
    ++kept;
  }
  return list;
}

}  // namespace

bool CheckDictionaryFilesOnce(const std::string& dir, const std::filesystem::path& memo,
                              std::string* error, const DictionaryChecker& check) {
  // Taken before the check: a file changed while it runs is checked again next time.
  const std::optional<std::string> stamp = memo.empty() ? std::nullopt : Stamp(dir);
  if (!stamp) return check(dir, error);
  const std::string old = ReadMemo(memo);
  for (size_t at = 0; at < old.size();) {
    const size_t end = std::min(old.find('\n', at), old.size());
    if (std::string_view(old).substr(at, end - at) == *stamp) return true;
    at = end + 1;
  }
  if (!check(dir, error)) return false;
  if (!Writable(memo)) return true;
  try {
    std::error_code ignored;
    std::filesystem::create_directories(memo.parent_path(), ignored);
    WriteFileAtomically(memo, WithFirst(*stamp, old));
  } catch (const FileError&) {  // not remembered: checked again next time
  }
  return true;
}

std::filesystem::path DefaultCheckedDictionariesFile() {
  const std::filesystem::path cache = CacheFolder();
  return cache.empty() ? cache : cache / "checked-dictionaries";
}

}  // namespace kanasoe
