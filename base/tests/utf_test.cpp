// UTF conversion and validation: the strict UTF-8 check, both directions of
// conversion and the code unit behind every byte (as the analyser maps
// MeCab's byte offsets back to the text).
#include "base/utf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The validator and the strict decoder agree on every two-byte input, and on
// every three bytes that begin with the lead byte of a three-byte sequence
// (the decoder's short way for kana and kanji).
TEST(IsValidUtf8, AgreesWithTheDecoder) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
      EXPECT_EQ(IsValidUtf8(bytes), Utf8ToUtf16(bytes).has_value()) << a << ' ' << b;
    }
  int disagreements = 0;
  for (int a = 0xE0; a <= 0xEF; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c = 0; c < 256; ++c) {
        const std::string bytes{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        const auto text = Utf8ToUtf16(bytes);
        const bool agree = IsValidUtf8(bytes) == text.has_value() &&
                           (!text || Utf16ToUtf8(*text) == bytes);
        if (!agree && ++disagreements <= 5) ADD_FAILURE() << a << ' ' << b << ' ' << c;
      }
  EXPECT_EQ(disagreements, 0);
}

TEST(Utf16ToUtf8, GivesTheCodeUnitOfEveryByte) {
  struct Case {
    std::u16string Text;
    std::string Bytes;
    std::vector<int> UnitAt;
  } cases[] = {
      {u"", "", {0}},
      {u"a", "a", {0, 1}},
      {u"é", "\xC3\xA9", {0, 0, 1}},
      {u"漢a", "\xE6\xBC\xA2" "a", {0, 0, 0, 1, 2}},
      {u"𠮷x", "\xF0\xA0\xAE\xB7x", {0, 0, 0, 0, 2, 3}},  // a pair: four bytes, two units
      {std::u16string(1, u'\xD800') + u"b", "\xEF\xBF\xBD" "b", {0, 0, 0, 1, 2}},  // lone: U+FFFD
  };
  for (const Case& c : cases) {
    std::vector<int> unitAt{7, 7, 7, 7, 7, 7, 7, 7, 7, 7};  // replaced, not added to
    EXPECT_EQ(Utf16ToUtf8(c.Text, &unitAt), c.Bytes);
    EXPECT_EQ(unitAt, c.UnitAt);
    EXPECT_EQ(Utf16ToUtf8(c.Text), c.Bytes);
  }
}

TEST(Utf8ToUtf16, DecodesStrictlyAndNamesTheFirstBadByte) {
  struct Case {
    std::string Bytes;
    std::optional<std::u16string> Text;
    size_t BadOffset = 0;
  } cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xE3\x82\xAB\xE3\x83\x8A", u"カナ"},           // short: fits without allocating
      {"\xF0\xA0\xAE\xB7\xE6\xBC\xA2", u"𠮷漢"},      // four bytes: a pair
      {std::string(40, 'x') + "\xC3\xA9", std::u16string(40, u'x') + u"é"},
      {"a\xFF", std::nullopt, 1},
      {"ab\xE3\x82", std::nullopt, 2},                    // cut short
      {"\xC0\xAF", std::nullopt, 0},                      // overlong
      {"\xED\xA0\x80", std::nullopt, 0},                  // a surrogate
      {"\x80", std::nullopt, 0},                           // a lone continuation byte
      {"\xF4\x90\x80\x80", std::nullopt, 0},              // past U+10FFFF
      {"\xE0\x80\x80", std::nullopt, 0},                  // overlong in three bytes
      {"\xE3\x81" "a", std::nullopt, 0},                   // cut by an ASCII byte
      {"\xE3\x81\x8B\xE3", std::nullopt, 3},             // cut at the end
      {"\xEF\xBF\xBF\xE0\xA0\x80", u"\uFFFF\u0800"},     // the ends of three bytes
  };
  for (const Case& c : cases) {
    size_t bad = 99;
    EXPECT_EQ(Utf8ToUtf16(c.Bytes, &bad), c.Text);
    if (!c.Text) {
      EXPECT_EQ(bad, c.BadOffset);
    }
  }
}

// The decoder sizes its result eight bytes at a time: characters of every
// length, at every offset from a block's start, come back as they went.
TEST(Utf8ToUtf16, SizesMixedTextsExactly) {
  const std::u16string pieces[] = {u"a", u"é", u"漢", u"𠮷", u"か"};
  for (int shift = 0; shift < 8; ++shift)
    for (const std::u16string& first : pieces)
      for (const std::u16string& second : pieces) {
        std::u16string text(shift, u'x');
        for (int i = 0; i < 5; ++i) text += first + second;
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text) << shift;
      }
}

// The unit classes every scanner of the text shares, at the edges of each range.
TEST(CodeUnitClasses, HoldAtTheEdgesOfTheirRanges) {
  struct Case {
    char16_t Unit;
    bool High, Low, Hiragana;
  };
  const Case cases[] = {
      {0xD7FF, false, false, false}, {0xD800, true, false, false},  {0xDBFF, true, false, false},
      {0xDC00, false, true, false},  {0xDFFF, false, true, false},  {0xE000, false, false, false},
      {u'\u3040', false, false, false}, {u'ぁ', false, false, true}, {u'ゖ', false, false, true},
      {u'\u3097', false, false, false}, {u'ゝ', false, false, false}, {u'ァ', false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Unit));
    EXPECT_EQ(IsHighSurrogate(c.Unit), c.High);
    EXPECT_EQ(IsLowSurrogate(c.Unit), c.Low);
    EXPECT_EQ(IsHiragana(c.Unit), c.Hiragana);
  }
}

}  // namespace
}  // namespace kanasoe
