// A profile file read and written one key at a time, the way the settings
// file is kept: every write goes to the file at once, a missing file is
// created by the first write, names match without regard to letter case, and
// every line the write does not concern stays as it was.
//
// Reading looks in the first section of that name; the first line with the
// key wins. Lines are trimmed, ";" begins a comment line, and a value between
// a pair of matching quotes loses them. A missing file, section or key, or a
// file that cannot be read, gives the default.
//
// A new file is UTF-8 without a byte-order mark with CR LF line ends (all
// keys the program writes are ASCII, so it reads the same as the ANSI files
// Windows writes). An existing file keeps its encoding and line ends; a
// Shift_JIS file that would have to hold a character Shift_JIS lacks is
// rewritten as UTF-8.
//
// Errors: reading never fails (an unreadable file reads as missing); a
// refused write throws FileWriteError naming the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kanasoe {

// Decimal, or hexadecimal after "0x", "0X" or "$", with an optional sign.
// Hexadecimal takes up to 32 bits ("$FFFFFFFF" is -1); anything else,
// including surrounding text or a decimal out of range, is not a number.
std::optional<int> ParseProfileInteger(std::u16string_view text);

class ProfileFile {
 public:
  explicit ProfileFile(std::filesystem::path file);
  const std::filesystem::path& FileName() const { return file_; }

  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue) const;
  // Text that is not a number (see ParseProfileInteger) gives the default.
  int ReadInteger(std::u16string_view section, std::u16string_view key, int defaultValue) const;
  // Read as an integer; anything but 0 is true.
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool defaultValue) const;

  // Each write replaces the file atomically and throws FileWriteError naming
  // it when the system refuses; the file is then as it was. Names and values
  // holding a line break cannot be stored and throw std::invalid_argument.
  void WriteString(std::u16string_view section, std::u16string_view key,
                   std::u16string_view value);
  void WriteInteger(std::u16string_view section, std::u16string_view key, int value);
  void WriteBool(std::u16string_view section, std::u16string_view key, bool value);  // "1"/"0"

 private:
  std::filesystem::path file_;
};

}  // namespace kanasoe
