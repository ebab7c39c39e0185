#pragma once

namespace platform {

// Windows virtual-key codes: the keyboard state is a 256-entry table indexed
// by them, with the mouse buttons as keys 1, 2 and 4.
enum VirtualKey : int {
    kVkLButton = 0x01,
    kVkRButton = 0x02,
    kVkMButton = 0x04,
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVk0 = 0x30, // '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A
    kVkA = 0x41,
    kVkNumpad0 = 0x60,
    kVkMultiply = 0x6A,
    kVkAdd = 0x6B,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    kVkF1 = 0x70,
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    kVkLShift = 0xA0,
    kVkRShift = 0xA1,
    kVkLControl = 0xA2,
    kVkRControl = 0xA3,
    kVkLMenu = 0xA4,
    kVkRMenu = 0xA5,
    kVkOem1 = 0xBA,      // ;:
    kVkOemPlus = 0xBB,   // =+
    kVkOemComma = 0xBC,  // ,<
    kVkOemMinus = 0xBD,  // -_
    kVkOemPeriod = 0xBE, // .>
    kVkOem2 = 0xBF,      // /?
    kVkOem3 = 0xC0,      // `~
    kVkOem4 = 0xDB,      // [{
    kVkOem5 = 0xDC,      // backslash |
    kVkOem6 = 0xDD,      // ]}
    kVkOem7 = 0xDE,      // '"
};

// Bits of a keyboard-state entry.
constexpr unsigned char kKeyDownBit = 0x80;
constexpr unsigned char kKeyToggledBit = 0x01;

// The virtual-key code of an SDL scancode (US layout), 0 when it has none.
int VirtualKeyFromScancode(int scancode);

} // namespace platform
