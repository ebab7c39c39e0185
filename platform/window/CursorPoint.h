#pragma once
#include "platform/window/WindowSystem.h"

namespace platform {

// The pointer in back-buffer pixels. The back buffer keeps the application's
// size while the client area may be larger (full screen covers the desktop),
// so client pixels are scaled by back buffer / client size, rounding down:
// points left of or above the window stay negative, points past it stay
// beyond the back buffer.
void ClientToBackBuffer(Size client, Size backBuffer, int& x, int& y);
void GetBackBufferCursorPos(WindowSystem& window, Size backBuffer, int& x, int& y);

} // namespace platform
