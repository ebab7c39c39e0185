#include "engine/Render/RenderSystem.h"
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "game/ScreenDispatch.h"
#include "game/scenes/Scene.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"
#include "support/StartUpMedia.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ScreenDispatch, ASwitchingHandlerHandsOverInTheSameFrame)
{
    // Logo (4) opens the main menu (3) and says so; the menu stays.
    int mode = 4;
    std::vector<int> ran;
    bool settled = RunScreenHandlers(
        [&] {
            ran.push_back(mode);
            if (mode == 4) {
                mode = 3;
                return false;
            }
            return true;
        },
        GameApplication::kMaxScreenSwitches);
    EXPECT_TRUE(settled);
    EXPECT_EQ(ran, (std::vector<int>{4, 3}));
}

TEST(ScreenDispatch, EndlessSwitchingStopsAtTheLimit)
{
    int passes = 0;
    EXPECT_FALSE(RunScreenHandlers([&] { return ++passes, false; }, 8));
    EXPECT_EQ(passes, 8);
}

// A screen that writes what it is asked into one shared log.
class LoggedScreen : public Screen {
public:
    LoggedScreen(char name, std::string& log) : mName(name), mLog(log) {}
    int switchTo = -1; // the mode its next Run switches to, handing over
    void Enter() override { mLog += std::string("+") + mName; }
    void Leave() override { mLog += std::string("-") + mName; }
    bool Run(float) override
    {
        mLog += mName;
        if (switchTo < 0)
            return true;
        gScreenMode = std::exchange(switchTo, -1);
        return false;
    }
    void Draw() override {}

private:
    char mName;
    std::string& mLog;
};

TEST(ScreenDispatch, EachSwitchLeavesTheOldScreenAndEntersTheNewOneBeforeItRuns)
{
    std::string log;
    LoggedScreen logo('L', log), menu('M', log), game('G', log);
    ScreenDispatch dispatch;
    dispatch.SetScreen(kModeLogo, &logo);
    dispatch.SetScreen(kModeMainMenu, &menu);
    dispatch.SetScreen(kModeGame, &game);

    gScreenMode = kModeLoading;
    EXPECT_EQ(dispatch.Follow(), nullptr); // the loading screen is the application's own
    gScreenMode = kModeLogo;
    logo.switchTo = kModeMainMenu;
    EXPECT_TRUE(dispatch.Run(0.1f, 8));
    EXPECT_EQ(log, "+LL-L+MM");
    // A mode set outside any screen's Run (a handler that switched and said
    // it stays) is followed before the next draw.
    log.clear();
    gScreenMode = kModeGame;
    EXPECT_EQ(dispatch.Follow(), &game);
    EXPECT_EQ(dispatch.Follow(), &game);
    EXPECT_EQ(log, "-M+G");
    gScreenMode = kModeLoading;
}

// The game with its drawing recorded: the mode of every frame drawn.
class ObservedGame : public GameApplication {
public:
    // The game starts from its data folder with what start-up reads.
    ObservedGame() { WriteStartUpMedia(); }

    std::vector<int> drawnModes;
    std::vector<float> progress;
    int closeAfterFrames = 3;
    int loopFrames = 0;

protected:
    void Render() override
    {
        drawnModes.push_back(gScreenMode);
        progress.push_back(GetLoadProgress());
        GameApplication::Render();
    }
    bool Update() override
    {
        if (gScreenMode != kModeLoading && ++loopFrames == closeAfterFrames)
            DestroyWindow();
        return GameApplication::Update();
    }
};

