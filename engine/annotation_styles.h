// The one table of the annotation's styles: the bracket pairs, the marks
// before runs and the readings' colours, each with the index Config.ini
// stores, the menu item's caption and the command-line word.
#pragma once

#include <array>
#include <string_view>

namespace kanasoe {

struct BracketStyle {
  std::u16string_view Pair;     // opening and closing bracket
  std::u16string_view Caption;  // the menu item
  std::string_view Word;        // kanasoe-cli --brackets
};

struct MarkStyle {
  std::u16string_view Mark;  // empty: no mark
  std::u16string_view Caption;
  std::string_view Word;       // kanasoe-cli --mark
  std::string_view OtherWord;  // the mark itself, also accepted
};

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

struct ColourStyle {
  Rgb Colour;
  std::u16string_view Caption;
  std::string_view Word;  // kanasoe-cli --colour
};

inline constexpr std::array<BracketStyle, 4> kBracketStyles = {{
    {u"<>", u"<>(&A)", "<>"},
    {u"()", u"()(&B)", "()"},
    {u"[]", u"[](&C)", "[]"},
    {u"{}", u"{}(&D)", "{}"},
}};

inline constexpr std::array<MarkStyle, 4> kMarkStyles = {{
    {u"", u"なし(&N)", "none", ""},
    {u"★", u"★(&A)", "star", "★"},
    {u"●", u"●(&B)", "circle", "●"},
    {u"◆", u"◆(&C)", "diamond", "◆"},
}};

inline constexpr std::array<ColourStyle, 4> kColourStyles = {{
    {{255, 0, 0}, u"赤<あか>(&R)", "red"},
    {{0, 0, 0}, u"黒<くろ>(&B)", "black"},
    {{0, 128, 0}, u"緑<みどり>(&G)", "green"},
    {{0, 0, 255}, u"青<あお>(&C)", "blue"},
}};

// The entry of an index read from a file: out of range gives the first.
inline const BracketStyle& BracketStyleAt(int index) {
  return kBracketStyles[index >= 0 && index < 4 ? index : 0];
}
inline const MarkStyle& MarkStyleAt(int index) {
  return kMarkStyles[index >= 0 && index < 4 ? index : 0];
}
inline const ColourStyle& ColourStyleAt(int index) {
  return kColourStyles[index >= 0 && index < 4 ? index : 0];
}

// The index of a bracket pair or mark, or -1 when the table has none.
inline int BracketIndexOf(std::u16string_view pair) {
  for (int i = 0; i < 4; ++i)
    if (kBracketStyles[i].Pair == pair) return i;
  return -1;
}
inline int MarkIndexOf(std::u16string_view mark) {
  for (int i = 0; i < 4; ++i)
    if (kMarkStyles[i].Mark == mark) return i;
  return -1;
}

}  // namespace kanasoe
