#pragma once
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The colour every frame of the harness is cleared to, as 0xRRGGBB.
constexpr uint32_t kClearColour = 0x004D99;

// The channels of a pixel 0xRRGGBB.
inline int Red(uint32_t rgb) { return static_cast<int>(rgb >> 16 & 0xFF); }
inline int Green(uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
inline int Blue(uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// A real 800 x 600 window (SDL2, OpenGL) with a render system of its own,
// for pixel tests on a virtual display. The window stays for the next test.
// Frames are read back before they are shown.
struct WindowHarness {
    LogManager log{0};
    FileSysManager files;
    platform::WindowSystem& window = platform::GetWindowSystem();
    std::unique_ptr<RenderSystem> render;

    explicit WindowHarness(bool windowed);
    ~WindowHarness();

    // BeginFrame, a cleared scene with the draws, EndScene; not presented.
    void Frame(const std::function<void()>& draw);
    // A frame of these quads, in order.
    void Frame(std::initializer_list<RenderData*> quads);
    // The back buffer's pixel as 0xRRGGBB; 0xFF000000 when it cannot be read.
    uint32_t Pixel(int x, int y);
    // The whole back buffer as 0xFFRRGGBB, row after row; empty when it cannot be read.
    std::vector<uint32_t> Screen();
    // When the environment variable is set, writes the back buffer as a PNG
    // file of that name into the test's folder, to look at.
    void WriteShotIfAsked(const char* variable);
    // Switches the window mode as the application does, and waits until the
    // window has its new size.
    void SwitchMode(bool windowed);
    // Takes the window's messages until the drawable has the size or a while
    // has passed.
    void WaitForSize(int width, int height);

private:
    // The window's style for the mode, once it has taken effect.
    void ApplyMode(bool windowed);
};
