/*
 * Drives the X server's test keyboard through a display connection opened in the constructor and
 * closed in the destructor. Focus finds the window with the given caption and gives it both the
 * pointer and the input focus, and Type sends one key press and release. The connection is held as
 * void* so the header needs no Xlib, and each call does nothing when no display was opened.
 */
#include "XKeyboard.h"

#include "XWindows.h"

#include <X11/extensions/XTest.h>
#include <string>

namespace {

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

} // namespace

XKeyboard::XKeyboard()
{
    mDisplay = XOpenDisplay(nullptr);
    if (mDisplay)
        XSetErrorHandler(&IgnoreXError);
}

XKeyboard::~XKeyboard()
{
    if (mDisplay)
        XCloseDisplay(AsDisplay(mDisplay));
}

bool XKeyboard::Focus(const char* title)
{
    Display* display = AsDisplay(mDisplay);
    if (!display)
        return false;
    const Window window = FindWindow(display, DefaultRootWindow(display), title);
    if (!window)
        return false;
    XWarpPointer(display, 0, window, 0, 0, 0, 0, 5, 5);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // XSync waits until the server has handled the warp and the focus change before returning.
    XSync(display, False);
    return true;
}

void XKeyboard::Type(char letter)
{
    Display* display = AsDisplay(mDisplay);
    if (!display)
        return;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(std::string(1, letter).c_str()));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}
