#include "platform/window/fake/FakeWindowSystem.h"

namespace platform {

bool FakeWindowSystem::CreateMainWindow(const std::string& title, int width, int height, bool fullScreen,
                                        WindowProc proc)
{
    if (mFailCreation || mCreated)
        return false;
    mTitle = title;
    mFullScreen = fullScreen;
    mClient = fullScreen ? mDesktop : Size{width, height};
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

void FakeWindowSystem::SetWindowedStyle(int width, int height)
{
    mFullScreen = false;
    mClient = {width, height};
    ++mStyleSwitches;
}

bool FakeWindowSystem::SetFullScreenStyle()
{
    mFullScreen = true;
    mClient = mDesktop;
    ++mStyleSwitches;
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

void FakeWindowSystem::RefreshCursor()
{
    bool inside = mCursorX >= 0 && mCursorY >= 0 && mCursorX < mClient.width && mCursorY < mClient.height;
    mScript.push_front(Message{MessageType::SetCursor, inside ? 1 : 0});
}

bool FakeWindowSystem::PeekMessage(Message& out)
{
    while (!mScript.empty()) {
        out = mScript.front();
        mScript.pop_front();
        if (out.type != MessageType::Destroy)
            return true;
        DestroyMainWindow();
    }
    if (mQuitPosted) {
        mQuitPosted = false;
        out = {MessageType::Quit, 0};
        return true;
    }
    return false;
}

void FakeWindowSystem::DispatchMessage(const Message& message)
{
    mDispatched.push_back(message.type);
    mInput.Apply(message);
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
