/*
 * Reads and changes single keys by working on the lines of the file instead of a parsed document,
 * which is how a write can carry the other lines over as they are. Each read or write loads the
 * file afresh, so only the path is kept between calls. Both directions find their line with
 * FindSection and Classify, and the integer and boolean methods go through ReadString and
 * WriteString. A write decodes the file, edits the list of lines, then encodes and replaces the
 * whole file.
 */
#include "ini/profile_file.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "base/file_access.h"
#include "ini/ini_text.h"

namespace kanasoe {

namespace {

// What a line of a profile file is, for look-ups.
struct ProfileLine {
  enum class Kind { Other, Header, Key } kind = Kind::Other;
  // Both views point into the line that was passed to Classify, so they are usable only while that
  // line exists unchanged.
  std::u16string_view name;   // section or key name, trimmed
  std::u16string_view value;  // trimmed, for keys
};

ProfileLine Classify(std::u16string_view raw) {
  std::u16string_view line = TrimIni(raw);
  if (line.empty() || line.front() == u';') return {};
  if (line.front() == u'[') {
    // The first "]" ends the name and the rest of the line is ignored, so "[a] x=1" is the header
    // of section "a".
    size_t close = line.find(u']');
    if (close == std::u16string_view::npos) return {};
    return {ProfileLine::Kind::Header, TrimIni(line.substr(1, close - 1)), {}};
  }
  size_t equals = line.find(u'=');
  if (equals == std::u16string_view::npos) return {};
  return {ProfileLine::Kind::Key, TrimIni(line.substr(0, equals)),
          TrimIni(line.substr(equals + 1))};
}

// Removes one pair at most. A value that is a single quote character fails the size test and
// stays, "\"abc" stays because its ends differ, and two quotes with nothing between them give
// empty text.
std::u16string_view Unquote(std::u16string_view value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The lines of the section's first occurrence: [first, last) after its header.
struct SectionRange {
  size_t header;
  // One past the section's last line: the index of the next header, or the number of lines. It
  // equals header + 1 for a section without lines.
  size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<std::u16string>& lines,
                                        std::u16string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    ProfileLine line = Classify(lines[i]);
    if (line.kind != ProfileLine::Kind::Header || !SameIniName(line.name, section)) continue;
    // Any header ends the section, even one that repeats the same name.
    size_t end = i + 1;
    while (end < lines.size() && Classify(lines[end]).kind != ProfileLine::Kind::Header) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

void RequireSingleLine(std::u16string_view text, const char* what) {
  if (text.find_first_of(u"\r\n") != std::u16string_view::npos)
    throw std::invalid_argument(std::string("profile ") + what + " holds a line break");
}

// Gives 0 to 15, or -1 for anything else. The caller compares the result with its base, which is
// how "a" is refused in a decimal number.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Widens each char by itself, which is correct only for ASCII such as the output of
// std::to_string.
std::u16string Ascii(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::optional<int> ParseProfileInteger(std::u16string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (text.starts_with(u"0x") || text.starts_with(u"0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with(u"$")) {
    base = 16;
    text.remove_prefix(1);
  }
  // Tested after the sign and the prefix are gone, so "-", "0x" and "$" are refused along with
  // empty text.
  if (text.empty()) return std::nullopt;
  // Decimal stops at 2^31 (the magnitude of the lowest int), hexadecimal at 32 bits.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  std::uint64_t magnitude = 0;
  for (char16_t c : text) {
    int digit = HexDigit(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    // Checking after every digit keeps magnitude within 32 bits before the next multiplication, so
    // the 64-bit sum cannot overflow however long the text is.
    if (magnitude > limit) return std::nullopt;
  }
  auto bits = static_cast<std::uint32_t>(magnitude);
  // Negating as unsigned avoids signed overflow: for "-2147483648" the magnitude 0x80000000
  // negates to itself, which is the lowest int.
  if (negative) bits = 0u - bits;
  return static_cast<int>(bits);  // two's complement wrap, as "$FFFFFFFF" means -1
}

ProfileFile::ProfileFile(std::filesystem::path file) : file_(std::move(file)) {}

std::u16string ProfileFile::ReadString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view defaultValue) const {
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileIfExists(file_);
  } catch (const FileReadError&) {
    // Unreadable settings behave like missing ones.
  }
  if (!bytes) return std::u16string(defaultValue);
  std::vector<std::u16string> lines = SplitIniLines(DecodeIniBytes(*bytes).Text);
  if (std::optional<SectionRange> range = FindSection(lines, section)) {
    for (size_t i = range->header + 1; i < range->end; ++i) {
      ProfileLine line = Classify(lines[i]);
      if (line.kind == ProfileLine::Kind::Key && SameIniName(line.name, key))
        return std::u16string(Unquote(line.value));
    }
  }
  return std::u16string(defaultValue);
}

int ProfileFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                             int defaultValue) const {
  // Empty text is not a number, so a missing key and an unusable value both end at defaultValue.
  std::u16string text = ReadString(section, key, u"");
  return ParseProfileInteger(text).value_or(defaultValue);
}

bool ProfileFile::ReadBool(std::u16string_view section, std::u16string_view key,
                           bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileFile::WriteString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view value) {
  // These checks come before any file access, so a refused argument leaves the disk untouched.
  RequireSingleLine(section, "section");
  RequireSingleLine(key, "key");
  RequireSingleLine(value, "value");

  std::optional<std::string> bytes;
  try {
    bytes = ReadFileIfExists(file_);
  } catch (const FileReadError& error) {
    // Never replace a file whose content we could not see.
    throw FileWriteError(file_, error.Reason());
  }

  IniEncoding encoding = IniEncoding::Utf8;
  std::u16string lineBreak = u"\r\n";
  std::vector<std::u16string> lines;
  if (bytes) {
    IniText decoded = DecodeIniBytes(*bytes);
    encoding = decoded.Encoding;
    lineBreak = FirstLineBreak(decoded.Text);
    lines = SplitIniLines(decoded.Text);
  }

  if (std::optional<SectionRange> range = FindSection(lines, section)) {
    bool replaced = false;
    for (size_t i = range->header + 1; i < range->end && !replaced; ++i) {
      ProfileLine line = Classify(lines[i]);
      if (line.kind == ProfileLine::Kind::Key && SameIniName(line.name, key)) {
        // The key keeps the spelling found in the file, while the spaces around it and everything
        // after the "=" are replaced. The new text is complete before it is assigned, which
        // matters because line.name is a view into lines[i].
        lines[i] = std::u16string(line.name) + u'=' + std::u16string(value);
        replaced = true;
      }
    }
    if (!replaced) {
      // After the section's last line that is not blank, so blank separators stay.
      size_t at = range->end;
      while (at > range->header + 1 && TrimIni(lines[at - 1]).empty()) --at;
      // For a header at index 2, entries at 3 and 4, a blank line at 5 and the next header at 6,
      // the search starts at 6 and stops at 5, so the new line lands between the last entry and
      // the blank one.
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                   std::u16string(key) + u'=' + std::u16string(value));
    }
  } else {
    lines.push_back(u'[' + std::u16string(section) + u']');
    lines.push_back(std::u16string(key) + u'=' + std::u16string(value));
  }

  std::u16string text;
  // Every line gets a break, so a file whose last line had none gains one.
  for (const std::u16string& line : lines) text += line + lineBreak;
  std::optional<std::string> encoded = EncodeIniText(text, encoding);
  // Only Shift_JIS can come back empty, so after this second attempt encoded holds a value.
  if (!encoded) encoded = EncodeIniText(text, IniEncoding::Utf8);
  WriteFileAtomically(file_, *encoded);
}

void ProfileFile::WriteInteger(std::u16string_view section, std::u16string_view key, int value) {
  WriteString(section, key, Ascii(std::to_string(value)));
}

void ProfileFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}

}  // namespace kanasoe
