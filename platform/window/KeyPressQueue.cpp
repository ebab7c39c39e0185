/*
 * Ring buffer: Push writes behind the oldest press and Take reads at mFirst. Both wrap modulo
 * kCapacity.
 */
#include "platform/window/KeyPressQueue.h"

namespace platform {

void KeyPressQueue::Push(const KeyPress& press)
{
    if (mCount == kCapacity)
        return;
    // With mFirst 30 and mCount 3, the new press lands in slot 1.
    mPresses[(mFirst + mCount) % kCapacity] = press;
    ++mCount;
}

bool KeyPressQueue::Take(KeyPress& out)
{
    if (mCount == 0)
        return false;
    out = mPresses[mFirst];
    mFirst = (mFirst + 1) % kCapacity;
    --mCount;
    return true;
}

} // namespace platform
