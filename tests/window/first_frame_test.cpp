#include "engine/Render/RenderSystem.h"
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "platform/window/WindowSystem.h"

#include "support/ChildRun.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One loading frame as it was drawn, read back before it was shown.
struct LoadingFrame {
    float progress = 0.0f;
    platform::Size size;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size.width + x] & 0xFFFFFFu; }
};

// The game as it starts, keeping every loading frame; it ends at the first
// frame after loading.
class LoadingProbe : public GameApplication {
public:
    std::vector<LoadingFrame> frames;

protected:
    void Render() override
    {
        GameApplication::Render();
        if (gScreenMode != kModeLoading)
            return;
        LoadingFrame frame;
        frame.progress = GetLoadProgress();
        frame.size = platform::GetWindowSystem().GetDrawableSize();
        frame.pixels.resize(size_t(frame.size.width) * frame.size.height);
        platform::RenderDevice* device = RenderSystem::GetSingleton()->GetDevice();
        EXPECT_TRUE(device && device->ReadBackBuffer(0, 0, frame.size.width, frame.size.height, frame.pixels.data()));
        frames.push_back(std::move(frame));
    }
    bool Update() override { return gScreenMode == kModeLoading && GameApplication::Update(); }
};

bool IsBlack(uint32_t rgb) { return (rgb & 0xF0F0F0u) == 0; }

// Runs in a process of its own on the display that the parent chose: the game
// from its built data, with no settings file (so full screen).
CHILD_TEST(FirstLoadingFrameOnThisDisplay, FillsTheScreen)
{
    ASSERT_EQ(chdir(ORV_BINARY_DIR), 0);
    LoadingProbe game;
    ASSERT_EQ(game.Run("Orvanthe", 800, 600, false, 0), 0);
    ASSERT_EQ(game.frames.size(), 4u);
    const platform::Size desktop = platform::GetWindowSystem().GetDesktopSize();
    const LoadingFrame& first = game.frames.front();
    const LoadingFrame& last = game.frames.back();
    EXPECT_FLOAT_EQ(first.progress, 0.1f);
    EXPECT_FLOAT_EQ(last.progress, 1.0f);
    ASSERT_EQ(first.size.width, desktop.width);
    ASSERT_EQ(first.size.height, desktop.height);
    ASSERT_EQ(last.size.width, desktop.width);
    ASSERT_EQ(last.size.height, desktop.height);

    // The picture keeps 4:3 at full height, between black bars on a wider screen.
    const int w = desktop.width, h = desktop.height;
    const int picture = w * 3 > h * 4 ? h * 4 / 3 : w;
    const int bar = (w - picture) / 2;
    for (int y = 0; y < h; y += 7) {
        if (bar > 1) {
            EXPECT_TRUE(IsBlack(first.At(0, y)) && IsBlack(first.At(bar - 2, y))) << "left bar, row " << y;
            EXPECT_TRUE(IsBlack(first.At(w - 1, y)) && IsBlack(first.At(w - bar + 1, y))) << "right bar, row " << y;
        }
    }
    // The loading picture reaches every corner of its place.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int x0 = bar + (quarter % 2) * picture / 2, y0 = (quarter / 2) * h / 2;
        int lit = 0;
        for (int y = y0; y < y0 + h / 2; y += 5)
            for (int x = x0; x < x0 + picture / 2; x += 5)
                lit += !IsBlack(first.At(x, y));
        EXPECT_GT(lit, 0) << "quarter " << quarter << " of the picture is black";
    }
    // The first frame is the last one but for the progress bar (virtual rows
    // 502 to 533): drawn at the same size and place.
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        const int virtualY = y * 600 / h;
        if (virtualY >= 498 && virtualY <= 537)
            continue;
        for (int x = 0; x < w; ++x)
            differing += first.At(x, y) != last.At(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels of the first loading frame that the last one has otherwise";
}

// The display that xvfb-run gave this process, without a screen number.
std::string DisplayName()
{
    const char* display = std::getenv("DISPLAY");
    std::string name = display ? display : "";
    const size_t colon = name.rfind(':');
    const size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The virtual display has a wide screen 0 (1280 x 720) and a 4:3 screen 1
// (1024 x 768); the game starts on each in a process of its own.
TEST(FirstLoadingFrame, FillsTheScreenInFullScreenOnAWideAndA4To3Desktop)
{
    // The display without a screen number again, whichever way the test ends.
    struct DisplayBack {
        ~DisplayBack() { setenv("DISPLAY", DisplayName().c_str(), 1); }
    } back;
    for (const char* screen : {".0", ".1"}) {
        SCOPED_TRACE(std::string("on screen ") + screen);
        setenv("DISPLAY", (DisplayName() + screen).c_str(), 1);
        EXPECT_CHILD_RUN_PASSES("FirstLoadingFrameOnThisDisplay.*");
    }
}

} // namespace
