/*
 * Scripted window system for tests. Push appends clock-stamped messages to mScript, and TakeIn
 * marks everything scripted so far as taken in, giving each an earliest time. PeekMessage returns
 * only taken-in messages, front first, and yields a posted Quit once none remain. DispatchMessage
 * feeds MessageInput and then the procedure; style switches move the client area while the pointer
 * keeps its screen place.
 */
#include "platform/window/fake/FakeWindowSystem.h"

#include "platform/clock/Clock.h"

#include <algorithm>

namespace platform {

bool FakeWindowSystem::CreateMainWindow(const std::string& title, int width, int height, bool fullScreen,
                                        WindowProc proc)
{
    if (mFailCreation || mCreated)
        return false;
    // MoveTo shifts the pointer by the window's move, so it is saved and restored: a new window
    // keeps the test's client coordinates.
    const int cursorX = mCursorX, cursorY = mCursorY;
    mTitle = title;
    MoveTo(fullScreen ? mDesktop : Size{width, height}, fullScreen);
    // A new window: the pointer is where the test puts it.
    mCursorX = cursorX;
    mCursorY = cursorY;
    mProc = std::move(proc);
    mCreated = true;
    mDestroyed = false;
    return true;
}

void FakeWindowSystem::Send(const Message& message)
{
    if (mProc)
        mProc(message);
}

void FakeWindowSystem::ShowMainWindow()
{
    mShown = true;
    Send({MessageType::Activate, 1});
}

void FakeWindowSystem::MoveTo(Size client, bool fullScreen)
{
    const int left = fullScreen ? 0 : (mDesktop.width - client.width) / 2;
    const int top = fullScreen ? 0 : (mDesktop.height - client.height) / 2;
    // The pointer keeps its screen place. A windowed 800x600 on a 1024x768 desktop sits at left
    // 112; going full screen to left 0 adds 112 to the client x.
    mCursorX += mLeft - left;
    mCursorY += mTop - top;
    mLeft = left;
    mTop = top;
    mClient = client;
    mFullScreen = fullScreen;
}

void FakeWindowSystem::EndSwitch()
{
    ++mStyleSwitches;
    if (mWhileSwitching)
        mWhileSwitching();
}

void FakeWindowSystem::SetWindowedStyle(int width, int height)
{
    MoveTo({width, height}, false);
    EndSwitch();
}

bool FakeWindowSystem::SetFullScreenStyle()
{
    MoveTo(mDesktop, true);
    EndSwitch();
    return true;
}

void FakeWindowSystem::DestroyMainWindow()
{
    if (!mCreated || mDestroyed)
        return;
    mDestroyed = true;
    Send({MessageType::Destroy, 0});
}

void FakeWindowSystem::ReleaseMainWindow()
{
    mProc = nullptr;
    mCreated = false;
}

void FakeWindowSystem::Push(MessageType type, int param)
{
    Message message{type, param, GetClock().Counter()};
    if (type == MessageType::ButtonDown || type == MessageType::ButtonUp) {
        message.hasPoint = true;
        message.x = mCursorX;
        message.y = mCursorY;
    }
    mScript.push_back(message);
}

void FakeWindowSystem::RefreshCursor()
{
    bool inside = mCursorX >= 0 && mCursorY >= 0 && mCursorX < mClient.width && mCursorY < mClient.height;
    // It goes to the front and counts as taken in, so the next peek returns it before anything
    // else waiting.
    mScript.push_front(Message{MessageType::SetCursor, inside ? 1 : 0});
    ++mTakenIn;
}

void FakeWindowSystem::TakeIn()
{
    const int64_t start = GetClock().Counter();
    // The earliest is the previous take-in's start or the message's own stamp, whichever is
    // earlier.
    for (size_t i = mTakenIn; i < mScript.size(); ++i)
        if (mScript[i].time != kUnstamped)
            mScript[i].earliest = std::min(mLastTakeIn, mScript[i].time);
    mTakenIn = mScript.size();
    // The clock was read before the loop, so the next take-in dates its messages from when this
    // one began.
    mLastTakeIn = start;
}

bool FakeWindowSystem::PeekMessage(Message& out)
{
    // With nothing taken in, a peek takes in by itself, as the SDL window does.
    if (mTakenIn == 0)
        TakeIn();
    while (mTakenIn > 0) {
        out = mScript.front();
        mScript.pop_front();
        --mTakenIn;
        // A scripted Destroy is never returned: DestroyMainWindow sends it to the procedure and
        // the loop goes on.
        if (out.type != MessageType::Destroy)
            return true;
        DestroyMainWindow();
    }
    // Quit comes only when no taken-in message waits, and only once per post.
    if (mQuitPosted) {
        mQuitPosted = false;
        out = {MessageType::Quit, 0};
        return true;
    }
    return false;
}

void FakeWindowSystem::TakeInInput()
{
    if (mWhilePresenting)
        mWhilePresenting();
    TakeIn();
}

void FakeWindowSystem::DispatchMessage(const Message& message)
{
    mDispatched.push_back(message.type);
    mInput.Apply(message);
    // Input state still follows every message, but the procedure gets none after destruction and
    // never a Quit.
    if (message.type != MessageType::Quit && !mDestroyed)
        Send(message);
}

bool FakeWindowSystem::ReadMouse(MouseState& out)
{
    if (mFailMouseRead)
        return false;
    mInput.ReadMouse(out);
    return true;
}

} // namespace platform
