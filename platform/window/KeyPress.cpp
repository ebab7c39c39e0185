/*
 * Reads the modifiers out of a keyboard state table, and tells modifier keys from keys that type.
 */
#include "platform/window/KeyPress.h"

#include "platform/window/VirtualKeys.h"

namespace platform {

uint8_t ModifiersOf(const uint8_t state[256])
{
    uint8_t modifiers = 0;
    if (state[kVkShift] & kKeyDownBit)
        modifiers |= kModShift;
    if (state[kVkControl] & kKeyDownBit)
        modifiers |= kModControl;
    if (state[kVkMenu] & kKeyDownBit)
        modifiers |= kModAlt;
    // Caps Lock and Num Lock count by their toggled bit, held or not; Shift, Ctrl and Alt count
    // only while down.
    if (state[kVkCapital] & kKeyToggledBit)
        modifiers |= kModCapsLock;
    if (state[kVkNumLock] & kKeyToggledBit)
        modifiers |= kModNumLock;
    return modifiers;
}

bool IsModifierKey(int vk)
{
    return vk == kVkShift || vk == kVkControl || vk == kVkMenu || vk == kVkCapital ||
           (vk >= kVkLShift && vk <= kVkRMenu);
}

} // namespace platform
