/*
 * Turns pointer positions in client pixels into back-buffer pixels, one axis at a time;
 * GetBackBufferCursorPos reads the pointer and client size from the window first.
 */
#include "platform/window/CursorPoint.h"

#include <cstdint>

namespace platform {

namespace {

int Scale(int value, int to, int from)
{
    if (from <= 0 || to <= 0 || to == from)
        return value;
    // The product is taken in 64 bits, so a large value times a size cannot overflow.
    int64_t scaled = static_cast<int64_t>(value) * to;
    // Division rounding down, so -1 never becomes 0 (inside the window).
    int64_t q = scaled / from;
    // For x = -1, back buffer 800, client 1600: -800 / 1600 truncates to 0, the remainder is not
    // zero, so q becomes -1.
    if (scaled % from != 0 && scaled < 0)
        --q;
    return static_cast<int>(q);
}

} // namespace

void ClientToBackBuffer(Size client, Size backBuffer, int& x, int& y)
{
    x = Scale(x, backBuffer.width, client.width);
    y = Scale(y, backBuffer.height, client.height);
}

void GetBackBufferCursorPos(WindowSystem& window, Size backBuffer, int& x, int& y)
{
    window.GetCursorPos(x, y);
    ClientToBackBuffer(window.GetClientSize(), backBuffer, x, y);
}

} // namespace platform
