/*
 * Parses text into an ordered list of sections, each holding its keys and values in order, and
 * turns that list back into text. Load goes through FromBytes to FromText, and Save goes through
 * ToBytes to ToText. Look-ups are linear scans that take the first match. The parser and both
 * write methods get their section from SectionFor, which adds it at the end when it is missing.
 * Changes live in sections_ alone until Save is called.
 */
#include "ini/mem_ini_file.h"

#include "base/file_access.h"
#include "ini/ini_text.h"

namespace kanasoe {

MemIniFile MemIniFile::FromText(std::u16string_view text) {
  MemIniFile ini;
  Section* current = nullptr;
  for (const std::u16string& rawLine : SplitIniLines(text)) {
    std::u16string_view line = TrimIni(rawLine);
    if (line.empty() || line.front() == u';') continue;
    // The closing bracket must be the last character of the trimmed line. Inside a section, "[a]
    // x=1" is therefore an entry with the key "[a] x", not a header.
    if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
      // SectionFor may grow sections_ and move its elements, but current is replaced at that same
      // moment, so it never points at an old position.
      current = &ini.SectionFor(TrimIni(line.substr(1, line.size() - 2)));
      continue;
    }
    if (current == nullptr) continue;
    size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) continue;
    current->Entries.push_back({std::u16string(TrimIni(line.substr(0, equals))),
                                std::u16string(TrimIni(line.substr(equals + 1)))});
  }
  return ini;
}

MemIniFile MemIniFile::FromBytes(std::string_view bytes) {
  return FromText(DecodeIniBytes(bytes).Text);
}

MemIniFile MemIniFile::Load(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadFileIfExists(file);
  return bytes ? FromBytes(*bytes) : MemIniFile();
}

bool MemIniFile::SectionExists(std::u16string_view section) const {
  return FindSection(section) != nullptr;
}

std::vector<std::u16string> MemIniFile::ReadSection(std::u16string_view section) const {
  std::vector<std::u16string> keys;
  if (const Section* found = FindSection(section)) {
    for (const Entry& entry : found->Entries) keys.push_back(entry.Key);
  }
  return keys;
}

std::u16string MemIniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view defaultValue) const {
  if (const Section* found = FindSection(section)) {
    for (const Entry& entry : found->Entries) {
      if (SameIniName(entry.Key, key)) return entry.Value;
    }
  }
  return std::u16string(defaultValue);
}

void MemIniFile::WriteString(std::u16string_view section, std::u16string_view key,
                             std::u16string_view value) {
  Section& target = SectionFor(section);
  for (Entry& entry : target.Entries) {
    if (SameIniName(entry.Key, key)) {
      entry = {std::u16string(key), std::u16string(value)};
      return;
    }
  }
  target.Entries.push_back({std::u16string(key), std::u16string(value)});
}

void MemIniFile::WriteSection(std::u16string_view section, std::vector<Entry> entries) {
  // An existing section keeps its place and the spelling of its name; only its entries are
  // exchanged.
  SectionFor(section).Entries = std::move(entries);
}

std::u16string MemIniFile::ToText() const {
  std::u16string text;
  for (const Section& section : sections_) {
    text += u'[' + section.Name + u"]\r\n";
    for (const Entry& entry : section.Entries) text += entry.Key + u'=' + entry.Value + u"\r\n";
    text += u"\r\n";
  }
  return text;
}

// EncodeIniText gives nothing only for Shift_JIS, so the result can be dereferenced here without a
// test.
std::string MemIniFile::ToBytes() const { return *EncodeIniText(ToText(), IniEncoding::Utf16LE); }

void MemIniFile::Save(const std::filesystem::path& file) const {
  WriteFileAtomically(file, ToBytes());
}

const MemIniFile::Section* MemIniFile::FindSection(std::u16string_view name) const {
  for (const Section& section : sections_) {
    if (SameIniName(section.Name, name)) return &section;
  }
  return nullptr;
}

// The returned reference points into sections_ and holds only until another section is added.
MemIniFile::Section& MemIniFile::SectionFor(std::u16string_view name) {
  for (Section& section : sections_) {
    if (SameIniName(section.Name, name)) return section;
  }
  sections_.push_back({std::u16string(name), {}});
  return sections_.back();
}

}  // namespace kanasoe
