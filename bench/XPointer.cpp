#include "XPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstring>

namespace bench {

namespace {

int Ignore(Display*, XErrorEvent*) { return 0; }

// The window of that caption anywhere below root; 0 when there is none.
Window Find(Display* display, Window root, const char* name)
{
    Window rootOut = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* caption = nullptr;
        if (XFetchName(display, children[i], &caption) && caption) {
            if (std::strcmp(caption, name) == 0)
                found = children[i];
            XFree(caption);
        }
        if (!found)
            found = Find(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

XPointer::XPointer() : mDisplay(XOpenDisplay(nullptr))
{
    if (mDisplay)
        XSetErrorHandler(&Ignore);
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
    if (!display || !(window = Find(display, DefaultRootWindow(display), "Orvanthe")) ||
        !XGetWindowAttributes(display, window, &a) || a.width <= 0 || a.height <= 0)
        return false;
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
    XSync(display, False);
    return true;
}

} // namespace bench
