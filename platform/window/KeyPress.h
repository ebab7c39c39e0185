#pragma once
#include <cstdint>

namespace platform {

// What the modifier keys held, or had locked, when a key went down.
enum KeyModifier : uint8_t {
    kModShift = 0x01,
    kModControl = 0x02,
    kModAlt = 0x04,
    kModCapsLock = 0x08, // Caps Lock on
    kModNumLock = 0x10,  // Num Lock on
};

// One key going down: its virtual-key code (0: no press) and the modifiers
// of that moment, so that it types what it typed then, whatever Shift does
// before it is taken; and when it was made, in counts of the platform clock
// (platform/clock/Clock.h), so that it can be told whether the player could
// see a field when typing it.
struct KeyPress {
    int key = 0;
    uint8_t modifiers = 0;
    int64_t time = 0;
};

// The modifiers of a keyboard state (256 entries by virtual-key code, bit 7
// down, bit 0 toggled).
uint8_t ModifiersOf(const uint8_t state[256]);

// Shift, Ctrl, Alt and Caps Lock, generic or sided: they type nothing
// themselves and change what the other keys type.
bool IsModifierKey(int virtualKey);

} // namespace platform
