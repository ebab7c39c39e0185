#pragma once
#include "platform/window/KeyPressQueue.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>

namespace platform {

// The keyboard table and mouse that the window system keeps up to date as it
// dispatches key, button and wheel messages; the input code reads them whole.
// A key or button that went down since the previous read is read as down even
// when it is up again, so a tap shorter than a frame is held for one sample
// and released at the next. Besides the table, every key that goes down (not
// the modifiers, not the mouse buttons) joins a queue in order with the
// modifiers of its moment, for typing. A key press, and a button, keep the
// time they went down: the message's, or the platform clock's when it is
// applied for an unstamped one.
class MessageInput {
public:
    void Apply(const Message& message);
    void ReleaseAll();
    void ReadKeys(uint8_t out[256]);
    // The wheel movement since the previous read, the buttons now, and when
    // each last went down.
    void ReadMouse(MouseState& out);
    uint8_t Key(int vk) const { return (vk >= 0 && vk < 256) ? mKeys[vk] : 0; }
    // The oldest key press not yet taken; false when none waits.
    bool TakeKeyPress(KeyPress& out) { return mPresses.Take(out); }

private:
    void KeyDown(int vk);
    void KeyUp(int vk);
    void SetDown(int vk, bool down);

    uint8_t mKeys[256] = {};
    uint8_t mButtons[4] = {};
    // Went down since the last ReadKeys / ReadMouse.
    bool mKeyLatched[256] = {};
    bool mButtonLatched[4] = {};
    int64_t mPressedAt[4] = {};
    int32_t mWheel = 0;
    KeyPressQueue mPresses;
};

} // namespace platform
