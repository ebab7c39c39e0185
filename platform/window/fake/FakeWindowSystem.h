#pragma once
#include "platform/window/MessageInput.h"
#include "platform/window/WindowSystem.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A window system without a display, for tests: messages come from a script
// that the test fills, and every request is recorded.
class FakeWindowSystem : public WindowSystem {
public:
    bool CreateMainWindow(const std::string& title, int width, int height, bool fullScreen, WindowProc proc) override;
    void ShowMainWindow() override;
    void SetWindowedStyle(int width, int height) override;
    bool SetFullScreenStyle() override;
    void DestroyMainWindow() override;
    void ReleaseMainWindow() override;
    bool HasMainWindow() const override { return mCreated && !mDestroyed; }
    void SetIcon(const uint32_t*, int width, int height) override { mIconSize = {width, height}; }

    // Takes in what was scripted first when nothing taken in waits.
    bool PeekMessage(Message& out) override;
    // Runs what the test set to happen while the frame was presented, then
    // takes in what was scripted.
    void TakeInInput() override;
    void DispatchMessage(const Message& message) override;
    void PostQuitMessage() override { mQuitPosted = true; }

    void SetCursorVisible(bool visible) override { mCursorVisible = visible; }
    void RefreshCursor() override;
    void GetKeyboardState(uint8_t keys[256]) override { mInput.ReadKeys(keys); }
    bool TakeKeyPress(KeyPress& out) override { return mInput.TakeKeyPress(out); }
    bool ReadMouse(MouseState& out) override;
    void GetCursorPos(int& x, int& y) override
    {
        x = mCursorX;
        y = mCursorY;
    }
    void GetScreenCursorPos(int& x, int& y) override
    {
        x = mCursorX + mLeft;
        y = mCursorY + mTop;
    }

    Size GetDesktopSize() override { return mDesktop; }
    int GetRefreshRate() override { return mRefreshRate; }
    Size GetClientSize() override { return mClient; }
    Size GetDrawableSize() override { return mClient; }

    bool HasGLContext() const override { return false; }
    void SwapBuffers() override { ++mSwaps; }
    bool SetSwapInterval(int interval) override
    {
        mSwapInterval = interval;
        return true;
    }

    // Script and settings. A scripted Destroy stands for the close box: when
    // it is taken the window is destroyed, as a real one would be. A message
    // is stamped with the platform clock's time when it is scripted: it
    // waits in the queue as the system's input would, and as the SDL window
    // does, the take-in that brings it (right after a present, or a peek
    // when nothing taken in waits) gives it the start of the take-in before
    // as the earliest moment it can have been made. A button goes down or
    // up where the pointer is when it is scripted.
    void Push(MessageType type, int param = 0);
    void FailCreation(bool fail) { mFailCreation = fail; }
    void SetDesktopSize(int width, int height) { mDesktop = {width, height}; }
    // The pointer in client pixels. It stays where it is on the screen when
    // the window changes its place (a switch of window mode), so its client
    // pixels change then.
    void SetCursor(int x, int y)
    {
        mCursorX = x;
        mCursorY = y;
    }
    void FailMouseRead(bool fail) { mFailMouseRead = fail; }
    // Runs at the end of each switch of style, before it returns: a real
    // switch takes its time (a display's mode change, a compositor), and
    // the test moves its clock and scripts the player's input there.
    void WhileSwitching(std::function<void()> work) { mWhileSwitching = std::move(work); }
    // Runs as each frame is presented, before the input made meanwhile is
    // taken in: a present takes its time too (the first one in a new mode,
    // a busy machine), and the test moves its clock and scripts the
    // player's input there.
    void WhilePresenting(std::function<void()> work) { mWhilePresenting = std::move(work); }
    void SetRefreshRate(int hz) { mRefreshRate = hz; }

    // What happened.
    std::string mTitle;
    Size mClient;
    Size mIconSize;
    bool mCreated = false;
    bool mShown = false;
    bool mDestroyed = false;
    bool mFullScreen = false;
    bool mCursorVisible = true;
    int mStyleSwitches = 0;
    int mSwaps = 0;
    int mSwapInterval = -1;
    std::vector<MessageType> mDispatched;

private:
    void Send(const Message& message);
    // The client area's new place on the desktop: windowed centred, full
    // screen at the corner.
    void MoveTo(Size client, bool fullScreen);
    void EndSwitch();
    // Takes in every scripted message not yet taken in.
    void TakeIn();

    WindowProc mProc;
    MessageInput mInput;
    std::deque<Message> mScript;
    // How many at the front of mScript were taken in, and when the last
    // take-in began.
    size_t mTakenIn = 0;
    int64_t mLastTakeIn = 0;
    Size mDesktop{1024, 768};
    bool mFailCreation = false;
    bool mQuitPosted = false;
    bool mFailMouseRead = false;
    int mCursorX = 0;
    int mCursorY = 0;
    int mLeft = 0;
    int mTop = 0;
    int mRefreshRate = 0;
    std::function<void()> mWhileSwitching;
    std::function<void()> mWhilePresenting;
};

} // namespace platform
