#pragma once
// The game window's pixels for a point of the 800 x 600 virtual screen and
// back, and the X server's test pointer moved and pressed like a person's.
// Include after gtest: Xlib defines None and Bool as macros.
#include "engine/Gui/GuiElement.h"
#include "platform/window/WindowSystem.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>

// The 4:3 picture fills the drawable's height between the side bars.
inline float PictureScale(platform::Size drawable)
{
    return std::min(drawable.width / 800.0f, drawable.height / 600.0f);
}

inline void VirtualToPixels(platform::Size drawable, float vx, float vy, int& x, int& y)
{
    const float scale = PictureScale(drawable);
    x = static_cast<int>((drawable.width - 800.0f * scale) / 2 + vx * scale);
    y = static_cast<int>(vy * scale);
}

inline void PixelsToVirtual(platform::Size drawable, int x, int y, float& vx, float& vy)
{
    const float scale = PictureScale(drawable);
    vx = (x + 0.5f - (drawable.width - 800.0f * scale) / 2) / scale;
    vy = (y + 0.5f) / scale;
}

// The pointer to the screen's pixel (x, y).
inline void MovePointerOnScreen(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

// The pointer to the window's pixel (x, y).
inline void MovePointer(Display* display, Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    MovePointerOnScreen(display, rootX, rootY);
}

// The pointer onto the point of the 800 x 600 virtual screen.
inline void MovePointerTo(Display* display, Window window, float vx, float vy)
{
    int x = 0, y = 0;
    VirtualToPixels(platform::GetWindowSystem().GetDrawableSize(), vx, vy, x, y);
    MovePointer(display, window, x, y);
}

// The pointer onto the middle of the element.
inline void MovePointerOnto(Display* display, Window window, const GuiElement& element)
{
    const Rect& hit = element.GetHitRect();
    const Vector2& at = element.GetPosition();
    MovePointerTo(display, window, at.x + (hit.x1 + hit.x2) / 2, at.y + (hit.y1 + hit.y2) / 2);
}

inline void PressButton(Display* display, bool down)
{
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XSync(display, False);
}

// Where the pointer is, in the window's pixels, as the X server has it now.
inline bool PointerInWindow(Display* display, Window window, int& x, int& y)
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned mask = 0;
    return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask);
}
