#pragma once
#include "platform/window/KeyPress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The messages that reach the window procedure, with the meaning the
// engine's frame gives them.
enum class MessageType {
    Quit,       // taken from the queue only when nothing else waits; ends the loop
    Destroy,    // the window is going away (sent, never queued)
    Activate,   // param: 1 the window became the active one, 0 it lost that
    KillFocus,  // the window lost the keyboard focus
    Paint,      // part of the window must be drawn again
    SetCursor,  // the pointer moved; param: 1 over the client area, 0 elsewhere
    KeyDown,    // param: virtual-key code
    KeyUp,      // param: virtual-key code
    ButtonDown, // param: virtual-key code of the button (1 left, 2 right, 4 middle)
    ButtonUp,   // param: as ButtonDown
    MouseWheel, // param: wheel movement, 120 per notch, positive away from the user
};

// A message that its window system gave no time.
constexpr int64_t kUnstamped = INT64_MIN;

struct Message {
    MessageType type = MessageType::Quit;
    int param = 0;
    // When the system took the input in, in counts of the platform clock
    // (platform/clock/Clock.h); an unstamped one counts as made when it is
    // dispatched.
    int64_t time = kUnstamped;
    // The earliest moment it can have been made: the take-in before the one
    // that brought it in. Unstamped: at `time`.
    int64_t earliest = kUnstamped;
    // For a button: where the pointer was when it went down or up, in client
    // pixels.
    bool hasPoint = false;
    int x = 0;
    int y = 0;
};

// What the window procedure answers for a set-cursor message is carried out
// through SetCursorVisible; the procedure itself returns nothing.
using WindowProc = std::function<void(const Message&)>;

struct Size {
    int width = 0;
    int height = 0;
};

// The mouse as the engine samples it once per frame: wheel movement since the
// previous read, and the buttons (left, right, middle, fourth), each 0x80 when
// down, with the earliest moment each last went down can have been made, in
// counts of the platform clock. A read takes at most one change of a button,
// the oldest waiting, and says where the pointer was when it was made: the
// presses and releases made between two reads come one a read, in their
// order, each at its own point.
struct MouseState {
    int32_t wheel = 0;
    uint8_t buttons[4] = {};
    int64_t pressedAt[4] = {};
    // A button went down or up in this read; with the point where it did, in
    // client pixels, when the system told it.
    bool changed = false;
    bool hasPoint = false;
    int x = 0;
    int y = 0;
};

// The window and its message queue. There is one main window; its OpenGL
// context is made with it and lives until ReleaseMainWindow.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Creates the window hidden, in its final style, so that its drawing
    // surface has its final size from the first frame on: windowed, with a
    // caption and a client area of width x height centred on the screen;
    // full screen, as SetFullScreenStyle makes it. False when there is no window.
    virtual bool CreateMainWindow(const std::string& title, int width, int height, bool fullScreen,
                                  WindowProc proc) = 0;
    // Shows the window and makes it the active one: the procedure receives
    // Activate(1) before this returns.
    virtual void ShowMainWindow() = 0;
    // A switch of style returns once the window has its new one.
    // Caption and border, client width x height, centred on the screen.
    virtual void SetWindowedStyle(int width, int height) = 0;
    // No caption or border, covering the whole desktop; the display mode is
    // never changed.
    virtual bool SetFullScreenStyle() = 0;
    // The procedure receives Destroy before this returns and the window
    // disappears; its context stays usable until ReleaseMainWindow.
    virtual void DestroyMainWindow() = 0;
    // Frees the window and its context for good.
    virtual void ReleaseMainWindow() = 0;
    virtual bool HasMainWindow() const = 0;

    virtual void SetIcon(const uint32_t* argbPixels, int width, int height) = 0;

    // Takes the next waiting message off the queue; false when none waits.
    virtual bool PeekMessage(Message& out) = 0;
    // Called right after a frame was presented: what the system holds for
    // the window is taken in now and stamped, so that all the input made
    // before the player could see that frame reads as made before the
    // platform clock's time when this returns, however long the frame took
    // and whenever the messages are peeked.
    virtual void TakeInInput() = 0;
    // Keeps the keyboard state up to date, then calls the window procedure.
    virtual void DispatchMessage(const Message& message) = 0;
    // Queues the quit message behind everything else that waits.
    virtual void PostQuitMessage() = 0;

    // The system arrow cursor over the window, or none.
    virtual void SetCursorVisible(bool visible) = 0;
    // Asks the window again which cursor it wants, without a mouse move: a
    // set-cursor message for where the pointer is now joins the queue.
    virtual void RefreshCursor() = 0;

    // 256 entries indexed by virtual-key code (bit 7 down, bit 0 toggled),
    // following the messages dispatched so far.
    virtual void GetKeyboardState(uint8_t keys[256]) = 0;
    // The oldest key press dispatched and not yet taken, with the modifiers
    // of its moment; false when none waits. A key held down is one press.
    virtual bool TakeKeyPress(KeyPress& out) = 0;
    // False when the mouse could not be read this time (no buttons, no wheel).
    virtual bool ReadMouse(MouseState& out) = 0;
    // The pointer in client pixels; outside the window it is negative or
    // beyond the client size.
    virtual void GetCursorPos(int& x, int& y) = 0;
    // The pointer on the desktop, in screen pixels: unlike the client pixels
    // these stay as they are while the window changes its place or size
    // under a still pointer.
    virtual void GetScreenCursorPos(int& x, int& y) = 0;

    virtual Size GetDesktopSize() = 0;
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    virtual int GetRefreshRate() = 0;
    virtual Size GetClientSize() = 0;
    virtual Size GetDrawableSize() = 0;

    // The OpenGL context of the main window, made current on this thread.
    virtual bool HasGLContext() const = 0;
    virtual void SwapBuffers() = 0;
    // Frames the swap waits for: 0 none, 1 the next vertical retrace, -1 the
    // next one unless the frame is late already (adaptive). False when the
    // driver does not offer that interval.
    virtual bool SetSwapInterval(int interval) = 0;
};

// The window system in use: SDL2 unless a test installed another.
WindowSystem& GetWindowSystem();
// Installs a window system (not owned); null restores SDL2.
void SetWindowSystem(WindowSystem* system);

} // namespace platform
