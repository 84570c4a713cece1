// The capture key is stored as a Windows virtual-key code ("HotKey"/"Value"
// in Config.ini), so that settings files stay interchangeable. This table maps
// each code to the X keysyms of the physical keys that produce it and to the
// name Windows shows for it ("Shift", "A", "F1", "Num 5").
//
//   KeysymsOf(16)            -> {Shift_L, Shift_R}
//   VirtualKeyOfKeysym(0x61) -> 65 ('a' is the A key)
//   KeyDisplayName(0x60)     -> "Num 0"
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace kanasoe {

// The code of the right mouse button; it is no key of the table.
inline constexpr int kVirtualRightButton = 0x02;

// X keysyms of the keys that give `code`; empty for an unknown code.
std::vector<std::uint32_t> KeysymsOf(int code);

// The code a key press with this keysym gives, as a key-down message would
// carry it on Windows (both Shift keys give 16); 0 when no key of the table
// has it.
int VirtualKeyOfKeysym(std::uint32_t keysym);

// The code of a Qt key (Qt::Key) for presses that carry no keysym; 0 when
// unknown. Keys of the numeric pad are told apart by `keypad`.
int VirtualKeyOfQtKey(int qtKey, bool keypad = false);

// The key's name as Windows shows it; empty for an unknown code.
QString KeyDisplayName(int code);

}  // namespace kanasoe
