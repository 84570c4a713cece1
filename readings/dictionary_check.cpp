#include "readings/dictionary_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>
#include <algorithm>

namespace kanasoe {

namespace {

// The layouts MeCab 0.996 writes (little-endian on every machine it runs on
// here).
constexpr std::uint32_t kDictionaryMagic = 0xef718f77u;
constexpr std::uint32_t kDictionaryVersion = 102;
constexpr std::size_t kDictionaryHeader = 10 * 4 + 32;  // ten numbers, the charset
constexpr std::size_t kUnit = 8;                        // base, check
constexpr std::size_t kToken = 16;  // lcAttr, rcAttr, posid, wcost, feature, compound
// A node's children are at base + byte + 1: the array ends at least this far
// after every base (the builder adds as much).
constexpr std::int64_t kChildSpan = 257;
constexpr std::size_t kCategoryName = 32;
constexpr std::size_t kCharacters = 0xffff;

// A file read through a window of a megabyte at a time: the checks walk it
// from front to back, and reading it so leaves the process no larger (a
// mapping would count all of it as the process's own memory while it is
// walked).
class CheckedFile {
 public:
  explicit CheckedFile(const std::string& path) {
    // Without waiting: a FIFO with no writer would block the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return;
    exists_ = true;
    regular_ = S_ISREG(info.st_mode);
    if (regular_) {
      size_ = static_cast<std::size_t>(info.st_size);
      readable_ = true;
    }
  }
  ~CheckedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  CheckedFile(const CheckedFile&) = delete;
  CheckedFile& operator=(const CheckedFile&) = delete;

  bool Exists() const { return exists_; }
  // A FIFO, device or folder in a file's place is never read.
  bool Regular() const { return regular_; }
  // False once a read has failed; what was read then is zeros.
  bool Readable() const { return readable_; }
  std::size_t Size() const { return size_; }
  std::uint32_t U32(std::size_t at) {
    std::uint32_t value = 0;
    Read(at, &value, 4);
    return value;
  }
  std::uint16_t U16(std::size_t at) {
    std::uint16_t value = 0;
    Read(at, &value, 2);
    return value;
  }
  unsigned char Byte(std::size_t at) {
    unsigned char value = 0;
    Read(at, &value, 1);
    return value;
  }

  // The most bytes Bytes() hands out at once.
  static constexpr std::size_t kWindow = 1 << 20;

