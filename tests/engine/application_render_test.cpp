#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "engine/Render/RenderSystem.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An application that marks its Render hook in the device's record and can
// switch the window mode from its Update hook.
class DrawingApp : public Application {
public:
    platform::FakeRenderDriver* driver = nullptr;
    int frames = 0;
    int lastFrame = 2;
    std::vector<bool> switches; // the window mode asked for on frames 1, 2, ...

protected:
    void Render() override
    {
        if (driver && driver->mDevice)
            driver->mDevice->mCalls.push_back("Render hook");
    }
    bool Update() override
    {
        ++frames;
        if (frames <= static_cast<int>(switches.size()))
            ResetDevice(switches[frames - 1]);
        if (frames == lastFrame)
            DestroyWindow();
        return true;
    }
};

int IndexOf(const std::vector<std::string>& calls, const std::string& call, size_t from = 0)
{
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i] == call)
            return static_cast<int>(i);
    return -1;
}

TEST(ApplicationRender, TheRenderHookRunsBetweenBeginFrameAndPresent)
{
    ScriptedPlatform platform;
    DrawingApp app;
    app.driver = &platform.render;
    app.lastFrame = 1;
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    const auto& calls = platform.render.mDevice->mCalls;
    int states = IndexOf(calls, "SetCullMode None");
    int hook = IndexOf(calls, "Render hook");
    int present = IndexOf(calls, "Present");
    ASSERT_GE(states, 0);
    EXPECT_LT(states, hook);
    EXPECT_LT(hook, present);
    EXPECT_EQ(platform.render.mDevice->Count("Present"), 1);
}

TEST(ApplicationRender, SwitchingTheWindowModeResetsTheDeviceAndRestyles)
{
    ScriptedPlatform platform;
    platform.window.SetDesktopSize(1920, 1080);
    DrawingApp app;
    app.driver = &platform.render;
    app.switches = {false, true};
    app.lastFrame = 2;
    app.Run("Orvanthe", 800, 600, true, 0);
    platform::FakeRenderDevice& device = *platform.render.mDevice;
    EXPECT_EQ(device.Count("Reset fullscreen"), 1);
    EXPECT_EQ(device.Count("Reset windowed"), 2); // at start and on the way back
    EXPECT_FALSE(platform.window.mFullScreen);
    EXPECT_EQ(platform.window.mClient.width, 800);
    EXPECT_TRUE(app.IsWindowed());
}

// An application that switches the window mode in the Update hook of its
// frames after the first and notes where the pointer is, on the virtual
// screen, just before and after.
class SwitchingApp : public Application {
public:
    platform::FakeClock* clock = nullptr;
    std::vector<bool> switches;
    std::vector<Vector2> before, after; // each frame's pointer before and after its switch
    std::vector<int64_t> slept;         // each frame's sleeps up to its switch's end

protected:
    void Render() override
    {
        RenderSystem::GetSingleton()->BeginScene(true, nullptr);
        RenderSystem::GetSingleton()->EndScene();
    }
    bool Update() override
    {
        const size_t frame = before.size();
        const InputManager* input = InputManager::GetSingleton();
        before.push_back(input->GetMousePos());
        const int64_t sleptBefore = clock->Slept();
        if (frame > 0 && frame <= switches.size())
            ResetDevice(switches[frame - 1]);
        slept.push_back(clock->Slept() - sleptBefore);
        after.push_back(input->GetMousePos());
        if (frame >= switches.size())
            DestroyWindow();
        return true;
    }
};

// A still pointer over a window that changes its mode: what the frame of the
// switch reads after it, and every frame after, is where the pointer is in
// the new mode; a device that needs no settling (OpenGL) makes no pause.
TEST(ApplicationRender, AfterASwitchThePointerIsReadWhereItIsAndNothingWaits)
{
    ScriptedPlatform platform;
    platform.window.SetDesktopSize(1920, 1080);
    platform.render.mResetSettleMs = 0;
    SwitchingApp app;
    app.clock = &platform.clock;
    app.switches = {false, false, true, true};
    platform.window.SetCursor(100, 100); // (660, 340) on the desktop
    ASSERT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    ASSERT_EQ(app.after.size(), 5u);
    // Full screen: desktop (660, 340) is back-buffer (275, 188), virtual x
    // 275 x 4/3 - 133.3 = 233.3.
    const Vector2 windowed(100, 100), full(233.333f, 188);
    const Vector2 wanted[5][2] = {
        {windowed, windowed}, {windowed, full}, {full, full}, {full, windowed}, {windowed, windowed}};
    for (size_t frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_NEAR(app.before[frame].x, wanted[frame][0].x, 1e-2);
        EXPECT_NEAR(app.before[frame].y, wanted[frame][0].y, 1e-2);
        EXPECT_NEAR(app.after[frame].x, wanted[frame][1].x, 1e-2);
        EXPECT_NEAR(app.after[frame].y, wanted[frame][1].y, 1e-2);
        EXPECT_EQ(app.slept[frame], 0);
    }
}

TEST(ApplicationRender, FullScreenFromTheStartPillarBoxesTheDesktop)
{
    ScriptedPlatform platform;
    platform.window.SetDesktopSize(1920, 1080);
    DrawingApp app;
    app.driver = &platform.render;
    app.lastFrame = 1;
    app.Run("Orvanthe", 800, 600, false, 0);
    EXPECT_TRUE(platform.window.mFullScreen);
    EXPECT_FALSE(platform.render.mDevice->mParameters.windowed);
    EXPECT_NEAR(RenderSystem::GetSingleton()->GetAspect(), 16.0f / 9.0f, 1e-6);
}

} // namespace
