/*
 * Checks LevelClock, whose hand sweeps from -kClockEnd to kClockEnd as level time passes.
 * SetLevelTime takes the seconds already used and the level's length, Advance moves the hand by
 * the frame time (faster in hard mode), and AddTime moves it back or forward. SecondsToEnd counts
 * 1/60 s frames until IsTimeUp.
 */
#include "game/hud/LevelClock.h"

#include <gtest/gtest.h>

namespace {

constexpr float kPi = 3.14159265f;

// Runs the clock for the seconds in frames of 1/60 s.
float SecondsToEnd(LevelClock& clock, bool hardMode)
{
    int frames = 0;
    // The cap of 60000 frames, 1000 s, ends the loop for a clock that never reaches its end.
    while (!clock.IsTimeUp() && frames < 60 * 1000) {
        clock.Advance(1.0f / 60.0f, hardMode);
        ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
}

} // namespace

TEST(LevelClock, StartsWithTheFirstHundredSecondsOfTheDialUsed)
{
    LevelClock clock;
    clock.SetLevelTime(100.0f, 500.0f);
    // The dial spans pi over 500 s at pi/500 per second, so 100 s used puts the hand at -pi/2 +
    // pi/5 = -0.3 pi, about -0.9424778.
    EXPECT_FLOAT_EQ(clock.GetHand(), -0.9424778f);
    EXPECT_FLOAT_EQ(clock.GetSpeed(), kPi / 500.0f);
    EXPECT_FALSE(clock.IsTimeUp());
}

TEST(LevelClock, ReachesTheEndExactlyAfterTheLevelsRunningTime)
{
    struct Case {
        bool hardMode;
        float seconds;
    };
    // Hard mode runs the 400 s left at 1.5 times the speed: 400 / 1.5 = 266.67 s.
    for (const Case& c : {Case{false, 400.0f}, Case{true, 266.67f}}) {
        LevelClock clock;
        clock.SetLevelTime(100.0f, 500.0f);
        float took = SecondsToEnd(clock, c.hardMode);
        // 0.05 s is three frames either way.
        EXPECT_NEAR(took, c.seconds, 0.05f) << c.hardMode;
        // The clamp writes the end value itself, which the game compares with ==.
        EXPECT_EQ(clock.GetHand(), kClockEnd);
        clock.Advance(10.0f, c.hardMode);
        EXPECT_EQ(clock.GetHand(), kClockEnd);
    }
}

TEST(LevelClock, AddedTimeMovesTheHandBothWaysButNeverBeforeTheStart)
{
    LevelClock clock;
    clock.SetLevelTime(100.0f, 500.0f);
    const float start = clock.GetHand();
    clock.AddTime(20.0f);
    // Positive time moves the hand back toward the start and negative time moves it forward: +20
    // then -40 nets 20 s forward.
    EXPECT_FLOAT_EQ(clock.GetHand(), start - 20.0f * kPi / 500.0f);
    clock.AddTime(-40.0f);
    EXPECT_FLOAT_EQ(clock.GetHand(), start + 20.0f * kPi / 500.0f);
    // More than the hundred seconds in hand is capped at the start of the dial.
    clock.AddTime(500.0f);
    EXPECT_EQ(clock.GetHand(), -kClockEnd);
}

TEST(LevelClock, APenaltyNearTheEndEntersTheWarningZoneAtOnce)
{
    LevelClock clock;
    clock.SetLevelTime(100.0f, 500.0f);
    // 310 s of the 400 leave 90, outside the warning; the penalty leaves 70, inside it.
    clock.Advance(310.0f, false);
    EXPECT_FALSE(clock.IsSoundWarning());
    clock.AddTime(-20.0f);
    EXPECT_TRUE(clock.IsSoundWarning());
}

TEST(LevelClock, ALevelTimeOfZeroOrLessRunsAsFiveHundredSeconds)
{
    for (float seconds : {0.0f, -30.0f, -0.0f}) {
        LevelClock clock;
        clock.SetLevelTime(100.0f, seconds);
        EXPECT_EQ(clock.GetLevelTime(), 500.0f) << seconds;
        EXPECT_FLOAT_EQ(clock.GetHand(), -0.9424778f);
        EXPECT_GT(clock.GetSpeed(), 0.0f);
        EXPECT_NEAR(SecondsToEnd(clock, false), 400.0f, 0.05f);
    }
}

TEST(LevelClock, TimeBonusAtBothEndsOfTheDial)
{
    LevelClock clock;
    clock.SetLevelTime(100.0f, 500.0f);
    EXPECT_EQ(clock.ComputeTimeBonus(), 2185);
    clock.Advance(1000.0f, false);
    EXPECT_EQ(clock.ComputeTimeBonus(), 929);
}

TEST(LevelClock, TimeLeftIsAPercentageOfTheLevelTime)
{
    LevelClock clock;
    clock.SetLevelTime(100.0f, 500.0f);
    EXPECT_EQ(clock.GetTimeLeftPercent(), 81); // 400 s of 500, plus one
    clock.Advance(200.0f, false);
    // 200 s of 500 left is 40 percent, plus one gives 41; an unset clock gives 0 plus one.
    EXPECT_EQ(clock.GetTimeLeftPercent(), 41);
    LevelClock unset;
    EXPECT_EQ(unset.GetTimeLeftPercent(), 1);
}
