#pragma once
// The game's window, full screen at the game's size, and a device on it, as
// the programs that measure the driver beside the game open them.
#include "platform/render/RenderDevice.h"
#include "platform/window/WindowSystem.h"

#include <cstdio>
#include <memory>

namespace bench {

// Null, said on standard error, without a display with OpenGL.
inline std::unique_ptr<platform::RenderDevice> OpenFullScreenDevice(const char* program)
{
    platform::WindowSystem& window = platform::GetWindowSystem();
    if (!window.CreateMainWindow("Orvanthe", 800, 600, true, nullptr) || !window.HasGLContext()) {
        std::fprintf(stderr, "%s needs a display with OpenGL (try xvfb-run)\n", program);
        return nullptr;
    }
    platform::PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    parameters.windowed = false;
    parameters.swapEffect = platform::SwapEffect::Flip;
    auto device = platform::GetRenderDriver().CreateDevice(window, parameters, platform::VertexProcessing::Hardware);
    if (!device)
        std::fprintf(stderr, "%s: no OpenGL device\n", program);
    return device;
}

} // namespace bench
