#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

#include <Qt>

#include "platform/display_session.h"

namespace kanasoe {
namespace {

struct KeyCase {
  int code;
  const char* name;
  std::vector<std::uint32_t> keysyms;
};

// The vectors are compared whole, so the order counts too: a letter's small keysym comes before
// its capital. The letter, digit and F key rows take both ends of their ranges, where an offset
// mistake would show. "Num 5" stands twice because 0x65 and 0x0C share a name but not a keysym.
const KeyCase kKeys[] = {
    {0x10, "Shift", {0xffe1, 0xffe2}},
    {0x11, "Ctrl", {0xffe3, 0xffe4}},
    {0x12, "Alt", {0xffe9, 0xffea, 0xfe03}},
    {'A', "A", {'a', 'A'}},
    {'Z', "Z", {'z', 'Z'}},
    {'0', "0", {'0'}},
    {'9', "9", {'9'}},
    {0x70, "F1", {0xffbe}},
    {0x79, "F10", {0xffc7}},
    {0x87, "F24", {0xffd5}},
    {0x20, "Space", {0x20}},
    {0x0D, "Enter", {0xff0d, 0xff8d}},
    {0x1B, "Esc", {0xff1b}},
    {0x09, "Tab", {0xff09, 0xfe20}},
    {0x08, "Backspace", {0xff08}},
    {0x21, "Page Up", {0xff55}},
    {0x28, "Down", {0xff54}},
    {0x2E, "Delete", {0xffff}},
    {0x60, "Num 0", {0xffb0, 0xff9e}},
    {0x65, "Num 5", {0xffb5}},
    {0x0C, "Num 5", {0xff9d}},
    {0x6F, "Num /", {0xffaf}},
    {0x90, "Num Lock", {0xff7f}},
    {0xA1, "Right Shift", {0xffe2}},
    {0xA3, "Right Ctrl", {0xffe4}},
};

TEST(VirtualKeys, CodeGivesKeysymsAndName) {
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeysymsOf(c.code), c.keysyms);
    EXPECT_EQ(KeyDisplayName(c.code), QString::fromLatin1(c.name));
  }
}

// A key press gives the code Windows gives the same key: both Shift keys 16,
// either case of a letter its capital.
struct KeysymCase {
  std::uint32_t keysym;
  int code;
};

TEST(VirtualKeys, KeysymGivesTheCodeAKeyPressCarries) {
  // Some keysyms belong to two codes: 0xffea is listed for Alt (0x12) and Right Alt (0xA5), and
  // the generic one must win. 0xff9e is the pad's 0 without Num Lock and still gives 0x60. The
  // last two cases match no key and must give 0.
  const KeysymCase cases[] = {
      {0xffe1, 0x10}, {0xffe2, 0x10}, {0xffe3, 0x11}, {0xffe4, 0x11}, {0xffea, 0x12},
      {'a', 'A'},     {'Q', 'Q'},     {'7', '7'},     {0xffbe, 0x70}, {0xffd5, 0x87},
      {0x20, 0x20},   {0xff0d, 0x0D}, {0xff8d, 0x0D}, {0xff1b, 0x1B}, {0xffb5, 0x65},
      {0xff9e, 0x60}, {0xff9d, 0x0C}, {0xffaa, 0x6A}, {0xff63, 0x2D}, {0x3b, 0xBA},
      {0x12345, 0},   {0, 0},
  };
  for (const KeysymCase& c : cases) {
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(VirtualKeyOfKeysym(c.keysym), c.code);
  }
}

TEST(VirtualKeys, EveryCodeOfAKeyPressComesBackFromItsKeysyms) {
  for (int code = 1; code < 255; ++code) {
    // A code without keysyms gives an empty list and so passes unchecked.
    for (std::uint32_t keysym : KeysymsOf(code)) {
      const int back = VirtualKeyOfKeysym(keysym);
      SCOPED_TRACE(code);
      // Left and right codes come back as the generic Shift, Ctrl and Alt;
      // Num 5 without Num Lock is VK_CLEAR, as on Windows.
      ASSERT_NE(back, 0);
      EXPECT_EQ(KeyDisplayName(back).isEmpty(), false);
      // Left and right codes are exempt since they may fail all three comparisons: 0xA1 gives
      // 0xffe2, which comes back as 0x10, with two keysyms instead of one and the name "Shift"
      // instead of "Right Shift".
      if (code < 0xA0 || code > 0xA5) {
        EXPECT_TRUE(back == code || KeysymsOf(back) == KeysymsOf(code) ||
                    KeyDisplayName(back) == KeyDisplayName(code))
            << back;
      }
    }
  }
}

TEST(VirtualKeys, QtKeysForPressesWithoutKeysym) {
  struct QtCase {
    int key;
    bool keypad;
    int code;
  };
  // The same Qt key can stand for two keys, told apart by the keypad flag: Key_5 is '5' or 0x65,
  // Key_Minus is 0xBD or 0x6D. Enter on the pad shares 0x0D with Return.
  const QtCase cases[] = {
      {Qt::Key_Shift, false, 0x10}, {Qt::Key_Control, false, 0x11}, {Qt::Key_Alt, false, 0x12},
      {Qt::Key_A, false, 'A'},      {Qt::Key_5, false, '5'},         {Qt::Key_5, true, 0x65},
      {Qt::Key_F10, false, 0x79},   {Qt::Key_Space, false, 0x20},    {Qt::Key_Return, false, 0x0D},
      {Qt::Key_Enter, true, 0x0D},  {Qt::Key_Escape, false, 0x1B},   {Qt::Key_Minus, true, 0x6D},
      {Qt::Key_Minus, false, 0xBD}, {Qt::Key_unknown, false, 0},
  };
  for (const QtCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(VirtualKeyOfQtKey(c.key, c.keypad), c.code);
  }
}

TEST(VirtualKeys, UnknownCodesHaveNoKeysNorName) {
  // Gaps in the table as well as values beyond a byte or below zero must give empty results.
  for (int code : {0, 0x02, 0x0A, 0xFF, 300, -1}) {
    EXPECT_TRUE(KeysymsOf(code).empty()) << code;
    EXPECT_TRUE(KeyDisplayName(code).isEmpty()) << code;
  }
}

TEST(DisplaySession, WaylandWithXWaylandRunsOnX11) {
  struct Case {
    SessionEnvironment session;
    const char* chosen;
  };
  const Case cases[] = {
      {{"", "wayland-0", ":0", "wayland"}, "xcb"},
      {{"", "", ":0", "wayland"}, "xcb"},
      {{"", "wayland-0", "", "wayland"}, ""},      // no X display: Qt's choice, no capture
      {{"wayland", "wayland-0", ":0", ""}, ""},    // the user's choice stands
      {{"offscreen", "", "", ""}, ""},
      {{"", "", ":0", "x11"}, ""},                 // X11 already
      {{"", "", "", "", true}, "offscreen"},       // a quiet batch needs no display
      {{"", "", ":0", "x11", true}, "offscreen"},
      {{"xcb", "", ":0", "x11", true}, ""},        // the user's choice stands
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseQtPlatform(c.session), QString::fromLatin1(c.chosen));
}

}  // namespace
}  // namespace kanasoe
