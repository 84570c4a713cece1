/*
 * Gives the tests real files to work on and ways to see what became of them: folder listings, raw
 * bytes and pages present in memory. TempDir and FileSizeLimit undo in their destructors what
 * their constructors set up. The size limit and its signal handler belong to the whole process, so
 * nested limits must end in reverse order.
 */
#include "base/tests/test_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kanasoe::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kanasoe-ini-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so the pattern must be writable and holds the
  // real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which would end the program
  // from a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Names() const { return NamesIn(path_); }

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The iterator promises no order, and tests compare with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + file.string());
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

std::string Utf16LE(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    // Low byte first: U+3042 becomes 42 30.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::size_t PresentPages(const void* begin, std::size_t size) {
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SIZE_MAX;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::size_t present = 0;
  // Steps from `begin` a page at a time, so it should be a page start, as mmap returns; a part
  // page at the end counts as one.
  for (std::size_t at = 0; at < size; at += page) {
    std::uint64_t entry = 0;  // bit 63: the page is present
    const auto address = reinterpret_cast<std::uintptr_t>(begin) + at;
    // One 8-byte entry per virtual page: with 4096-byte pages, address 0x7f0000 is page 0x7f0, at
    // offset 0x3f80.
    const auto where = static_cast<off_t>(address / page * sizeof entry);
    if (::pread(fd, &entry, sizeof entry, where) == sizeof entry && (entry >> 63)) ++present;
  }
  ::close(fd);
  return present;
}

std::string Utf16BE(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  // The signal's default action would end the process before the write could report its error.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  oldSoft_ = limit.rlim_cur;
  // Only the soft limit drops; the hard one stays, so the destructor may raise it again without
  // privileges.
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = oldSoft_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Put back last, once the lowered limit is gone.
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace kanasoe::test
