#include "base/utf.h"

#include <cstdint>
#include <cstring>

namespace kanasoe {

std::string Utf16ToUtf8(std::u16string_view text, std::vector<int>* unitAt) {
  // Written through pointers into storage sized for the longest result, then
  // cut to size: the analyser converts every sentence it reads.
  std::string out(text.size() * 3, '\0');
  if (unitAt) unitAt->resize(text.size() * 3 + 1);
  char* o = out.data();
  int* u = unitAt ? unitAt->data() : nullptr;
  for (size_t i = 0; i < text.size(); ++i) {
    const int start = static_cast<int>(i);
    // Kana and kanji first: three bytes, and no surrogate to pair.
    if (const char16_t c = text[i]; c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
      o[0] = static_cast<char>(0xE0 | (c >> 12));
      o[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      o[2] = static_cast<char>(0x80 | (c & 0x3F));
      o += 3;
      if (u) {
        u[0] = u[1] = u[2] = start;
        u += 3;
      }
      continue;
    }
    char32_t cp = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    char* const before = o;
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    if (u)
      for (char* b = before; b < o; ++b) *u++ = start;
  }
  out.resize(static_cast<size_t>(o - out.data()));
  if (unitAt) {
    *u++ = static_cast<int>(text.size());
    unitAt->resize(static_cast<size_t>(u - unitAt->data()));
  }
  return out;
}

namespace {

// The UTF-16 code units valid UTF-8 `bytes` make: one for each byte that does
// not continue a character, and one more for each that starts four bytes.
// Counted eight bytes at a time: the kinds of byte come mixed.
size_t Utf16UnitsOf(std::string_view bytes) {
  constexpr uint64_t kHighBits = UINT64_C(0x8080808080808080);
  constexpr uint64_t kOnes = UINT64_C(0x0101010101010101);
  // The high bit of each byte set in `mask`, summed over the eight bytes.
  auto count = [&](uint64_t mask) { return static_cast<size_t>(((mask >> 7) * kOnes) >> 56); };
  size_t units = 0, i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, bytes.data() + i, 8);
    const uint64_t continuing = x & ~(x << 1) & kHighBits;             // 10xxxxxx
    const uint64_t fourBytes = x & (x << 1) & (x << 2) & (x << 3) & kHighBits;  // 1111xxxx
    units += 8 - count(continuing) + count(fourBytes);
  }
  for (; i < bytes.size(); ++i) {
    const unsigned char b = bytes[i];
    units += static_cast<size_t>((b & 0xC0) != 0x80) + static_cast<size_t>(b >= 0xF0);
  }
  return units;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes, size_t* badOffset) {
  // Sized first, then written through a pointer: the analyser converts every
  // word's reading, and a short one then fits the string without allocating.
  const size_t units = Utf16UnitsOf(bytes);
  std::u16string out(units, u'\0');
  char16_t* o = out.data();  // valid input fills exactly the units counted
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const unsigned char b = bytes[i];
    int extra;
    char32_t cp;
    char32_t min;
    if (b < 0x80) { *o++ = b; ++i; continue; }
    // Kana and kanji: three bytes, checked and decoded in one step.
    if ((b & 0xF0) == 0xE0 && i + 2 < n) {
      const unsigned char b1 = bytes[i + 1], b2 = bytes[i + 2];
      cp = (char32_t(b & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
      if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && cp >= 0x800 &&
          (cp < 0xD800 || cp > 0xDFFF)) {
        *o++ = static_cast<char16_t>(cp);
        i += 3;
        continue;
      }
    }
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else { if (badOffset) *badOffset = i; return std::nullopt; }
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
        if (badOffset) *badOffset = i;
        return std::nullopt;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      if (badOffset) *badOffset = i;
      return std::nullopt;
    }
    if (cp < 0x10000) {
      *o++ = static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    i += extra + 1;
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;   // no overlong forms
      if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
      return false;
    }
    if (n - i < length) return false;
    const unsigned char second = bytes[i + 1];
    if (second < low || second > high) return false;
    for (size_t k = 2; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

char16_t KatakanaToHiragana(char16_t c) {
  if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) return c - 0x60;
  return c;
}

std::u16string KatakanaToHiragana(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = KatakanaToHiragana(c);
  return out;
}

}  // namespace kanasoe
