#pragma once
#include "platform/window/KeyPressQueue.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>

namespace platform {

// The keyboard table and mouse that the window system keeps up to date as it
// dispatches key, button and wheel messages; the input code reads them whole.
// A key that went down since the previous read is read as down even when it
// is up again. The mouse's buttons are read one change at a time, oldest
// first, each with the point and the earliest moment it was made, so a tap
// shorter than a frame is down at its point for one read and up at its own
// point at the next. Besides the table, every key that goes down (not the
// modifiers, not the mouse buttons) joins a queue in order with the modifiers
// of its moment, for typing, with the time the system took it in.
class MessageInput {
public:
    void Apply(const Message& message);
    void ReleaseAll();
    void ReadKeys(uint8_t out[256]);
    // The wheel movement since the previous read, and the buttons after the
    // oldest change that waits, if any: see MouseState.
    void ReadMouse(MouseState& out);
    uint8_t Key(int vk) const { return (vk >= 0 && vk < 256) ? mKeys[vk] : 0; }
    // The oldest key press not yet taken; false when none waits.
    bool TakeKeyPress(KeyPress& out) { return mPresses.Take(out); }

private:
    void KeyDown(int vk);
    void KeyUp(int vk);
    void SetDown(int vk, bool down);

    struct ButtonChange {
        int slot;
        bool down;
        bool hasPoint;
        int x;
        int y;
        int64_t madeAt;
    };
    // Far more than a hand makes between two frames; past it the reads take
    // the buttons as they are now.
    static constexpr int kWaitingChanges = 32;
    void PushChange(const ButtonChange& change);

    uint8_t mKeys[256] = {};
    // Went down since the last ReadKeys.
    bool mKeyLatched[256] = {};
    // The buttons as they are now, and as the reads have had them so far.
    uint8_t mButtons[4] = {};
    uint8_t mReadButtons[4] = {};
    // When each last went down, as the reads have had it and as it is now.
    int64_t mPressedAt[4] = {};
    int64_t mLastPressedAt[4] = {};
    ButtonChange mChanges[kWaitingChanges] = {};
    int mFirstChange = 0;
    int mChangeCount = 0;
    bool mChangesLost = false;
    int32_t mWheel = 0;
    KeyPressQueue mPresses;
};

} // namespace platform
