// UTF-16 to UTF-8 with the code unit behind every byte, as the analyser maps
// MeCab's byte offsets back to the text.
#include "base/utf.h"

#include <gtest/gtest.h>

#include <vector>

namespace kanasoe {
namespace {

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

}  // namespace
}  // namespace kanasoe
