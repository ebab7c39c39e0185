#include "engine/App/FramePacer.h"

#include "platform/clock/Clock.h"

#include <cmath>

void FramePacer::SetRefreshRate(int hz) { mPeriod = 1.0 / (hz > 0 ? hz : kDefaultRefreshRate); }

void FramePacer::Start()
{
    mFrameStart = static_cast<double>(platform::GetClock().Counter());
    mStarted = true;
    mHalfRate = false;
    mOnTime = 0;
}

int FramePacer::EndFrame()
{
    platform::Clock& clock = platform::GetClock();
    const double frequency = static_cast<double>(clock.Frequency());
    if (!mStarted || frequency <= 0.0) {
        Start();
        return 0;
    }
    const double now = static_cast<double>(clock.Counter());
    // A clock that went backwards or stood still counts as no time passed.
    const double elapsed = now > mFrameStart ? (now - mFrameStart) / frequency : 0.0;
    if (elapsed <= mPeriod * (1.0 + kLateShare)) {
        if (mHalfRate && ++mOnTime >= kOnTimeToFullRate) {
            mHalfRate = false;
            mOnTime = 0;
        }
    } else if (elapsed < 2.0 * mPeriod) {
        mHalfRate = true;
        mOnTime = 0;
    } else {
        mOnTime = 0; // a stall says nothing of the rate the screen can keep
    }

    const double turn = mHalfRate ? 2.0 * mPeriod : mPeriod;
    if (elapsed >= turn) {
        mFrameStart = now;
        return 0;
    }
    const int slept = static_cast<int>(std::lround((turn - elapsed) * 1000.0));
    if (slept > 0)
        clock.Sleep(slept);
    // The next turn begins where this one ends on the schedule, unless the
    // clock is a period or more away from it (a late wake-up, a clock that
    // jumped): then it begins now.
    mFrameStart += turn * frequency;
    const double after = static_cast<double>(clock.Counter());
    if (std::fabs(after - mFrameStart) >= mPeriod * frequency)
        mFrameStart = after;
    return slept;
}