TEST(GameStartUp, LoadsBehindFourLoadingFramesThenShowsTheLogo)
{
    ScriptedPlatform platform;
    gScreenMode = kModeLoading;
    ObservedGame game;
    EXPECT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);

    ASSERT_GE(game.drawnModes.size(), 4u);
    const std::vector<int> loading(game.drawnModes.begin(), game.drawnModes.begin() + 4);
    EXPECT_EQ(loading, std::vector<int>(4, kModeLoading));
    const std::vector<float> steps(game.progress.begin(), game.progress.begin() + 4);
    EXPECT_EQ(steps, (std::vector<float>{0.1f, 0.5f, 0.6f, 1.0f}));
    EXPECT_EQ(game.drawnModes[4], kModeLogo);
    EXPECT_EQ(gScreenMode, kModeLogo);

    // The world scenes wait until a screen shows them: none is loaded at start.
    ASSERT_EQ(gScenes.mUsed, 5u);
    for (unsigned i = 0; i < gScenes.mUsed; ++i)
        EXPECT_TRUE(!gScenes[i] || !gScenes[i]->IsLoaded()) << "world " << i + 1;
}

TEST(GameStartUp, TheScenesHaveOneOwnerAndLeaveWithTheGame)
{
    ScriptedPlatform platform;
    {
        ObservedGame game;
        game.Run("Orvanthe", 800, 600, true, 0);
        ASSERT_EQ(gScenes.mUsed, 5u);
    }
    // Leak checks in the sanitizer build catch a scene left behind.
    EXPECT_EQ(gScenes.mUsed, 0u);
}

TEST(GameRender, TheLoadingScreenShowsItsPictureAndTheBarAtTheProgress)
{
    ScriptedPlatform platform;
    std::vector<uint32_t> picture(800 * 664, 0x203040);
    WriteTestFile("media/loading_bk.jpg", EncodeJpeg(800, 664, picture));
    ObservedGame game;
    game.Run("Orvanthe", 800, 600, true, 0);
    const auto& draws = platform.render.mDevice->mDraws;
    ASSERT_GE(draws.size(), 4u);
    // The second loading frame, at progress 0.5: the screen, then the bar.
    const auto& v = draws[1].vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[3].x, 0.0f);
    EXPECT_EQ(v[1].x, 800.0f);
    EXPECT_EQ(v[1].y, 600.0f);
    EXPECT_EQ(v[7].x, 224.0f); // the bar's top-left
    EXPECT_EQ(v[7].y, 502.0f);
    EXPECT_EQ(v[5].x, 401.0f); // 224 + 354 * 0.5, whole
    EXPECT_EQ(v[5].y, 533.0f);
    EXPECT_FLOAT_EQ(v[7].u, 224.0f / 800);
    EXPECT_FLOAT_EQ(v[7].v, 627.0f / 664);
    EXPECT_FLOAT_EQ(v[5].u, 401.0f / 800);
    EXPECT_FLOAT_EQ(v[5].v, 658.0f / 664);
}

TEST(GameRender, EveryFrameDrawsAClearedScenePassThenAnUnzoomedOverlayPass)
{
    ScriptedPlatform platform;
    ObservedGame game;
    game.Run("Orvanthe", 800, 600, true, 0);
    platform::FakeRenderDevice& device = *platform.render.mDevice;
    const int frames = static_cast<int>(game.drawnModes.size());
    ASSERT_GE(frames, 7);
    EXPECT_EQ(device.Count("Present"), frames);
    EXPECT_EQ(device.Count("Clear"), frames);
    EXPECT_EQ(device.Count("BeginScene"), 2 * frames);
    EXPECT_EQ(device.Count("EndScene"), 2 * frames);
    // Within a frame: clear, scene, scene, present.
    std::vector<std::string> order;
    for (const std::string& call : device.mCalls)
        if (call == "Clear" || call == "BeginScene" || call == "EndScene" || call == "Present")
            order.push_back(call);
    const std::vector<std::string> frame = {"Clear", "BeginScene", "EndScene", "BeginScene", "EndScene", "Present"};
    EXPECT_EQ(std::vector<std::string>(order.end() - 6, order.end()), frame);
    EXPECT_EQ(RenderSystem::GetSingleton()->GetViewInset(), 0.0f);
}

} // namespace
