/*
 * Builds the font and colour tables from the pieces a reader passes in, one entry at a time. Font
 * name bytes wait undecoded until a UTF-16 unit or the entry's end, when its charset or code page
 * picks the decoding. Finished entries move into the lookup containers and the working fields are
 * reset.
 */
#include "rtf/rtf_tables.h"

#include <algorithm>

namespace kanasoe::rtf {

int UsableAnsiCodePage(int codePage) {
  if (codePage <= 0 || codePage == 1200 || codePage == 1201) return 1252;
  return codePage;
}

// Drops only the entry being read; finished fonts stay, and StartEntry resets the charset and code
// page.
void FontTable::Clear() {
  number_ = -1;
  nameBytes_.clear();
  name_.clear();
}

void FontTable::StartEntry(int number, int ansiCodePage, ByteDecoder& decoder) {
  EndEntry(ansiCodePage, decoder);
  number_ = number;
  charset_ = -1;
  codePage_ = 0;
}

// An explicit code page wins over the charset.
int FontTable::EntryCodePage() const {
  if (codePage_ > 0 && codePage_ != 1200 && codePage_ != 1201) return codePage_;
  return charset_ >= 0 ? CodePageFromCharset(charset_) : 0;
}

void FontTable::DecodeNameBytes(int ansiCodePage, ByteDecoder& decoder) {
  const int codePage = EntryCodePage();
  decoder.Decode(codePage != 0 ? codePage : UsableAnsiCodePage(ansiCodePage), nameBytes_, name_);
  nameBytes_.clear();
}

void FontTable::AddNameUnit(char16_t unit, int ansiCodePage, ByteDecoder& decoder) {
  // Earlier bytes must be decoded first to stay ahead of this unit.
  DecodeNameBytes(ansiCodePage, decoder);
  name_.push_back(unit);
}

void FontTable::EndEntry(int ansiCodePage, ByteDecoder& decoder) {
  // A closing brace after ';' lands here, so it adds no second entry.
  if (number_ < 0) {
    Clear();
    return;
  }
  DecodeNameBytes(ansiCodePage, decoder);
  FontEntry entry;
  entry.name = std::move(name_);
  // For an all-blank name npos + 1 wraps to 0, which erases everything.
  entry.name.erase(std::min(entry.name.find_last_not_of(u" \t") + 1, entry.name.size()));
  entry.name.erase(0, std::min(entry.name.find_first_not_of(u' '), entry.name.size()));
  entry.codePage = EntryCodePage();
  entry.symbol = SymbolFontFromName(entry.name);
  fonts_[number_] = std::move(entry);
  Clear();
}

const FontEntry* FontTable::Find(int number) const {
  auto found = fonts_.find(number);
  return found == fonts_.end() ? nullptr : &found->second;
}

void ColorTable::Clear() {
  colors_.clear();
  pending_ = Rgb{};
  set_ = false;
}

std::uint8_t ColorTable::Component(int value) {
  // 300 becomes 255; a bare cast would wrap it to 44.
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void ColorTable::EndEntry(bool onlyIfSet) {
  if (onlyIfSet && !set_) return;
  // The empty first entry in ";\red255;" takes index 0, so red is 1.
  colors_.push_back(set_ ? std::optional<Rgb>(pending_) : std::nullopt);
  pending_ = Rgb{};
  set_ = false;
}

std::optional<Rgb> ColorTable::At(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= colors_.size()) return std::nullopt;
  return colors_[static_cast<std::size_t>(index)];
}

}  // namespace kanasoe::rtf
