/*
 * Turns an SDL scancode, which names a key by where it sits rather than by what it types, into the
 * engine's virtual key code, or into 0 for a key it does not know. Keys in runs that SDL numbers
 * one after another are mapped by their offset from the run's first key, and every other key is
 * listed in the switch. The SDL window system's event translation drops any key event for which
 * this returns 0.
 */
#include "platform/window/VirtualKeys.h"

#include <SDL.h>

namespace platform {

// Each range test assumes that the engine's codes run in the same order as SDL's; for example,
// SDL_SCANCODE_C lies two past SDL_SCANCODE_A, so it gives kVkA + 2.
int VirtualKeyFromScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return kVkA + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row from 1 to 9 and then 0, so 0 is handled in the switch and 1 is
    // mapped to kVk0 + 1; for example, SDL_SCANCODE_5 lies four past SDL_SCANCODE_1 and gives kVk0
    // + 5.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return kVk0 + 1 + (scancode - SDL_SCANCODE_1);
    // The keypad digits follow the same 1 to 9, then 0 order as the main row.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return kVkNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    // Only F1 to F12 are mapped; F13 and higher fall through to the default case and give 0.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return kVkF1 + (scancode - SDL_SCANCODE_F1);

    switch (scancode) {
    case SDL_SCANCODE_0:
        return kVk0;
    case SDL_SCANCODE_KP_0:
        return kVkNumpad0;
    case SDL_SCANCODE_RETURN:
        return kVkReturn;
    // Keypad Enter gives the same code as Return, so the two keys cannot be told apart further on.
    case SDL_SCANCODE_KP_ENTER:
        return kVkReturn;
    case SDL_SCANCODE_ESCAPE:
        return kVkEscape;
    case SDL_SCANCODE_BACKSPACE:
        return kVkBack;
    case SDL_SCANCODE_TAB:
        return kVkTab;
    case SDL_SCANCODE_SPACE:
        return kVkSpace;
    case SDL_SCANCODE_MINUS:
        return kVkOemMinus;
    case SDL_SCANCODE_EQUALS:
        return kVkOemPlus;
    case SDL_SCANCODE_LEFTBRACKET:
        return kVkOem4;
    case SDL_SCANCODE_RIGHTBRACKET:
        return kVkOem6;
    case SDL_SCANCODE_BACKSLASH:
        return kVkOem5;
    case SDL_SCANCODE_SEMICOLON:
        return kVkOem1;
    case SDL_SCANCODE_APOSTROPHE:
        return kVkOem7;
    case SDL_SCANCODE_GRAVE:
        return kVkOem3;
    case SDL_SCANCODE_COMMA:
        return kVkOemComma;
    case SDL_SCANCODE_PERIOD:
        return kVkOemPeriod;
    case SDL_SCANCODE_SLASH:
        return kVkOem2;
    case SDL_SCANCODE_CAPSLOCK:
        return kVkCapital;
    case SDL_SCANCODE_SCROLLLOCK:
        return kVkScroll;
    case SDL_SCANCODE_PAUSE:
        return kVkPause;
    case SDL_SCANCODE_INSERT:
        return kVkInsert;
    case SDL_SCANCODE_HOME:
        return kVkHome;
    case SDL_SCANCODE_PAGEUP:
        return kVkPrior;
    case SDL_SCANCODE_DELETE:
        return kVkDelete;
    case SDL_SCANCODE_END:
        return kVkEnd;
    case SDL_SCANCODE_PAGEDOWN:
        return kVkNext;
    case SDL_SCANCODE_RIGHT:
        return kVkRight;
    case SDL_SCANCODE_LEFT:
        return kVkLeft;
    case SDL_SCANCODE_DOWN:
        return kVkDown;
    case SDL_SCANCODE_UP:
        return kVkUp;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return kVkNumLock;
    case SDL_SCANCODE_KP_DIVIDE:
        return kVkDivide;
    case SDL_SCANCODE_KP_MULTIPLY:
        return kVkMultiply;
    case SDL_SCANCODE_KP_MINUS:
        return kVkSubtract;
    case SDL_SCANCODE_KP_PLUS:
        return kVkAdd;
    case SDL_SCANCODE_KP_PERIOD:
        return kVkDecimal;
    // Left and right modifiers keep their own codes; no code that stands for either side is
    // produced here.
    case SDL_SCANCODE_LCTRL:
        return kVkLControl;
    case SDL_SCANCODE_RCTRL:
        return kVkRControl;
    case SDL_SCANCODE_LSHIFT:
        return kVkLShift;
    case SDL_SCANCODE_RSHIFT:
        return kVkRShift;
    case SDL_SCANCODE_LALT:
        return kVkLMenu;
    case SDL_SCANCODE_RALT:
        return kVkRMenu;
    // Any scancode not listed above, including SDL_SCANCODE_UNKNOWN, gives 0.
    default:
        return 0;
    }
}

} // namespace platform
