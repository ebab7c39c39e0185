/*
 * Opens its own X connection, finds the game's window by name on each click, maps a point of the
 * 800 x 600 picture to that window's pixels and sends a fake move, press and release.
 */
#include "XPointer.h"
#include "window/XWindows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>

namespace bench {

XPointer::XPointer() : mDisplay(XOpenDisplay(nullptr))
{
    if (mDisplay)
        XSetErrorHandler(&IgnoreXError);
}

XPointer::~XPointer()
{
    if (mDisplay)
        XCloseDisplay(static_cast<Display*>(mDisplay));
}

bool XPointer::Click(float x, float y)
{
    auto* display = static_cast<Display*>(mDisplay);
    Window window = 0;
    XWindowAttributes a{};
    if (!display || !(window = FindWindow(display, DefaultRootWindow(display), "Orvanthe")) ||
        !XGetWindowAttributes(display, window, &a) || a.width <= 0 || a.height <= 0)
        return false;
    // The picture is never narrower than 4:3; a wider window widens it to virtualWidth with side
    // units of bar each side. E.g. 1920 x 1080: virtualWidth about 1066.7, side about 133.3, so
    // 400, 300 lands at 960, 540.
    const float aspect = std::max(float(a.width) / float(a.height), 800.0f / 600.0f);
    const float virtualWidth = 600.0f * aspect, side = (virtualWidth - 800.0f) / 2.0f;
    const int wx = static_cast<int>((x + side) * float(a.width) / virtualWidth);
    const int wy = static_cast<int>(y * float(a.height) / 600.0f);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), wx, wy, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    // The game latches a press and a release between two frames as a click.
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Flushes the fake events to the server before reporting success.
    XSync(display, False);
    return true;
}

} // namespace bench
