/*
 * Plays a window system from a prepared queue of messages. Creating the window records its title,
 * size and window procedure. PeekMessage takes messages from the script, and DispatchMessage
 * records each one, feeds it to the input state and forwards it to the procedure.
 */
#include "platform/ScriptedWindowSystem.h"

namespace platform {

bool ScriptedWindowSystem::CreateMainWindow(const std::string& title, int width, int height, WindowProc proc)
{
    // One window at a time: a second create fails until ReleaseMainWindow clears mCreated.
    if (mFailCreation || mCreated)
        return false;
    mTitle = title;
    mClient = {width, height};
    mProc = std::move(proc);
    mCreated = true;
    // Reset so that a re-created window receives dispatched messages again.
    mDestroyed = false;
    return true;
}

void ScriptedWindowSystem::Send(const Message& message)
{
    if (mProc)
        mProc(message);
}

void ScriptedWindowSystem::ShowMainWindow()
{
    mShown = true;
    Send({MessageType::Activate, 1});
}

void ScriptedWindowSystem::SetWindowedStyle(int width, int height)
{
    mFullScreen = false;
    mClient = {width, height};
    ++mStyleSwitches;
}

bool ScriptedWindowSystem::SetFullScreenStyle()
{
    mFullScreen = true;
    mClient = mDesktop;
    ++mStyleSwitches;
    return true;
}

void ScriptedWindowSystem::DestroyMainWindow()
{
    // Destroy is sent at most once per created window.
    if (!mCreated || mDestroyed)
        return;
    mDestroyed = true;
    Send({MessageType::Destroy, 0});
}

void ScriptedWindowSystem::ReleaseMainWindow()
{
    mProc = nullptr;
    mCreated = false;
}

void ScriptedWindowSystem::RefreshCursor()
{
    bool inside = mCursorX >= 0 && mCursorY >= 0 && mCursorX < mClient.width && mCursorY < mClient.height;
    // Pushed to the front, so the next PeekMessage returns it before anything scripted. With an
    // 800-wide client, x = 799 counts as inside and x = 800 does not.
    mScript.push_front(Message{MessageType::SetCursor, inside ? 1 : 0});
}

bool ScriptedWindowSystem::PeekMessage(Message& out)
{
    while (!mScript.empty()) {
        out = mScript.front();
        mScript.pop_front();
        // A scripted Destroy is never handed out. It destroys the window, and peeking goes on with
        // the next message.
        if (out.type != MessageType::Destroy)
            return true;
        DestroyMainWindow();
    }
    // Quit is returned only after the script is empty.
    if (mQuitPosted) {
        mQuitPosted = false;
        out = {MessageType::Quit, 0};
        return true;
    }
    return false;
}

void ScriptedWindowSystem::DispatchMessage(const Message& message)
{
    mDispatched.push_back(message.type);
    mInput.Apply(message);
    // The input state sees every message, but Quit and anything after the window's destruction
    // never reach the procedure.
    if (message.type != MessageType::Quit && !mDestroyed)
        Send(message);
}

bool ScriptedWindowSystem::ReadMouse(MouseState& out)
{
    if (mFailMouseRead)
        return false;
    mInput.ReadMouse(out);
    return true;
}

} // namespace platform
