// Small helpers for writing encoded samples in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanasoe::test {

// The bytes of a string literal, e.g. Bytes("\x82\xA0") for あ in Shift_JIS.
inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// "82 A0" style dump for failure messages.
inline std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  return text;
}

inline std::string Hex(std::u16string_view units) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (char16_t u : units) {
    if (!text.empty()) text += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[(u >> shift) & 0xF];
  }
  return text;
}

// What a test case's bytes are called in test names and listings: their
// length and a hex dump of the first few, so that the name stays the same
// from build to build (the default dump shows the case's pointers).
inline std::string BytesForName(std::string_view bytes) {
  constexpr std::size_t kShown = 16;
  std::string text = std::to_string(bytes.size()) + " bytes";
  if (!bytes.empty()) text += ": " + Hex(Bytes(bytes.substr(0, kShown)));
  if (bytes.size() > kShown) text += " ...";
  return text;
}

}  // namespace kanasoe::test
