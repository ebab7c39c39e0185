// Shipped levels played headless with the game's own rules: loaded as the
// game loads them into a play field, and played by the scripted player
// through the mouse path.
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/Level.h"
#include "game/board/PlayField.h"
#include "game/board/ScriptedPlayer.h"
#include "game/hud/TopPanel.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

class ShippedLevelPlay : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        files.AddDirectory(kMedia);
        field.Init(panel);
    }
    void TearDown() override { ResetGameGlobals(); }

    // The level as the game screen starts it.
    void Start(int world, int level)
    {
        gWorld = static_cast<uint8_t>(world);
        gLevel = level;
        ASSERT_TRUE(Level::Load(level, field));
        SeedRand(11); // the same game on every run
        field.SetActive(true);
    }

    LogManager log{kLogFile};
    FileSysManager files;
    ReportCatcher reports;
    TopPanel panel;
    PlayField field;
    ScriptedPlayer player{field, panel};
};

} // namespace

TEST_F(ShippedLevelPlay, TheFirstLevelIsWonByClickingTheLargestGroups)
{
    Start(1, 0);
    const ScriptedPlayer::Result result = player.Play(1.0f, 900.0f);
    EXPECT_EQ(result.outcome, ScriptedPlayer::Outcome::kWon);
    EXPECT_TRUE(field.IsGoalReached());
    EXPECT_FALSE(field.IsTimeUp());
    EXPECT_GT(panel.GetLevelScore(), 0);
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(ShippedLevelPlay, AHesitantPlayerRunsOutOfTime)
{
    Start(1, 0);
    // A minute of thought before each click in hard mode: the clock wins.
    gHardMode = 1;
    const ScriptedPlayer::Result result = player.Play(60.0f, 900.0f);
    EXPECT_EQ(result.outcome, ScriptedPlayer::Outcome::kTimeUp);
    EXPECT_FALSE(field.IsGoalReached());
    EXPECT_GT(result.clicks, 0);
}
