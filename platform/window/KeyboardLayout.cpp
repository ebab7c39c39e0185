/*
 * Maps a virtual-key code and modifier bits to the US-layout character it types. Letters, digits,
 * numpad digits and a few control keys are worked out directly; the remaining punctuation keys go
 * through a lookup switch, and any key found in neither gives 0. The state-table overload only
 * converts its table with ModifiersOf and shares the same path.
 */
#include "platform/window/KeyboardLayout.h"

#include "platform/window/KeyPress.h"
#include "platform/window/VirtualKeys.h"

namespace platform {

namespace {

// The unshifted and shifted characters of the punctuation keys.
char Punctuation(int vk, bool shift)
{
    switch (vk) {
    case kVkOem1:
        return shift ? ':' : ';';
    case kVkOemPlus:
        return shift ? '+' : '=';
    case kVkOemComma:
        return shift ? '<' : ',';
    case kVkOemMinus:
        return shift ? '_' : '-';
    case kVkOemPeriod:
        return shift ? '>' : '.';
    case kVkOem2:
        return shift ? '?' : '/';
    case kVkOem3:
        return shift ? '~' : '`';
    case kVkOem4:
        return shift ? '{' : '[';
    case kVkOem5:
        return shift ? '|' : '\\';
    case kVkOem6:
        return shift ? '}' : ']';
    case kVkOem7:
        return shift ? '"' : '\'';
    default:
        return 0;
    }
}

} // namespace

// The table is reduced to modifier bits first, so both overloads give the same character for the
// same keys held.
char ToAscii(int vk, const uint8_t state[256]) { return ToAscii(vk, ModifiersOf(state)); }

char ToAscii(int vk, uint8_t modifiers)
{
    // Codes outside the 256-entry table type nothing.
    if (vk < 0 || vk > 255)
        return 0;
    const bool shift = (modifiers & kModShift) != 0;
    const bool control = (modifiers & kModControl) != 0;
    // With Ctrl a letter gives its place in the alphabet instead of a character: Ctrl+C (0x43)
    // gives 0x43 - 0x41 + 1 = 3.
    if (vk >= kVkA && vk <= kVkA + 25) {
        if (control)
            return static_cast<char>(vk - kVkA + 1);
        // Upper case when exactly one of Shift and Caps Lock is on, so Shift with Caps Lock types
        // lower case.
        const bool upper = shift != ((modifiers & kModCapsLock) != 0);
        return static_cast<char>((upper ? 'A' : 'a') + (vk - kVkA));
    }
    if (vk >= kVk0 && vk <= kVk0 + 9) {
        // Indexed by digit: Shift+2 gives kShifted[2], '@'; Shift+0 gives ')'.
        static const char kShifted[] = ")!@#$%^&*(";
        return shift ? kShifted[vk - kVk0] : static_cast<char>('0' + (vk - kVk0));
    }
    // Without Num Lock the keypad digits give 0, while the keypad operators below type whatever
    // Num Lock's state.
    if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9)
        return (modifiers & kModNumLock) ? static_cast<char>('0' + (vk - kVkNumpad0)) : 0;
    switch (vk) {
    case kVkSpace:
        return ' ';
    case kVkBack:
        return '\b';
    case kVkTab:
        return '\t';
    case kVkReturn:
        return '\r';
    case kVkEscape:
        return 27;
    case kVkMultiply:
        return '*';
    case kVkAdd:
        return '+';
    case kVkSubtract:
        return '-';
    case kVkDecimal:
        return '.';
    case kVkDivide:
        return '/';
    default:
        // Punctuation returns 0 for keys it does not know, which makes 0 the answer for every
        // unlisted key.
        return Punctuation(vk, shift);
    }
}

} // namespace platform
