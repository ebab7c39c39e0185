#include "platform/window/sdl/SdlWindowSystem.h"

#include "platform/clock/Clock.h"
#include "platform/window/VideoDriverChoice.h"
#include "platform/window/VirtualKeys.h"

#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Set by SIGHUP (the terminal or session closed), taken by PeekMessage.
volatile std::sig_atomic_t gHangUp = 0;

extern "C" void OnHangUp(int) { gHangUp = 1; }

// SDL turns SIGINT and SIGTERM into its quit event; a hang-up ends the game
// the same way, so progress is saved. A hang-up that the starter chose to
// ignore (nohup) stays ignored.
void CatchHangUp()
{
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction action {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

bool EnsureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // The engine draws its own cursor and keeps the display mode; a minimised
    // window on focus loss would hide the picture behind a message box.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n(%s)\n", NoDisplayMessage(std::getenv("DISPLAY")).c_str(), SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!IsVideoDriverAccepted(driver ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage(std::getenv("DISPLAY")).c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    CatchHangUp();
    return true;
}

int ButtonKey(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return kVkLButton;
    case SDL_BUTTON_RIGHT:
        return kVkRButton;
    case SDL_BUTTON_MIDDLE:
        return kVkMButton;
    default:
        return 0;
    }
}

// SDL stamps an event with its milliseconds when it takes the event in from
// the system. On the platform clock that is as long ago, and a millisecond
// more, so that whatever the rounding an event taken in by some moment reads
// as made before it.
int64_t ClockTimeOf(Uint32 ticks)
{
    Clock& clock = GetClock();
    const int64_t ago = static_cast<int64_t>(static_cast<Uint32>(SDL_GetTicks() - ticks)) + 1;
    return clock.Counter() - ago * clock.Frequency() / 1000;
}

} // namespace

SdlWindowSystem::~SdlWindowSystem() { ReleaseMainWindow(); }

bool SdlWindowSystem::CreateMainWindow(const std::string& title, int width, int height, bool fullScreen,
                                       WindowProc proc)
{
    if (mWindow || !EnsureVideo())
        return false;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // Full screen covers the first display's desktop from the start: a
    // window resized after its context exists would draw its first frame
    // into a surface of the old size.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_Rect bounds;
    if (fullScreen && SDL_GetDisplayBounds(0, &bounds) == 0) {
        x = bounds.x;
        y = bounds.y;
        width = bounds.w;
        height = bounds.h;
        flags |= SDL_WINDOW_BORDERLESS;
    }
    mWindow = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!mWindow) {
        std::fprintf(stderr, "Orvanthe: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext)
        std::fprintf(stderr, "Orvanthe: cannot create an OpenGL context: %s\n", SDL_GetError());
    mProc = std::move(proc);
    mDestroyed = false;
    mQuitPosted = false;
    return true;
}

void SdlWindowSystem::SendToProc(MessageType type, int param)
{
    if (mProc)
        mProc(Message{type, param});
}

void SdlWindowSystem::ShowMainWindow()
{
    if (!mWindow)
        return;
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
    KeepStillPointer();
    // Showing a window makes it the active one at once, before any message
    // is read; a focus event that follows changes nothing.
    SendToProc(MessageType::Activate, 1);
}

void SdlWindowSystem::SetWindowedStyle(int width, int height)
{
    if (!mWindow)
        return;
    SDL_SetWindowFullscreen(mWindow, 0);
    SDL_SetWindowBordered(mWindow, SDL_TRUE);
    SDL_SetWindowSize(mWindow, width, height);
    int display = SDL_GetWindowDisplayIndex(mWindow);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
    SDL_ShowWindow(mWindow);
    OnWindowChanged();
}

bool SdlWindowSystem::SetFullScreenStyle()
{
    if (!mWindow)
        return false;
    int display = SDL_GetWindowDisplayIndex(mWindow);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0)
        return false;
    // A borderless window over the whole desktop: the display mode stays as
    // the player has it, and the projection adds the side bars.
    SDL_SetWindowBordered(mWindow, SDL_FALSE);
    SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
    SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
    OnWindowChanged();
    return true;
}

