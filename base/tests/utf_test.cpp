#include "base/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kanasoe {
namespace {

// Every decoder of the program takes its bytes as UTF-8 only when this says so.
TEST(IsValidUtf8, RejectsWhatIsNotStrictUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"abc", true},
      {"\xE3\x81\x8B\xE3\x81\xAA\xF0\xA0\xAE\xB7\xC3\xA9", true},  // かな𠮷é
      {"\xEF\xBF\xBF", true},                                      // U+FFFF
      {"\xF4\x8F\xBF\xBF", true},                                  // U+10FFFF
      {"\xC0\x80", false},                                         // overlong NUL
      {"\xC1\xBF", false},                                         // overlong
      {"\xE0\x80\x80", false},                                     // overlong
      {"\xF0\x80\x80\x80", false},                                 // overlong
      {"\xED\xA0\x80", false},                                     // surrogate
      {"\xF4\x90\x80\x80", false},                                 // beyond U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE3\x81", false},       // cut short
      {"\xE3\x81" "a", false},   // cut by an ASCII byte
      {"\xE3\x81\x8B\xE3", false},
      {"\x82\xa0", false},  // Shift_JIS あ
      {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

// The validator and the strict decoder agree on every two-byte input.
TEST(IsValidUtf8, AgreesWithTheDecoder) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
      EXPECT_EQ(IsValidUtf8(bytes), Utf8ToUtf16(bytes).has_value()) << a << ' ' << b;
    }
}

}  // namespace
}  // namespace kanasoe
