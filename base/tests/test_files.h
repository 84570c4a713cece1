// Real files in a temporary folder for the tests, and byte builders for
// hand-made fixtures (independent of the code under test).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe::test {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Names of everything in the folder, sorted: shows stray temporary files.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

// Names of everything in `folder`, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

// How many pages of [begin, begin + size) this process's page tables hold
// (from /proc/self/pagemap); SIZE_MAX when it cannot be read.
std::size_t PresentPages(const void* begin, std::size_t size);

std::string Utf8(std::u8string_view text);
std::string Utf16LE(std::u16string_view text);  // no mark
std::string Utf16BE(std::u16string_view text);  // no mark
inline constexpr std::string_view kMarkUtf8 = "\xEF\xBB\xBF";
inline constexpr std::string_view kMarkUtf16LE = "\xFF\xFE";
inline constexpr std::string_view kMarkUtf16BE = "\xFE\xFF";

// While it lives, no file can grow beyond `bytes` (writes fail with EFBIG):
// a write failure that holds for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long oldSoft_;
  void (*oldHandler_)(int);
};

}  // namespace kanasoe::test
