// An initialisation document held in memory: the whole file is read at once,
// looked up and changed in memory, and written back whole.
//
// Reading: the encoding comes from the byte-order mark (see IniEncoding).
// Every line is trimmed (TrimIni); empty lines and lines beginning with ";"
// are skipped; "[name]" opens a section; other lines belong to the current
// section and are split at their first "=" into a trimmed key and value.
// Lines before the first section and lines without "=" carry nothing and are
// dropped. A section that appears twice is read as one, in file order.
// Names match without regard to letter case; a look-up finds the first key.
//
// Writing: UTF-16LE with a byte-order mark, every section as its header line,
// its "key=value" lines and one empty line, each line ended by CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe {

class MemIniFile {
 public:
  struct Entry {
    std::u16string Key;
    std::u16string Value;
  };
  struct Section {
    std::u16string Name;
    std::vector<Entry> Entries;
  };

  MemIniFile() = default;
  static MemIniFile FromText(std::u16string_view text);
  static MemIniFile FromBytes(std::string_view bytes);
  // A missing file gives an empty document; an unreadable one throws FileReadError.
  static MemIniFile Load(const std::filesystem::path& file);

  bool SectionExists(std::u16string_view section) const;
  // The keys of `section` in file order, a key that occurs twice included twice.
  std::vector<std::u16string> ReadSection(std::u16string_view section) const;
  // The value of the first occurrence of `key`, or `defaultValue`.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue) const;
  // Replaces the first line with that key in place (the key takes the new
  // spelling) or appends a line; creates the section at the end when missing.
  void WriteString(std::u16string_view section, std::u16string_view key,
                   std::u16string_view value);

  // Gives `section` exactly these lines, creating it at the end when missing.
  void WriteSection(std::u16string_view section, std::vector<Entry> entries);

  const std::vector<Section>& Sections() const { return sections_; }
  // The first section of that name, or null.
  const Section* FindSection(std::u16string_view name) const;

  std::u16string ToText() const;
  std::string ToBytes() const;
  // Replaces `file` atomically; throws FileWriteError naming it.
  void Save(const std::filesystem::path& file) const;

 private:
  Section& SectionFor(std::u16string_view name);

  std::vector<Section> sections_;
};

}  // namespace kanasoe
