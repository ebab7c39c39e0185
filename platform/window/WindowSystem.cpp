/*
 * Picks the window system: the installed one when set, otherwise a function-local SDL instance
 * made on first use.
 */
#include "platform/window/WindowSystem.h"

#include "platform/window/sdl/SdlWindowSystem.h"

#include <memory>

namespace platform {

namespace {
WindowSystem* gInstalled = nullptr;
}

WindowSystem& GetWindowSystem()
{
    if (gInstalled)
        return *gInstalled;
    static SdlWindowSystem sdl;
    return sdl;
}

void SetWindowSystem(WindowSystem* system) { gInstalled = system; }

} // namespace platform
