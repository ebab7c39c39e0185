// The game screen without the engine's managers: which scene a damaged
// progress gets, and when closing the window keeps the progress.
#include "game/scenes/Scene.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MapScreen.h"
#include "support/Reports.h"
#include "support/SaveFixture.h"

#include <gtest/gtest.h>

namespace {

// A world scene that needs no data and tells its stage.
class StageScene : public Scene {
public:
    void SetStage(int stage) override { mStage = stage; }
};

// A world scene whose finale plays until it is told to end.
class FinaleScene : public Scene {
public:
    bool IsBusy() override { return busy; }
    bool busy = true;
};

class GameScreenTest : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        for (unsigned i = 0; i < kWorldCount; ++i)
            gScenes.Add(new StageScene());
    }
    void TearDown() override
    {
        // The application owns the scenes; here the test does.
        for (unsigned i = 0; i < gScenes.mUsed; ++i) {
            delete gScenes.mBuffer[i];
            gScenes.mBuffer[i] = nullptr;
        }
        gScenes.Free();
        SaveFixture::TearDown();
    }
};

TEST_F(GameScreenTest, AWorldOrLevelOutOfRangeStartsTheFirstLevel)
{
    struct Case {
        int world, level, enteredWorld, enteredLevel;
    } cases[] = {{0, 0, 1, 0}, {6, 0, 1, 0}, {255, 3, 1, 0}, {2, 12, 1, 0}, {1, -1, 1, 0}, {4, 8, 4, 8}, {3, 2, 3, 2}};
    for (const Case& c : cases) {
        GameScreen screen;
        gWorld = static_cast<uint8_t>(c.world);
        gLevel = c.level;
        screen.EnterGame();
        EXPECT_EQ(gWorld, c.enteredWorld) << c.world << "-" << c.level;
        EXPECT_EQ(gLevel, c.enteredLevel) << c.world << "-" << c.level;
        ASSERT_EQ(gScenes.mUsed, 5u);
        EXPECT_EQ(screen.GetScene(), gScenes[gWorld - 1]);
        EXPECT_EQ(screen.GetScene()->GetStage(), gLevel);
        EXPECT_EQ(gScreenMode, kModeGame);
        EXPECT_EQ(screen.GetFlow().GetState(), kStateWaitingForClick);
    }
}

TEST_F(GameScreenTest, ClosingTheWindowKeepsTheProgressOnTheGameAndTheMap)
{
    for (int mode : {kModeGame, kModeMap, kModeMainMenu, kModeLogo}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameScreen screen;
        gPlayerFileIndex = 0;
        gWorld = 2;
        gLevel = 4;
        gMedalTotal = 17;
        screen.EnterGame();
        gScreenMode = mode;
        screen.OnDestroy();
        const bool kept = mode == kModeGame || mode == kModeMap;
        EXPECT_EQ(std::filesystem::exists(folder + "/User0.dat"), kept) << mode;
        if (!kept)
            continue;
        ResetProgress();
        ASSERT_TRUE(LoadProgress());
        EXPECT_EQ(gWorld, 2);
        EXPECT_EQ(gLevel, 4);
        EXPECT_EQ(gMedalTotal, 17);
    }
}

// While a world's finale plays, the map that follows loads; once the
// finale is over the map takes over.
TEST_F(GameScreenTest, TheMapLoadsWhileAWorldsFinalePlays)
{
    ReportCatcher reports; // the map loads here without its data, which it reports
    auto* finale = new FinaleScene();
    delete gScenes.mBuffer[1];
    gScenes.mBuffer[1] = finale;
    GameScreen screen;
    MapScreen map;
    ScreenSet screens;
    screens.mGame = &screen;
    screens.mMap = &map;
    screen.Connect(screens);
    map.Connect(screens);
    gWorld = 2;
    gLevel = 11; // every level won: the finale plays
    screen.EnterGame();
    EXPECT_TRUE(screen.Run(0.05f));
    EXPECT_TRUE(screen.Run(0.05f));
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_EQ(gScreenMode, kModeGame);
    finale->busy = false;
    EXPECT_FALSE(screen.Run(0.05f));
    EXPECT_EQ(gScreenMode, kModeMap);
    EXPECT_EQ(gWorld, 3);
}

} // namespace
