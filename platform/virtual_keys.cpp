/*
 * Translates between Windows key codes, X keysyms, Qt keys and display names. Letters, digits and
 * F keys are worked out by arithmetic, and other keys are looked up in kNamedKeys. The reverse
 * lookups scan that table from the top and take the first match, so the order of its rows is part
 * of the behaviour. An unknown key gives an empty list, 0 or an empty string, never an error.
 */
#include "platform/virtual_keys.h"

#include <Qt>
#include <array>

namespace kanasoe {

namespace {

// One row serves each direction: it is found by code for the keysyms and the name, and by keysym,
// or by Qt key and keypad flag together, for the code.
struct KeyEntry {
  int code;
  const char* name;
  // Places not filled in are set to 0 by the initialisation, so {0xff08} is stored as 0xff08, 0,
  // 0. Alt uses all three; a key with a fourth keysym needs a larger array.
  std::array<std::uint32_t, 3> keysyms;  // 0 ends the list
  int qtKey;                              // 0: no Qt key of its own
  // Separates rows that share a qtKey: Key_Slash is 0x6F with it and 0xBF without.
  bool keypad;
};

// Keys whose code, keysyms and name follow no simple rule. The generic
// Shift, Ctrl and Alt come before their left and right codes, so a key press
// gives the generic code, as key-down messages on Windows do.
constexpr KeyEntry kNamedKeys[] = {
    {0x08, "Backspace", {0xff08}, Qt::Key_Backspace, false},
    {0x09, "Tab", {0xff09, 0xfe20}, Qt::Key_Tab, false},
    {0x0C, "Num 5", {0xff9d}, Qt::Key_Clear, true},
    {0x0D, "Enter", {0xff0d, 0xff8d}, Qt::Key_Return, false},
    {0x10, "Shift", {0xffe1, 0xffe2}, Qt::Key_Shift, false},
    {0x11, "Ctrl", {0xffe3, 0xffe4}, Qt::Key_Control, false},
    {0x12, "Alt", {0xffe9, 0xffea, 0xfe03}, Qt::Key_Alt, false},
    {0x13, "Pause", {0xff13}, Qt::Key_Pause, false},
    {0x14, "Caps Lock", {0xffe5}, Qt::Key_CapsLock, false},
    {0x1B, "Esc", {0xff1b}, Qt::Key_Escape, false},
    {0x20, "Space", {0x0020}, Qt::Key_Space, false},
    {0x21, "Page Up", {0xff55}, Qt::Key_PageUp, false},
    {0x22, "Page Down", {0xff56}, Qt::Key_PageDown, false},
    {0x23, "End", {0xff57}, Qt::Key_End, false},
    {0x24, "Home", {0xff50}, Qt::Key_Home, false},
    {0x25, "Left", {0xff51}, Qt::Key_Left, false},
    {0x26, "Up", {0xff52}, Qt::Key_Up, false},
    {0x27, "Right", {0xff53}, Qt::Key_Right, false},
    {0x28, "Down", {0xff54}, Qt::Key_Down, false},
    {0x2C, "Prnt Scrn", {0xff61}, Qt::Key_Print, false},
    {0x2D, "Insert", {0xff63}, Qt::Key_Insert, false},
    {0x2E, "Delete", {0xffff}, Qt::Key_Delete, false},
    {0x5B, "Left Windows", {0xffeb}, Qt::Key_Super_L, false},
    {0x5C, "Right Windows", {0xffec}, Qt::Key_Super_R, false},
    {0x5D, "Application", {0xff67}, Qt::Key_Menu, false},
    // The numeric pad's digits, with the keysyms they give while Num Lock
    // is off: either way it is the same key.
    {0x60, "Num 0", {0xffb0, 0xff9e}, Qt::Key_0, true},
    {0x61, "Num 1", {0xffb1, 0xff9c}, Qt::Key_1, true},
    {0x62, "Num 2", {0xffb2, 0xff99}, Qt::Key_2, true},
    {0x63, "Num 3", {0xffb3, 0xff9b}, Qt::Key_3, true},
    {0x64, "Num 4", {0xffb4, 0xff96}, Qt::Key_4, true},
    {0x65, "Num 5", {0xffb5}, Qt::Key_5, true},
    {0x66, "Num 6", {0xffb6, 0xff98}, Qt::Key_6, true},
    {0x67, "Num 7", {0xffb7, 0xff95}, Qt::Key_7, true},
    {0x68, "Num 8", {0xffb8, 0xff97}, Qt::Key_8, true},
    {0x69, "Num 9", {0xffb9, 0xff9a}, Qt::Key_9, true},
    {0x6A, "Num *", {0xffaa}, Qt::Key_Asterisk, true},
    {0x6B, "Num +", {0xffab}, Qt::Key_Plus, true},
    {0x6D, "Num -", {0xffad}, Qt::Key_Minus, true},
    {0x6E, "Num Del", {0xffae, 0xff9f}, Qt::Key_Period, true},
    {0x6F, "Num /", {0xffaf}, Qt::Key_Slash, true},
    {0x90, "Num Lock", {0xff7f}, Qt::Key_NumLock, false},
    {0x91, "Scroll Lock", {0xff14}, Qt::Key_ScrollLock, false},
    {0xA0, "Shift", {0xffe1}, 0, false},
    {0xA1, "Right Shift", {0xffe2}, 0, false},
    {0xA2, "Ctrl", {0xffe3}, 0, false},
    {0xA3, "Right Ctrl", {0xffe4}, 0, false},
    {0xA4, "Alt", {0xffe9}, 0, false},
    {0xA5, "Right Alt", {0xffea, 0xfe03}, 0, false},
    // Punctuation of the US layout.
    {0xBA, ";", {0x003b, 0x003a}, Qt::Key_Semicolon, false},
    {0xBB, "=", {0x003d, 0x002b}, Qt::Key_Equal, false},
    {0xBC, ",", {0x002c, 0x003c}, Qt::Key_Comma, false},
    {0xBD, "-", {0x002d, 0x005f}, Qt::Key_Minus, false},
    {0xBE, ".", {0x002e, 0x003e}, Qt::Key_Period, false},
    {0xBF, "/", {0x002f, 0x003f}, Qt::Key_Slash, false},
    {0xC0, "`", {0x0060, 0x007e}, Qt::Key_QuoteLeft, false},
    {0xDB, "[", {0x005b, 0x007b}, Qt::Key_BracketLeft, false},
    {0xDC, "\\", {0x005c, 0x007c}, Qt::Key_Backslash, false},
    {0xDD, "]", {0x005d, 0x007d}, Qt::Key_BracketRight, false},
    {0xDE, "'", {0x0027, 0x0022}, Qt::Key_Apostrophe, false},
};

// Letters, digits and F keys have no row and give null here, so callers test those ranges first.
// The pointer is into the constant table and stays valid.
const KeyEntry* NamedKey(int code) {
  for (const KeyEntry& key : kNamedKeys)
    if (key.code == code) return &key;
  return nullptr;
}

// Capitals only, as codes are not characters: 'a' is 0x61, which is the code of Num 1.
bool IsLetter(int code) { return code >= 'A' && code <= 'Z'; }
bool IsDigit(int code) { return code >= '0' && code <= '9'; }
bool IsFunctionKey(int code) { return code >= 0x70 && code <= 0x87; }  // F1..F24

// The keysyms of F1 to F24 follow one another without a gap, as their codes do: F10 is 0xffbe + 9
// = 0xffc7.
constexpr std::uint32_t kKeysymF1 = 0xffbe;

}  // namespace

std::vector<std::uint32_t> KeysymsOf(int code) {
  // Letters have a keysym for each case; digits and F keys one.
  if (IsLetter(code)) return {std::uint32_t(code - 'A' + 'a'), std::uint32_t(code)};
  if (IsDigit(code)) return {std::uint32_t(code)};
  if (IsFunctionKey(code)) return {kKeysymF1 + std::uint32_t(code - 0x70)};
  std::vector<std::uint32_t> keysyms;
  // A code without a row leaves the list empty.
  if (const KeyEntry* key = NamedKey(code))
    for (std::uint32_t keysym : key->keysyms)
      if (keysym != 0) keysyms.push_back(keysym);
  return keysyms;
}

// Undoes KeysymsOf, except where codes share a keysym: 0xffe2 stands in the rows 0x10 and 0xA1,
// and the earlier one, 0x10, is returned.
int VirtualKeyOfKeysym(std::uint32_t keysym) {
  // Both cases of a letter give the capital's code, so the result does not depend on Shift or Caps
  // Lock.
  if (keysym >= 'a' && keysym <= 'z') return int(keysym - 'a' + 'A');
  if (keysym >= 'A' && keysym <= 'Z') return int(keysym);
  if (keysym >= '0' && keysym <= '9') return int(keysym);
  // The upper limit is exclusive: the last keysym taken is 0xffbe + 23 = 0xffd5, which gives 0x87,
  // F24.
  if (keysym >= kKeysymF1 && keysym < kKeysymF1 + 24) return 0x70 + int(keysym - kKeysymF1);
  // The zeros that fill up short rows must be skipped, or keysym 0 would match the first row and
  // come back as Backspace.
  for (const KeyEntry& key : kNamedKeys)
    for (std::uint32_t k : key.keysyms)
      if (k != 0 && k == keysym) return key.code;
  return 0;
}

int VirtualKeyOfQtKey(int qtKey, bool keypad) {
  // Keys of the numeric pad must pass these ranges by: Key_5 from the pad would become '5' here
  // instead of reaching its row, 0x65.
  if (!keypad) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    // Qt reports Shift+Tab as Key_Backtab, which has no row; it is the same key as Tab.
    if (qtKey == Qt::Key_Backtab) return 0x09;
  }
  // The row of 0x0D holds Key_Return, so Key_Enter would not be found in the table.
  if (keypad && qtKey == Qt::Key_Enter) return 0x0D;
  if (!keypad && qtKey == Qt::Key_Enter) return 0x0D;
  // Rows without a Qt key are passed over, so a qtKey of 0 gives 0 and not 0xA0, the first such
  // row.
  for (const KeyEntry& key : kNamedKeys)
    if (key.qtKey != 0 && key.qtKey == qtKey && key.keypad == keypad) return key.code;
  return 0;
}

// Names are for display and cannot be turned back into codes: 0x10 and 0xA0 are both "Shift", 0x0C
// and 0x65 both "Num 5".
QString KeyDisplayName(int code) {
  if (IsLetter(code) || IsDigit(code)) return QString(QChar(code));
  // F keys count from 1: 0x79 - 0x70 + 1 = 10 gives "F10".
  if (IsFunctionKey(code)) return QStringLiteral("F%1").arg(code - 0x70 + 1);
  if (const KeyEntry* key = NamedKey(code)) return QString::fromLatin1(key->name);
  return {};
}

}  // namespace kanasoe
