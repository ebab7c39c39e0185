// The top panel's clock, gauge, scores and slide, without its pictures.
#include "game/GameGlobals.h"
#include "game/hud/TopPanel.h"
#include "game/save/Scores.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr float kPi = 3.14159265f;

// A panel entered into the game and slid fully in, with a 500-second level.
class TopPanelTest : public testing::Test {
protected:
    // Init reads the saved scores, so they are set before it; SetLevelTime leaves the clock 400 s
    // to run.
    void SetUp() override
    {
        ResetGameGlobals();
        gSavedLevelScore = 120;
        gSavedTotalScore = 3400;
        panel.Init();
        panel.SetLevelTime(100.0f, 500.0f);
    }

    // Runs one-second frames until the slide reaches 0, capped at 100 so that a panel that never
    // slides in still ends the loop.
    void SlideIn()
    {
        panel.SetActive(true);
        for (int i = 0; i < 100 && panel.GetSlide() > 0.0f; ++i)
            panel.Update(1.0f);
    }

    TopPanel panel;
};

} // namespace

TEST_F(TopPanelTest, EnteringTheGameTakesTheSavedScoresAndHidesThePanel)
{
    EXPECT_EQ(panel.GetLevelScore(), 120);
    EXPECT_EQ(panel.GetTotalScore(), 3400);
    // A slide at its maximum is the panel fully out of view.
    EXPECT_EQ(panel.GetSlide(), panel.GetSlideMax());
    EXPECT_EQ(panel.GetGauge().GetGoal(), 15.0f);
}

TEST_F(TopPanelTest, TheClockRunsOnlyWhileFullyShownAndStarted)
{
    const float start = panel.GetHandAngle();
    panel.StartClock(true);
    panel.Update(1.0f); // hidden
    EXPECT_EQ(panel.GetHandAngle(), start);
    SlideIn();
    // The frames that slid the panel in leave the hand where it was.
    EXPECT_EQ(panel.GetHandAngle(), start);
    panel.Update(1.0f);
    // One second at pi/500 per second.
    EXPECT_FLOAT_EQ(panel.GetHandAngle(), start + kPi / 500.0f);
    panel.StartClock(false);
    panel.Update(1.0f);
    EXPECT_FLOAT_EQ(panel.GetHandAngle(), start + kPi / 500.0f);
    panel.StartClock(true);
    gDebugFreezeClock = 1;
    panel.Update(1.0f);
    EXPECT_FLOAT_EQ(panel.GetHandAngle(), start + kPi / 500.0f);
    gDebugFreezeClock = 0;
    gHardMode = 1;
    panel.Update(1.0f);
    // Hard mode moves the hand 1.5 seconds' worth per second, for 1 + 1.5 = 2.5 in all.
    EXPECT_FLOAT_EQ(panel.GetHandAngle(), start + 2.5f * kPi / 500.0f);
    // Sliding out stops it at once.
    panel.SetActive(false);
    // This frame starts the slide and may still move the hand; later frames must not.
    panel.Update(0.1f);
    const float stopped = panel.GetHandAngle();
    panel.Update(1.0f);
    EXPECT_EQ(panel.GetHandAngle(), stopped);
}

TEST_F(TopPanelTest, TheWarningRunsNearTheEndWhileTheClockRunsAndStopsWhenThePanelSlidesOut)
{
    SlideIn();
    panel.StartClock(true);
    // 90 s of the 400 are left after this, outside the warning zone.
    panel.Update(310.0f);
    EXPECT_FALSE(panel.IsWarning());
    panel.AddTime(-20.0f); // a misclick penalty enters the zone at once
    panel.Update(0.01f);
    EXPECT_TRUE(panel.IsWarning());
    panel.SetActive(false);
    panel.Update(0.01f); // it starts sliding...
    panel.Update(0.01f); // ... and the clock and warning stop
    EXPECT_FALSE(panel.IsWarning());
}

