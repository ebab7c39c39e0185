/*
 * Checks that SDL scancodes map to the US layout's virtual key codes, and that MessageInput keeps
 * its key table in step with button, key and focus messages.
 */
#include "platform/window/MessageInput.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// Scancodes are the keyboard's USB usage numbers, which SDL uses unchanged.
TEST(VirtualKeys, ScancodesMapToTheUsLayoutsVirtualKeys)
{
    // Zero comes last among digit scancodes (39 after 30 for 1) but first among digit virtual keys
    // (0x30 before 0x31). Keypad 0 likewise has scancode 98 against 89 for keypad 1, but virtual
    // key 0x60 against 0x61. Scancode 0 maps to 0.
    const struct {
        int scancode;
        int vk;
        const char* key;
    } cases[] = {
        {4, 0x41, "A"},          {29, 0x5A, "Z"},           {30, 0x31, "1"},
        {39, 0x30, "0"},         {89, 0x61, "keypad 1"},    {98, 0x60, "keypad 0"},
        {40, 0x0D, "Return"},    {42, 0x08, "Backspace"},   {74, 0x24, "Home"},
        {77, 0x23, "End"},       {80, 0x25, "Left"},        {79, 0x27, "Right"},
        {76, 0x2E, "Delete"},    {44, 0x20, "Space"},       {58, 0x70, "F1"},
        {51, 0xBA, "semicolon"}, {225, 0xA0, "left Shift"}, {0, 0, "no key"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode), c.vk) << c.key;
}

TEST(VirtualKeys, ButtonsAndSidedModifiersSetTheirEntries)
{
    platform::MessageInput input;
    input.Apply({platform::MessageType::ButtonDown, platform::kVkLButton});
    // Pressing left shift also sets the generic shift entry, and releasing it clears that entry
    // again.
    input.Apply({platform::MessageType::KeyDown, platform::kVkLShift});
    EXPECT_TRUE(input.Key(platform::kVkLButton) & platform::kKeyDownBit);
    EXPECT_TRUE(input.Key(platform::kVkShift) & platform::kKeyDownBit);
    input.Apply({platform::MessageType::KeyUp, platform::kVkLShift});
    EXPECT_FALSE(input.Key(platform::kVkShift) & platform::kKeyDownBit);
    // Losing focus releases what was held, so the left button is no longer down afterward.
    input.Apply({platform::MessageType::KillFocus, 0});
    EXPECT_FALSE(input.Key(platform::kVkLButton) & platform::kKeyDownBit);
}

} // namespace
