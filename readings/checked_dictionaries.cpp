#include "readings/checked_dictionaries.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/file_access.h"

namespace kanasoe {

namespace {

// The files the check reads.
constexpr std::string_view kCheckedFiles[] = {"matrix.bin", "sys.dic", "unk.dic", "char.bin"};
// Folders remembered at most; the list stays a few kilobytes.
constexpr int kRemembered = 16;
constexpr std::size_t kMemoLimit = 64 * 1024;

// The folder and what its files are now, as one line of the list: the folder
// is the same when the line is.
std::optional<std::string> Stamp(const std::string& dir) {
  if (dir.find_first_of("\t\n") != std::string::npos) return std::nullopt;
  std::string line = dir;
  for (std::string_view name : kCheckedFiles) {
    struct stat info {};
    line += '\t';
    if (::stat((dir + "/" + std::string(name)).c_str(), &info) != 0) {
      line += '-';
      continue;
    }
    for (long long field :
         {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
          static_cast<long long>(info.st_ctim.tv_nsec)})
      line += std::to_string(field) + ' ';
  }
  return line;
}

std::string FolderOf(std::string_view line) { return std::string(line.substr(0, line.find('\t'))); }

std::string ReadMemo(const std::filesystem::path& memo) {
  try {
    return ReadFileIfExists(memo, kMemoLimit).value_or("");
  } catch (const FileError&) {  // unreadable or grown past reason: start afresh
    return {};
  }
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
  try {
    std::error_code ignored;
    std::filesystem::create_directories(memo.parent_path(), ignored);
    WriteFileAtomically(memo, WithFirst(*stamp, old));
  } catch (const FileError&) {  // not remembered: checked again next time
  }
  return true;
}

std::filesystem::path DefaultCheckedDictionariesFile() {
  std::filesystem::path cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') cache = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home == '/')
    cache = std::filesystem::path(home) / ".cache";
  else return {};
  return cache / "kanasoe" / "checked-dictionaries";
}

}  // namespace kanasoe
