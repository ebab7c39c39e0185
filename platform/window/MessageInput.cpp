/*
 * Turns dispatched window messages into a keyboard table, per-key latches, a queue of typed
 * presses, and a mouse whose button changes are queued and handed out one per read. Apply routes
 * each message: keys go through KeyDown and KeyUp, which also keep the generic Shift, Ctrl and Alt
 * entries. Buttons go through the same table and then PushChange, wheel movement is summed, and
 * focus loss runs ReleaseAll. ReadKeys and ReadMouse consume what they report: the latches, the
 * summed wheel and the oldest waiting change.
 */
#include "platform/window/MessageInput.h"

#include "platform/clock/Clock.h"
#include "platform/window/VirtualKeys.h"

#include <cstring>

namespace platform {

namespace {

// The generic Shift, Ctrl and Alt entries follow either of their sided keys.
int GenericOf(int vk)
{
    switch (vk) {
    case kVkLShift:
    case kVkRShift:
        return kVkShift;
    case kVkLControl:
    case kVkRControl:
        return kVkControl;
    case kVkLMenu:
    case kVkRMenu:
        return kVkMenu;
    default:
        return 0;
    }
}

// The fourth slot gets no code here; any code but these three gives -1 and queues no change.
int ButtonSlot(int vk) { return vk == kVkLButton ? 0 : vk == kVkRButton ? 1 : vk == kVkMButton ? 2 : -1; }

// An unstamped message counts as made now, at dispatch.
int64_t MadeAt(const Message& message) { return message.time != kUnstamped ? message.time : GetClock().Counter(); }

int64_t EarliestMadeAt(const Message& message)
{
    // Without an earliest stamp the made-at time stands in, so both fall back to the clock for an
    // unstamped message.
    return message.earliest != kUnstamped ? message.earliest : MadeAt(message);
}

} // namespace

void MessageInput::Apply(const Message& message)
{
    switch (message.type) {
    case MessageType::KeyDown:
        // A key held down repeats its down message; only the first one is
        // a press that types.
        if (message.param > 0 && message.param < 256 && !(mKeys[message.param] & kKeyDownBit) &&
            !IsModifierKey(message.param))
            mPresses.Push({message.param, ModifiersOf(mKeys), MadeAt(message)});
        // This runs after the press test because it sets the down bit that tells a repeat from a
        // first press.
        KeyDown(message.param);
        break;
    case MessageType::KeyUp:
        KeyUp(message.param);
        break;
    case MessageType::ButtonDown:
    case MessageType::ButtonUp: {
        bool down = message.type == MessageType::ButtonDown;
        down ? KeyDown(message.param) : KeyUp(message.param);
        int slot = ButtonSlot(message.param);
        // Only a real change of state is queued: a second ButtonDown for a button already down
        // leaves the slot and the queue alone.
        if (slot >= 0 && (mButtons[slot] != 0) != down) {
            const int64_t madeAt = EarliestMadeAt(message);
            mButtons[slot] = down ? 0x80 : 0;
            if (down)
                mLastPressedAt[slot] = madeAt;
            PushChange({slot, down, message.hasPoint, message.x, message.y, madeAt});
        }
        break;
    }
    case MessageType::MouseWheel:
        mWheel += message.param;
        break;
    case MessageType::KillFocus:
        ReleaseAll();
        break;
    default:
        break;
    }
}

void MessageInput::PushChange(const ButtonChange& change)
{
    // On overflow the queue is dropped and mChangesLost set; later changes are ignored too until
    // ReadMouse catches up from mButtons.
    if (mChangeCount == kWaitingChanges) {
        mChangeCount = 0;
        mChangesLost = true;
    }
    if (mChangesLost)
        return;
    mChanges[(mFirstChange + mChangeCount++) % kWaitingChanges] = change;
}

void MessageInput::SetDown(int vk, bool down)
{
    if (vk <= 0 || vk >= 256)
        return;
    if (down) {
        mKeys[vk] |= kKeyDownBit;
        mKeyLatched[vk] = true;
    } else
        mKeys[vk] &= static_cast<uint8_t>(~kKeyDownBit);
}

void MessageInput::KeyDown(int vk)
{
    // Codes 0 and 256 up are ignored, here and in SetDown.
    if (vk <= 0 || vk >= 256)
        return;
    // A toggle key flips its low bit on each press, as Caps Lock does.
    if (!(mKeys[vk] & kKeyDownBit) && (vk == kVkCapital || vk == kVkNumLock || vk == kVkScroll))
        mKeys[vk] ^= kKeyToggledBit;
    SetDown(vk, true);
    // A sided key also sets its generic entry, for example left Shift (0xA0) sets Shift (0x10).
    if (int generic = GenericOf(vk))
        SetDown(generic, true);
}

void MessageInput::KeyUp(int vk)
{
    SetDown(vk, false);
    if (int generic = GenericOf(vk)) {
        // The right key's code is the left one's plus one. The generic entry stays down while
        // either side is: releasing left Shift with right Shift held keeps Shift down.
        int left = generic == kVkShift ? kVkLShift : generic == kVkControl ? kVkLControl : kVkLMenu;
        SetDown(generic, ((mKeys[left] | mKeys[left + 1]) & kKeyDownBit) != 0);
    }
}

void MessageInput::ReleaseAll()
{
    // Only the down bits are cleared; the Caps Lock, Num Lock and Scroll Lock toggles survive
    // losing focus.
    for (auto& key : mKeys)
        key &= static_cast<uint8_t>(~kKeyDownBit);
    std::memset(mButtons, 0, sizeof mButtons);
    std::memset(mReadButtons, 0, sizeof mReadButtons);
    // Focus went elsewhere: a click it interrupted is not handed to the game,
    // nor what was typed and not yet taken.
    std::memset(mKeyLatched, 0, sizeof mKeyLatched);
    mChangeCount = 0;
    mChangesLost = false;
    mPresses.Clear();
}

void MessageInput::ReadKeys(uint8_t out[256])
{
    // A latched key reads as down even if it went up again: a tap between two reads gives 0x80
    // once, then its real state.
    for (int vk = 0; vk < 256; ++vk)
        out[vk] = mKeyLatched[vk] ? static_cast<uint8_t>(mKeys[vk] | kKeyDownBit) : mKeys[vk];
    std::memset(mKeyLatched, 0, sizeof mKeyLatched);
}

void MessageInput::ReadMouse(MouseState& out)
{
    out.wheel = mWheel;
    mWheel = 0;
    out.changed = false;
    out.hasPoint = false;
    // After an overflow the read jumps to the buttons as they are now, with changed and hasPoint
    // left false.
    if (mChangesLost) {
        mChangesLost = false;
        std::memcpy(mReadButtons, mButtons, sizeof mButtons);
        std::memcpy(mPressedAt, mLastPressedAt, sizeof mLastPressedAt);
    } else if (mChangeCount > 0) {
        // One change per read, oldest first: a press and release within a frame come out over two
        // reads.
        const ButtonChange& change = mChanges[mFirstChange];
        mFirstChange = (mFirstChange + 1) % kWaitingChanges;
        --mChangeCount;
        mReadButtons[change.slot] = change.down ? 0x80 : 0;
        if (change.down)
            mPressedAt[change.slot] = change.madeAt;
        out.changed = true;
        out.hasPoint = change.hasPoint;
        out.x = change.x;
        out.y = change.y;
    }
    std::memcpy(out.buttons, mReadButtons, sizeof mReadButtons);
    std::memcpy(out.pressedAt, mPressedAt, sizeof mPressedAt);
}

} // namespace platform
