/*
 * Checks ToAscii, which turns a virtual key and a 256-entry key state into the US character it
 * types. The cases cover shift, caps lock, control and num lock, and keys that type nothing.
 */
#include "platform/window/KeyPress.h"
#include "platform/window/KeyboardLayout.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(KeyboardLayout, KeysTypeTheUsCharactersOfTheirShiftAndLockState)
{
    // Keys in down get kKeyDownBit in the state table and keys in toggled get kKeyToggledBit; a
    // typed value of 0 means the key types nothing.
    struct Case {
        int key;
        std::vector<int> down;
        std::vector<int> toggled;
        char typed;
    };
    // Shift with caps lock gives lower case again, and control with the third letter gives 3.
    // Numpad 5 types only with num lock toggled. Keys outside 0 to 255, such as -1 and 256, type
    // nothing.
    const Case cases[] = {
        {kVkA, {}, {}, 'a'},
        {kVkA + 25, {kVkShift}, {}, 'Z'},
        {kVkA, {}, {kVkCapital}, 'A'},
        {kVkA, {kVkShift}, {kVkCapital}, 'a'},
        {kVkA + 2, {kVkControl}, {}, 3},
        {kVk0, {}, {}, '0'},
        {kVk0 + 1, {kVkShift}, {}, '!'},
        {kVk0, {kVkShift}, {}, ')'},
        {kVkOemMinus, {kVkShift}, {}, '_'},
        {kVkOem7, {}, {}, '\''},
        {kVkOem5, {kVkShift}, {}, '|'},
        {kVkSpace, {kVkShift}, {}, ' '},
        {kVkBack, {}, {}, 8},
        {kVkReturn, {}, {}, 13},
        {kVkEscape, {}, {}, 27},
        {kVkNumpad0 + 5, {}, {kVkNumLock}, '5'},
        {kVkNumpad0 + 5, {}, {}, 0},
        {kVkAdd, {}, {}, '+'},
        {kVkF1, {}, {}, 0},
        {kVkShift, {kVkShift}, {}, 0},
        {kVkLButton, {kVkLButton}, {}, 0},
        {kVkDelete, {}, {}, 0},
        {-1, {}, {}, 0},
        {256, {}, {}, 0},
    };
    for (const Case& c : cases) {
        uint8_t state[256] = {};
        for (int k : c.down)
            state[k] |= kKeyDownBit;
        for (int k : c.toggled)
            state[k] |= kKeyToggledBit;
        // The same key is checked against the raw table and against what ModifiersOf keeps of it,
        // and both must give one character.
        EXPECT_EQ(ToAscii(c.key, state), c.typed) << "key " << c.key;
        // A key press carries the same state as its modifiers.
        EXPECT_EQ(ToAscii(c.key, ModifiersOf(state)), c.typed) << "key " << c.key;
    }
}