void SdlWindowSystem::OnWindowChanged()
{
    // A window manager's late word on a change already made finds the
    // pointer still where it was kept then, or moved on since.
    if (mPointerFollowsWindow)
        KeepStillPointer();
    mPointerFollowsWindow = false;
    RefreshCursor();
}

void SdlWindowSystem::KeepStillPointer() { SDL_GetGlobalMouseState(&mStillX, &mStillY); }

void SdlWindowSystem::TakeInInput()
{
    // SDL stamps an event when it takes it in from the system, not when it
    // was made: a press made while a long frame ran waits in the system's
    // queue and would be stamped when the next message is peeked, maybe
    // long after the frame was shown.
    TakeIn();
}

void SdlWindowSystem::TakeIn()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    const int64_t start = GetClock().Counter();
    SDL_PumpEvents();
    // Whatever this take-in brings was made after the one before began, at
    // the earliest: had it been made before, that one could have brought it.
    Taken taken;
    taken.earliest = mLastTakeIn;
    while (SDL_PeepEvents(&taken.event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        mTaken.push_back(taken);
    mLastTakeIn = start;
}

void SdlWindowSystem::DestroyMainWindow()
{
    if (!mWindow || mDestroyed)
        return;
    mDestroyed = true;
    // The frame that asked for this still draws to the end, so the context
    // stays; the window only disappears.
    SDL_HideWindow(mWindow);
    SendToProc(MessageType::Destroy, 0);
}

void SdlWindowSystem::ReleaseMainWindow()
{
    if (mContext) {
        SDL_GL_DeleteContext(mContext);
        mContext = nullptr;
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    mProc = nullptr;
    mDestroyed = false;
    mTaken.clear();
    mTakenNext = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowSystem::SetIcon(const uint32_t* argbPixels, int width, int height)
{
    if (!mWindow || !argbPixels)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argbPixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(mWindow, surface);
    SDL_FreeSurface(surface);
}

bool SdlWindowSystem::Translate(const void* sdlEvent, Message& out)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_QUIT:
        // The close box, SIGINT and SIGTERM all take the destroy path, as
        // SIGHUP does (see PeekMessage).
        DestroyMainWindow();
        return false;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            DestroyMainWindow();
            return false;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out = {MessageType::Activate, 1};
            return !mDestroyed;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out = {MessageType::KillFocus, 0};
            return !mDestroyed;
        case SDL_WINDOWEVENT_EXPOSED:
            out = {MessageType::Paint, 0};
            return !mDestroyed;
        case SDL_WINDOWEVENT_ENTER:
            out = {MessageType::SetCursor, 1};
            return !mDestroyed;
        case SDL_WINDOWEVENT_LEAVE:
            out = {MessageType::SetCursor, 0};
            return !mDestroyed;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Also when a window manager answers a style switch late.
            OnWindowChanged();
            return false;
        default:
            return false;
        }
    case SDL_MOUSEMOTION:
        mPointerFollowsWindow = true;
        // A held button keeps sending moves after the pointer left the window.
        out = {MessageType::SetCursor, IsInClient(e.motion.x, e.motion.y) ? 1 : 0};
        return !mDestroyed;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
        if (vk == 0)
            return false;
        out = {e.type == SDL_KEYDOWN ? MessageType::KeyDown : MessageType::KeyUp, vk};
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int vk = ButtonKey(e.button.button);
        if (vk == 0)
            return false;
        out = {e.type == SDL_MOUSEBUTTONDOWN ? MessageType::ButtonDown : MessageType::ButtonUp, vk};
        // The event carries the point of the pointer's last move before it,
        // in the order the system told them; until the pointer moves after
        // the window changed under it, that point is stale, and the pointer
        // is where it was on the screen then, over the window as it is now.
        // Where the pointer is when the event is handed on may be past a
        // move made after the press.
        out.hasPoint = true;
        if (mPointerFollowsWindow) {
            out.x = e.button.x;
            out.y = e.button.y;
        } else {
            ScreenToClient(mStillX, mStillY, out.x, out.y);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches == 0)
            return false;
        out = {MessageType::MouseWheel, notches * 120};
        return true;
    }
    default:
        return false;
    }
}

