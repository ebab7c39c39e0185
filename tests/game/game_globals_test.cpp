// The game's shared state starts, and after a reset starts again, as before
// any player is chosen.
#include "game/GameGlobals.h"

#include <cctype>
#include <gtest/gtest.h>

TEST(GameGlobals, StartValuesAndReset)
{
    // Resetting first gives the scribbles below a known state to overwrite, whatever an earlier
    // test left behind.
    ResetGameGlobals();
    // Scribble over everything, then reset.
    gScreenMode = kModeGame;
    gWorld = 4;
    gLevel = 7;
    gTipsEnabled = 0;
    gLevelNoRefill = 1;
    gSavedLevelScore = gSavedTotalScore = gMedalTotal = 99;
    gMisclickWarningShown = gHardMode = 1;
    gPlayerName = "Ada";
    gPlayerFileIndex = 3;
    // Every value is moved off its start value, so a reset that skips any one of them fails its
    // check below.
    gDebugMode = gDebugFreezeClock = gDebugFastBonus = gDebugNoBonus = 1;
    gFieldOrigin = Vector2(24, 71);
    gIntroClock = 1.0f;
    gIntroLetter = 5;
    EXPECT_EQ(gGlobals.mWorld, 4); // the names are the object's values
    ResetGameGlobals();

    EXPECT_EQ(gScreenMode, kModeLoading);
    EXPECT_EQ(gWorld, 1);
    EXPECT_EQ(gLevel, 0);
    EXPECT_EQ(gTipsEnabled, 1);
    EXPECT_EQ(gLevelNoRefill, 0);
    EXPECT_EQ(gSavedLevelScore, 0);
    EXPECT_EQ(gSavedTotalScore, 0);
    EXPECT_EQ(gMedalTotal, 0);
    EXPECT_EQ(gMisclickWarningShown, 0);
    EXPECT_EQ(gHardMode, 0);
    EXPECT_TRUE(gPlayerName.empty());
    EXPECT_EQ(gPlayerFileIndex, -1) << "no player: no one's progress file";
    // The four debug flags are checked in one sum, which is 0 when each went back from 1 to 0.
    EXPECT_EQ(gDebugMode + gDebugFreezeClock + gDebugFastBonus + gDebugNoBonus, 0);
    // Both coordinates were scribbled away from (22, 70), so each one has to be restored.
    EXPECT_EQ(gFieldOrigin, Vector2(22, 70));
    // These globals are not scribbled on above; they are only checked to hold their start values.
    EXPECT_EQ(gCellSize, Vector2(36, 36));
    EXPECT_EQ(gOptionsDialog, nullptr);
    EXPECT_EQ(gBookTextLeft, nullptr);
    EXPECT_EQ(gIntroClock, 0.0f);
    EXPECT_EQ(gIntroLetter, 0);
    EXPECT_FLOAT_EQ(gHalfPi, 1.5707964f);
    EXPECT_TRUE(gSoundPlayer.GetVoices().empty());

    // The code's digits are not fixed here, only that there are three of them.
    ASSERT_EQ(gDebugAccessCode.size(), 3u);
    for (char c : gDebugAccessCode)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
}
