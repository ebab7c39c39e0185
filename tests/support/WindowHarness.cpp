/*
 * Drives one real 800 x 600 window and a render system for pixel tests. The constructor makes the
 * main window only if none exists yet. Frame clears and draws a scene without presenting it, and
 * Pixel and Screen read the back buffer. ApplyMode runs after the render system is made
 * (constructor) or reset (SwitchMode). It restyles the window, waits for the drawable size and
 * presents one empty frame.
 */
#include "support/WindowHarness.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <chrono>
#include <cstdlib>
#include <thread>

WindowHarness::WindowHarness(bool windowed)
{
    // One window serves every test of the process: connecting to the display
    // again and again makes the virtual display refuse now and then.
    if (!window.HasMainWindow()) {
        window.CreateMainWindow("Pixels", 800, 600, false, nullptr);
        window.ShowMainWindow();
    }
    render = std::make_unique<RenderSystem>(&window, 800, 600, windowed);
    ApplyMode(windowed);
}

WindowHarness::~WindowHarness() { render.reset(); }

void WindowHarness::WaitForSize(int width, int height)
{
    // At most 200 rounds 10 ms apart, about 2 s; on timeout it returns without a sign, so a later
    // pixel check is what fails.
    for (int i = 0; i < 200; ++i) {
        platform::Message message;
        while (window.PeekMessage(message))
            window.DispatchMessage(message);
        platform::Size drawable = window.GetDrawableSize();
        if (drawable.width == width && drawable.height == height)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void WindowHarness::Frame(const std::function<void()>& draw)
{
    render->BeginFrame();
    render->BeginScene(true, nullptr);
    draw();
    render->EndScene();
}

void WindowHarness::Frame(std::initializer_list<RenderData*> quads)
{
    Frame([&] {
        for (RenderData* quad : quads)
            render->DrawRenderData(quad);
    });
}

uint32_t WindowHarness::Pixel(int x, int y)
{
    uint32_t argb = 0;
    // A failed read gives 0xFF000000, which no successful result can equal because the mask below
    // clears the top byte.
    if (!render->GetDevice() || !render->GetDevice()->ReadBackBuffer(x, y, 1, 1, &argb))
        return 0xFF000000u;
    return argb & 0xFFFFFFu;
}

std::vector<uint32_t> WindowHarness::Screen()
{
    std::vector<uint32_t> pixels(800 * 600);
    if (!render->GetDevice() || !render->GetDevice()->ReadBackBuffer(0, 0, 800, 600, pixels.data()))
        return {};
    // Forced opaque, since the PNG written by WriteShotIfAsked carries alpha.
    for (uint32_t& p : pixels)
        p |= 0xFF000000u;
    return pixels;
}

void WindowHarness::WriteShotIfAsked(const char* variable)
{
    const char* name = std::getenv(variable);
    std::vector<uint32_t> pixels = name ? Screen() : std::vector<uint32_t>();
    if (!pixels.empty())
        WriteTestFile(name, EncodePng(800, 600, pixels));
}

void WindowHarness::SwitchMode(bool windowed)
{
    render->Reset(windowed);
    ApplyMode(windowed);
}

void WindowHarness::ApplyMode(bool windowed)
{
    if (windowed)
        window.SetWindowedStyle(800, 600);
    else
        window.SetFullScreenStyle();
    const platform::Size desktop = window.GetDesktopSize();
    // Full screen is expected to reach the desktop's size.
    WaitForSize(windowed ? 800 : desktop.width, windowed ? 600 : desktop.height);
    // The GL buffers take the window's new size at the next swap.
    Frame([] {});
    render->Present();
}