bool SdlWindowSystem::PeekMessage(Message& out)
{
    if (gHangUp) {
        gHangUp = 0;
        DestroyMainWindow();
    }
    if (mCursorRefresh) {
        mCursorRefresh = false;
        int x = 0, y = 0;
        GetCursorPos(x, y);
        out = {MessageType::SetCursor, IsInClient(x, y) ? 1 : 0};
        return true;
    }
    if (mTakenNext == mTaken.size()) {
        mTaken.clear();
        mTakenNext = 0;
        TakeIn();
    }
    while (mTakenNext < mTaken.size()) {
        const Taken& taken = mTaken[mTakenNext++];
        if (Translate(&taken.event, out)) {
            out.time = ClockTimeOf(taken.event.common.timestamp);
            out.earliest = std::min(taken.earliest, out.time);
            return true;
        }
    }
    if (mQuitPosted) {
        mQuitPosted = false;
        out = {MessageType::Quit, 0};
        return true;
    }
    return false;
}

void SdlWindowSystem::DispatchMessage(const Message& message)
{
    mInput.Apply(message);
    if (message.type != MessageType::Quit && !mDestroyed)
        SendToProc(message.type, message.param);
}

bool SdlWindowSystem::ReadMouse(MouseState& out)
{
    mInput.ReadMouse(out);
    return mWindow != nullptr;
}

void SdlWindowSystem::GetCursorPos(int& x, int& y)
{
    // Over the window, and while a button pressed there is held (the window
    // then has the pointer to itself and X's global state stops following
    // it: a slider could not be dragged), the window's own state follows the
    // pointer, outside the window too; but not after the window moved or
    // changed size under it (a switch of window mode) until it moves: the
    // screen's state knows where it is meanwhile.
    if (mWindow && mPointerFollowsWindow && SDL_GetMouseFocus() == mWindow) {
        SDL_GetMouseState(&x, &y);
        return;
    }
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    ScreenToClient(gx, gy, x, y);
}

void SdlWindowSystem::ScreenToClient(int screenX, int screenY, int& x, int& y)
{
    int wx = 0, wy = 0;
    if (mWindow)
        SDL_GetWindowPosition(mWindow, &wx, &wy);
    x = screenX - wx;
    y = screenY - wy;
}

void SdlWindowSystem::GetScreenCursorPos(int& x, int& y) { SDL_GetGlobalMouseState(&x, &y); }

bool SdlWindowSystem::IsInClient(int x, int y)
{
    Size client = GetClientSize();
    return x >= 0 && y >= 0 && x < client.width && y < client.height;
}

void SdlWindowSystem::RefreshCursor()
{
    if (HasMainWindow())
        mCursorRefresh = true;
}

void SdlWindowSystem::SetCursorVisible(bool visible)
{
    if (mCursorShown == static_cast<int>(visible))
        return;
    mCursorShown = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

Size SdlWindowSystem::GetDesktopSize()
{
    SDL_DisplayMode mode;
    int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return {};
    return {mode.w, mode.h};
}

int SdlWindowSystem::GetRefreshRate()
{
    // The display mode is never changed, so the desktop's is the one shown.
    SDL_DisplayMode mode;
    int display = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

Size SdlWindowSystem::GetClientSize()
{
    Size size;
    if (mWindow)
        SDL_GetWindowSize(mWindow, &size.width, &size.height);
    return size;
}

Size SdlWindowSystem::GetDrawableSize()
{
    Size size;
    if (mWindow)
        SDL_GL_GetDrawableSize(mWindow, &size.width, &size.height);
    return size;
}

void SdlWindowSystem::SwapBuffers()
{
    if (mWindow && mContext)
        SDL_GL_SwapWindow(mWindow);
}

bool SdlWindowSystem::SetSwapInterval(int interval) { return mContext && SDL_GL_SetSwapInterval(interval) == 0; }

} // namespace platform
