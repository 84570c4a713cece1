// Word's phonetic guide, the field that sets a reading above text, read
// back from its instruction (what \fldinst holds, RTF escapes undone):
//
//   EQ \* jc2 \* "Font:MS Mincho" \* hps12 \o\ad(\s\up 11(かんじ),漢字)
//     → base 漢字, reading かんじ
//
// Word, LibreOffice and our own writer all write it in this form; the
// alignment switch (\ad, \ac, \al, \ar, \aco N) and the raise may vary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanasoe::rtf {

struct PhoneticGuide {
  std::u16string Base;
  std::u16string Reading;
};

// Nothing when the instruction is no phonetic guide, or one with an empty
// base or reading. In the arguments \, \( \) and \\ stand for , ( ) and \.
std::optional<PhoneticGuide> ReadPhoneticGuide(std::u16string_view instruction);

}  // namespace kanasoe::rtf
