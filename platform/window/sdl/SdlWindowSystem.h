#pragma once
#include "platform/window/MessageInput.h"
#include "platform/window/WindowSystem.h"

#include <SDL_events.h>
#include <vector>

struct SDL_Window;

namespace platform {

// The window system on SDL2 with an OpenGL 2.1 context.
class SdlWindowSystem : public WindowSystem {
public:
    ~SdlWindowSystem() override;

    bool CreateMainWindow(const std::string& title, int width, int height, bool fullScreen, WindowProc proc) override;
    void ShowMainWindow() override;
    void SetWindowedStyle(int width, int height) override;
    bool SetFullScreenStyle() override;
    void DestroyMainWindow() override;
    void ReleaseMainWindow() override;
    bool HasMainWindow() const override { return mWindow != nullptr && !mDestroyed; }
    void SetIcon(const uint32_t* argbPixels, int width, int height) override;

    bool PeekMessage(Message& out) override;
    void TakeInInput() override;
    void DispatchMessage(const Message& message) override;
    void PostQuitMessage() override { mQuitPosted = true; }

    void SetCursorVisible(bool visible) override;
    void RefreshCursor() override;
    void GetKeyboardState(uint8_t keys[256]) override { mInput.ReadKeys(keys); }
    bool TakeKeyPress(KeyPress& out) override { return mInput.TakeKeyPress(out); }
    bool ReadMouse(MouseState& out) override;
    void GetCursorPos(int& x, int& y) override;
    void GetScreenCursorPos(int& x, int& y) override;

    Size GetDesktopSize() override;
    int GetRefreshRate() override;
    Size GetClientSize() override;
    Size GetDrawableSize() override;

    bool HasGLContext() const override { return mContext != nullptr; }
    void SwapBuffers() override;
    bool SetSwapInterval(int interval) override;

private:
    // Pumps SDL's queue and takes every event it holds into mTaken, each
    // with the start of the take-in before as the earliest moment it can
    // have been made.
    void TakeIn();
    bool Translate(const void* sdlEvent, Message& out);
    void SendToProc(MessageType type, int param);
    // The point, in client pixels, lies on the client area.
    bool IsInClient(int x, int y);
    // The window changed its place or size: the pointer is read from the
    // screen until it moves, and the cursor is asked for again.
    void OnWindowChanged();
    // Keeps where the pointer is on the screen, for as long as it stays there.
    void KeepStillPointer();
    // Screen pixels to the window's client pixels, as the window is now.
    void ScreenToClient(int screenX, int screenY, int& x, int& y);

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    WindowProc mProc;
    MessageInput mInput;
    bool mDestroyed = false;
    bool mQuitPosted = false;
    bool mCursorRefresh = false;
    int mCursorShown = -1;
    // SDL's own pointer place in the window is counted from where the window
    // was at the pointer's last move: after the window moved or changed size
    // under a still pointer it is stale until the pointer moves again.
    bool mPointerFollowsWindow = false;
    // Meanwhile, where the still pointer is on the screen.
    int mStillX = 0;
    int mStillY = 0;
    // What the take-ins brought and PeekMessage has not yet handed out, from
    // mTakenNext on.
    struct Taken {
        SDL_Event event;
        int64_t earliest;
    };
    std::vector<Taken> mTaken;
    size_t mTakenNext = 0;
    int64_t mLastTakeIn = 0;
};

} // namespace platform