TEST_F(TopPanelTest, ReachingTheGoalStopsTheClock)
{
    panel.SetGoal(2);
    panel.StartClock(true);
    panel.AddProgress();
    EXPECT_FALSE(panel.IsGoalReached());
    EXPECT_TRUE(panel.IsClockRunning());
    panel.AddProgress();
    EXPECT_TRUE(panel.IsGoalReached());
    // Reaching the goal stops the running clock without a call to StartClock(false).
    EXPECT_FALSE(panel.IsClockRunning());
    // A goal of 0 is reached at once.
    panel.SetGoal(0);
    panel.StartClock(true);
    EXPECT_TRUE(panel.IsGoalReached());
}

TEST_F(TopPanelTest, ScoresAreCopiedForARestart)
{
    // SaveScores copies 120 and 3400; AddScore adds 250 to both scores, and RestoreScores puts the
    // copies back.
    panel.SaveScores();
    panel.AddScore(250);
    EXPECT_EQ(panel.GetLevelScore(), 370);
    EXPECT_EQ(panel.GetTotalScore(), 3650);
    panel.RestoreScores();
    EXPECT_EQ(panel.GetLevelScore(), 120);
    EXPECT_EQ(panel.GetTotalScore(), 3400);
    // GetTimeBonus gives what ComputeTimeBonus last returned; the value matches LevelClock's bonus
    // for the same start.
    EXPECT_EQ(panel.ComputeTimeBonus(), 2185);
    EXPECT_EQ(panel.GetTimeBonus(), 2185);
}

// Points added to a score near the highest one stop there: no score ever
// wraps to a negative number.
TEST_F(TopPanelTest, ScoresStopAtTheHighestScore)
{
    // INT_MAX plus INT_MAX would overflow an int, so both scores stop at kMaxScore instead.
    // Negative points stop at 0: 10 - 50 gives 0, not -40.
    const struct {
        int level, total, points, levelAfter, totalAfter;
    } cases[] = {
        {120, 3400, 250, 370, 3650},
        {120, kMaxScore - 100, 250, 370, kMaxScore},
        {kMaxScore, kMaxScore, 29, kMaxScore, kMaxScore},
        {INT_MAX, INT_MAX, INT_MAX, kMaxScore, kMaxScore},
        {0, 10, -50, 0, 0},
    };
    for (const auto& c : cases) {
        gSavedLevelScore = c.level;
        gSavedTotalScore = c.total;
        // Init is called again so that each case starts from its own saved scores.
        panel.Init();
        panel.AddScore(c.points);
        EXPECT_EQ(panel.GetLevelScore(), c.levelAfter) << c.total << " + " << c.points;
        EXPECT_EQ(panel.GetTotalScore(), c.totalAfter) << c.total << " + " << c.points;
    }
}

TEST_F(TopPanelTest, APieceReachingTheCapsuleMakesItGlow)
{
    SlideIn();
    const float low = panel.GetGlow();
    panel.FlashCapsule();
    // Half a second raises the glow, a full second brings it to exactly 1.0, and a further second
    // lets it fall.
    panel.Update(0.5f);
    EXPECT_GT(panel.GetGlow(), low);
    panel.Update(0.5f);
    EXPECT_EQ(panel.GetGlow(), 1.0f);
    panel.Update(1.0f);
    EXPECT_LT(panel.GetGlow(), 1.0f); // and sinks back
}

TEST_F(TopPanelTest, TheHandStopsExactlyAtTheEndAngleTheGameComparesWith)
{
    SlideIn();
    panel.StartClock(true);
    // 500 seconds outrun the 400 s left, and the clamp leaves the hand equal to gHalfPi exactly.
    for (int i = 0; i < 500; ++i)
        panel.Update(1.0f);
    EXPECT_EQ(panel.GetHandAngle(), gHalfPi);
    EXPECT_TRUE(panel.GetClock().IsTimeUp());
}
