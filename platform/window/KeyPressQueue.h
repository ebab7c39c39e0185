#pragma once
#include "platform/window/KeyPress.h"

namespace platform {

// Key presses in the order they were made, taken oldest first. It holds a
// fixed number; a press made while it is full is dropped (no typist gets
// that far ahead of the frames). Nothing is allocated.
class KeyPressQueue {
public:
    static constexpr int kCapacity = 32;

    void Push(const KeyPress& press);
    // False when none waits.
    bool Take(KeyPress& out);
    void Clear() { mFirst = mCount = 0; }
    int GetCount() const { return mCount; }

private:
    KeyPress mPresses[kCapacity];
    int mFirst = 0;
    int mCount = 0;
};

} // namespace platform
