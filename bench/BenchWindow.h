#pragma once
#include "platform/window/WindowSystem.h"

#include <cstdio>

// Opens the 800 x 600 window with OpenGL that the drawing benchmarks draw
// into; false, with a word on standard error, when there is no display.
inline bool OpenBenchWindow(platform::WindowSystem& window, const char* program)
{
    if (!window.CreateMainWindow("Orvanthe benchmark", 800, 600, false, nullptr) || !window.HasGLContext()) {
        std::fprintf(stderr, "%s needs a display with OpenGL (try xvfb-run)\n", program);
        return false;
    }
    window.ShowMainWindow();
    return true;
}
