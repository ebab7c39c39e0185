/*
 * Drives a GoalGauge by hand. SetTravel gives the distance the shown value covers, SetGoal gives
 * the count of progress that fills it, AddProgress moves the target, and Update moves the shown
 * value toward the target at a fixed rate. The shown value equals the travel when empty and falls
 * toward 0 as the gauge fills.
 */
#include "game/hud/GoalGauge.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(GoalGauge, FillsTowardTheProgressAtItsSpeedAndOnlyDownwards)
{
    GoalGauge gauge;
    gauge.SetTravel(100.0f);
    gauge.SetGoal(4.0f);
    EXPECT_EQ(gauge.GetShown(), 100.0f);
    gauge.AddProgress();
    gauge.Update(0.1f); // 20 units of the 25 it has to go
    EXPECT_FLOAT_EQ(gauge.GetShown(), 80.0f);
    gauge.Update(0.1f);
    // The second frame could move another 20 but stops at the target of 75.
    EXPECT_FLOAT_EQ(gauge.GetShown(), 75.0f);
    EXPECT_FLOAT_EQ(gauge.GetFullness(), 0.25f);
}

TEST(GoalGauge, ANewGoalEmptiesItAtOnce)
{
    GoalGauge gauge;
    gauge.SetTravel(100.0f);
    gauge.SetGoal(2.0f);
    gauge.AddProgress();
    gauge.Update(1.0f);
    EXPECT_FLOAT_EQ(gauge.GetShown(), 50.0f);
    gauge.SetGoal(10.0f);
    EXPECT_EQ(gauge.GetShown(), 100.0f); // a new goal empties it at once
    gauge.AddProgress();
    gauge.Update(1.0f);
    EXPECT_FLOAT_EQ(gauge.GetShown(), 90.0f);
}

TEST(GoalGauge, ProgressStopsAtTheGoal)
{
    GoalGauge gauge;
    gauge.SetTravel(60.0f);
    gauge.SetGoal(3.0f);
    for (int i = 0; i < 5; ++i)
        gauge.AddProgress();
    // Five calls with a goal of 3 leave the progress at 3, and ten seconds take the shown value
    // all the way to 0.
    EXPECT_EQ(gauge.GetProgress(), 3.0f);
    EXPECT_TRUE(gauge.IsReached());
    gauge.Update(10.0f);
    EXPECT_EQ(gauge.GetShown(), 0.0f);
}

TEST(GoalGauge, AGoalOfZeroIsReachedAtOnceWithTheGaugeStill)
{
    GoalGauge gauge;
    gauge.SetTravel(60.0f);
    gauge.SetGoal(0.0f);
    EXPECT_TRUE(gauge.IsReached());
    gauge.AddProgress();
    gauge.Update(1.0f);
    // With a goal of 0, a step of progress leaves the shown value at 60.
    EXPECT_EQ(gauge.GetShown(), 60.0f);
    EXPECT_FALSE(std::isnan(gauge.GetTarget()));
}

TEST(GoalGauge, AGaugeWithoutTravelStaysEmptyWithoutDividingByZero)
{
    GoalGauge gauge;
    gauge.SetTravel(0.0f);
    gauge.SetGoal(5.0f);
    gauge.AddProgress();
    gauge.Update(1.0f);
    EXPECT_EQ(gauge.GetShown(), 0.0f);
    EXPECT_EQ(gauge.GetFullness(), 0.0f);
}
