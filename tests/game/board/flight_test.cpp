/*
 * Checks a flight between two points. Advance moves its t forward with the elapsed time, about 1
 * per second here, and returns true only on the frame that t passes 1. After that the flight keeps
 * going, and Deliver answers false.
 */
#include "game/board/Flight.h"

#include <gtest/gtest.h>

TEST(Flight, DeliversOnceWhenItPassesItsEndAndFliesOn)
{
    Flight flight{{100.0f, 400.0f}, {760.0f, 200.0f}, 0.0f, 1.0f, false};
    EXPECT_EQ(flight.GetPosition(), Vector2(100.0f, 400.0f));
    int deliveries = 0, deliveredAt = -1;
    for (int frame = 1; frame <= 120; ++frame) {
        if (flight.Advance(1.0f / 60.0f)) {
            ++deliveries;
            deliveredAt = frame;
        }
    }
    EXPECT_EQ(deliveries, 1);
    EXPECT_NEAR(deliveredAt, 60, 1); // t passes 1 after about one second
    EXPECT_GT(flight.mT, 1.9f);      // it carries on along the extended curve
    EXPECT_FALSE(flight.Deliver());
}

TEST(Flight, DipsBelowItsEndsOnTheWay)
{
    Flight flight{{100.0f, 100.0f}, {300.0f, 100.0f}, 0.5f, 1.0f, false};
    const Vector2 middle = flight.GetPosition();
    EXPECT_FLOAT_EQ(middle.x, 200.0f);
    // At t = 0.5, x is halfway (200), while y lies 112.5 below the shared end height of 100.
    EXPECT_FLOAT_EQ(middle.y, 100.0f + 150.0f * 0.75f);
    flight.mT = 1.0f;
    EXPECT_FLOAT_EQ(flight.GetPosition().x, 300.0f);
}
