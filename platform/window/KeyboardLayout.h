#pragma once
#include <cstdint>

namespace platform {

// The character a virtual key types on a US keyboard with the given key
// state (256 entries by virtual-key code, bit 7 down, bit 0 toggled): letters
// by Shift and Caps Lock, Ctrl with a letter 1..26, the shifted digit and
// punctuation rows, Space, Backspace, Tab, Enter, Esc, and the keypad's digits
// (with Num Lock) and operators; 0 for every other key.
char ToAscii(int virtualKey, const uint8_t state[256]);
// The same with the modifiers of a key press (KeyModifier bits).
char ToAscii(int virtualKey, uint8_t modifiers);

} // namespace platform
