#include "engine/App/Application.h"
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
