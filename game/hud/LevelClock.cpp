/*
 * Keeps the hand as an angle in radians. SetLevelTime sets the speed to pi/T and places the start;
 * AddTime and Advance move the hand back or forward and clamp it to the dial; the getters turn the
 * angle into a bonus and a percentage.
 */
#include "game/hud/LevelClock.h"

#include "engine/Util/MathUtil.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
}

void LevelClock::Reset()
{
    mHand = -kClockEnd;
    mHandSpeed = 0.0f;
}

void LevelClock::SetLevelTime(float scale, float seconds)
{
    // A negative time would turn the hand backwards and the level would never
    // end; zero would divide by zero.
    if (!(seconds > 0.0f))
        seconds = kDefaultLevelTime;
    mTimeScale = scale;
    mLevelTime = seconds;
    mHandSpeed = kPi / seconds;
    // For example, scale 10 and T 500 put the hand at 10·pi/500 - pi/2, about -1.508.
    mHand = scale * kPi / seconds - kClockEnd;
}

void LevelClock::AddTime(float seconds)
{
    mHand -= seconds * mHandSpeed;
    if (mHand < -kClockEnd)
        mHand = -kClockEnd;
}

void LevelClock::Advance(float dt, bool hardMode)
{
    float step = dt * mHandSpeed;
    if (hardMode)
        step *= kHardModeFactor;
    mHand += step;
    if (mHand > kClockEnd)
        mHand = kClockEnd;
}

// With the hand at the end, mHand + kClockEnd is about 3.1416, giving (500 - 314.16)·5 = 929.
int LevelClock::ComputeTimeBonus() const { return static_cast<int>((500.0f - (mHand + kClockEnd) * 100.0f) * 5.0f); }

int LevelClock::GetTimeLeftPercent() const
{
    if (mHandSpeed <= 0.0f || mLevelTime <= 0.0f)
        return 1;
    return ClampToInt(std::fabs(mHand - kClockEnd) / mHandSpeed * mTimeScale / mLevelTime) + 1;
}