  // The `length` (at most kWindow) bytes at `at`, valid until the next read;
  // zeros past the end of the file, which then is not Readable().
  const unsigned char* Bytes(std::size_t at, std::size_t length) {
    if (at < start_ || at + length > start_ + window_.size()) {
      window_.resize(std::min(kWindow, size_ - std::min(at, size_)));
      std::size_t got = 0;
      while (got < window_.size()) {
        const ssize_t n = ::pread(fd_, window_.data() + got, window_.size() - got, at + got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      start_ = at;
      if (got < window_.size() || got < length) {
        readable_ = false;
        window_.assign(std::max(window_.size(), length), 0);
      }
    }
    return window_.data() + (at - start_);
  }

 private:
  void Read(std::size_t at, void* to, std::size_t length) {
    std::memcpy(to, Bytes(at, length), length);
  }

  int fd_ = -1;
  bool exists_ = false, regular_ = false, readable_ = false;
  std::size_t size_ = 0;
  std::vector<unsigned char> window_;
  std::size_t start_ = 0;
};

struct Matrix {
  std::uint32_t Left = 0, Right = 0;  // rcAttr < Left, lcAttr < Right
};

using Problem = std::optional<std::string>;

Problem CheckMatrix(std::uint64_t size, const unsigned char* header, std::optional<Matrix>& matrix) {
  if (size < 4) return "shorter than its header";
  const Matrix m{static_cast<std::uint32_t>(header[0] | header[1] << 8),
                 static_cast<std::uint32_t>(header[2] | header[3] << 8)};
  if (size != 4 + 2 * std::uint64_t{m.Left} * m.Right)
    return "its size " + std::to_string(size) + " does not match " +
           std::to_string(m.Left) + " × " + std::to_string(m.Right) + " costs";
  matrix = m;
  return std::nullopt;
}

Problem CheckDictionary(CheckedFile& file, const std::optional<Matrix>& matrix) {
  if (file.Size() < kDictionaryHeader) return "shorter than its header";
  if ((file.U32(0) ^ kDictionaryMagic) != file.Size()) return "its magic number does not match its size";
  if (file.U32(4) != kDictionaryVersion)
    return "version " + std::to_string(file.U32(4)) + " (expected " +
           std::to_string(kDictionaryVersion) + ")";
  const std::uint64_t arraySize = file.U32(24), tokenSize = file.U32(28), featureSize = file.U32(32);
  if (kDictionaryHeader + arraySize + tokenSize + featureSize != file.Size() ||
      arraySize % kUnit != 0 || tokenSize % kToken != 0)
    return "the sizes in its header do not add up to the file";
  const std::size_t arrayAt = kDictionaryHeader, tokensAt = arrayAt + arraySize,
                    featuresAt = tokensAt + tokenSize;
  const std::int64_t units = static_cast<std::int64_t>(arraySize / kUnit);
  const std::uint64_t tokens = tokenSize / kToken;
  if (featureSize == 0 || file.Byte(featuresAt + featureSize - 1) != 0)
    return "its features do not end in a terminator";

  // A window of the file at a time: the tables are tens of megabytes.
  for (std::int64_t i = 0; i < units;) {
    const std::int64_t n = std::min<std::int64_t>(units - i, CheckedFile::kWindow / kUnit);
    const unsigned char* unit = file.Bytes(arrayAt + i * kUnit, n * kUnit);
    for (const std::int64_t end = i + n; i < end; ++i, unit += kUnit) {
      std::int32_t base;
      std::uint32_t check;
      std::memcpy(&base, unit, 4);
      std::memcpy(&check, unit + 4, 4);
      if (base >= 0) {
        if (base + kChildSpan > units)
          return "unit " + std::to_string(i) + " points past the end of the array";
        continue;
      }
      // A leaf: the end of a word, at its node's own base, naming its tokens.
      const std::uint32_t value = static_cast<std::uint32_t>(-(base + 1));
      if (check != static_cast<std::uint64_t>(i) || (value >> 8) + (value & 0xff) > tokens)
        return "unit " + std::to_string(i) + " names tokens outside the table";
    }
  }
  for (std::uint64_t t = 0; t < tokens;) {
    const std::uint64_t n = std::min<std::uint64_t>(tokens - t, CheckedFile::kWindow / kToken);
    const unsigned char* token = file.Bytes(tokensAt + t * kToken, n * kToken);
    for (const std::uint64_t end = t + n; t < end; ++t, token += kToken) {
      std::uint16_t left, right;
      std::uint32_t feature;
      std::memcpy(&left, token, 2);
      std::memcpy(&right, token + 2, 2);
      std::memcpy(&feature, token + 8, 4);
      if (feature >= featureSize)
        return "token " + std::to_string(t) + " names feature " + std::to_string(feature) +
               " of " + std::to_string(featureSize);
      if (matrix && (right >= matrix->Left || left >= matrix->Right))
        return "token " + std::to_string(t) + " has connection ids outside matrix.bin";
    }
  }
  return std::nullopt;
}

Problem CheckCharacters(CheckedFile& file) {
  if (file.Size() < 4) return "shorter than its header";
  const std::uint64_t categories = file.U32(0);
  if (file.Size() != 4 + kCategoryName * categories + 4 * kCharacters)
    return "its size does not match its " + std::to_string(categories) + " categories";
  if (categories == 0 || categories > 18) return "it counts " + std::to_string(categories) + " categories";
  for (std::uint64_t c = 0; c < categories; ++c)
    if (file.Byte(4 + kCategoryName * c + kCategoryName - 1) != 0)
      return "category name " + std::to_string(c) + " has no terminator";
  const std::size_t infoAt = 4 + kCategoryName * categories;
  for (std::size_t ch = 0; ch < kCharacters; ++ch) {
    const std::uint32_t info = file.U32(infoAt + 4 * ch);
    const std::uint32_t types = info & 0x3ffff, defaultType = (info >> 18) & 0xff;
    if ((types >> categories) != 0 || defaultType >= categories)
      return "character " + std::to_string(ch) + " names a category it does not count";
  }
  return std::nullopt;
}

}  // namespace

bool CheckDictionaryFiles(const std::string& dir, std::string* error) {
  auto fail = [&](std::string_view name, const std::string& problem) {
    if (error) *error = std::string(name) + " is damaged: " + problem;
    return false;
  };
  auto path = [&dir](std::string_view name) { return dir + "/" + std::string(name); };

  std::optional<Matrix> matrix;
  {
    // Only its size and dimensions are needed: no need to map all of it.
    const int fd = ::open(path("matrix.bin").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      struct stat info {};
      unsigned char header[4] = {};
      const bool stated = ::fstat(fd, &info) == 0;
      const bool regular = stated && S_ISREG(info.st_mode);
      const bool read = regular && (info.st_size < 4 || ::pread(fd, header, 4, 0) == 4);
      ::close(fd);
      if (stated && !regular) return fail("matrix.bin", "it is not a regular file");
      if (!read) return fail("matrix.bin", "it cannot be read");
      if (Problem problem = CheckMatrix(static_cast<std::uint64_t>(info.st_size), header, matrix))
        return fail("matrix.bin", *problem);
    }
  }
  for (std::string_view name : {"sys.dic", "unk.dic"}) {
    CheckedFile file(path(name));
    if (!file.Exists()) continue;
    if (!file.Regular()) return fail(name, "it is not a regular file");
    Problem problem = CheckDictionary(file, matrix);
    if (!file.Readable()) return fail(name, "it cannot be read");
    if (problem) return fail(name, *problem);
  }
  CheckedFile characters(path("char.bin"));
  if (characters.Exists() && !characters.Regular())
    return fail("char.bin", "it is not a regular file");
  if (characters.Exists()) {
    Problem problem = CheckCharacters(characters);
    if (!characters.Readable()) return fail("char.bin", "it cannot be read");
    if (problem) return fail("char.bin", *problem);
  }
  return true;
}

}  // namespace kanasoe
