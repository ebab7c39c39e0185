#include "engine/App/FramePacer.h"

#include "platform/clock/Clock.h"

#include <cmath>

void FramePacer::SetRefreshRate(int hz) { mPeriod = 1.0 / (hz > 0 ? hz : kDefaultRefreshRate); }

void FramePacer::Start(int64_t background)
{
    platform::Clock& clock = platform::GetClock();
    mFrameStart = static_cast<double>(clock.Counter());
    mProcessorStart = static_cast<double>(clock.ProcessorTime() - background);
    mStarted = true;
    mPeriods = 1;
    mOnTime = 0;
}

int FramePacer::EndFrame(int64_t background)
{
    platform::Clock& clock = platform::GetClock();
    const double frequency = static_cast<double>(clock.Frequency());
    if (!mStarted || frequency <= 0.0) {
        Start(background);
        return 0;
    }
    const double now = static_cast<double>(clock.Counter());
    const double processorNow = static_cast<double>(clock.ProcessorTime() - background);
    // A clock that went backwards or stood still counts as no time passed.
    const double elapsed = now > mFrameStart ? (now - mFrameStart) / frequency : 0.0;
    const double processor = processorNow > mProcessorStart ? (processorNow - mProcessorStart) / frequency : 0.0;
    mProcessorStart = processorNow;
    // The periods this frame needs: as many as its processor time fills, so
    // the process keeps no more than a core busy, and two when it ended past
    // the period (a little past counts as on time). A stall (past two
    // periods) says nothing of the rate the screen can keep.
    int need = 1;
    while (need < kMaxPeriods && processor > need * mPeriod)
        ++need;
    const bool stall = elapsed >= 2.0 * mPeriod;
    if (!stall && elapsed > mPeriod * (1.0 + kLateShare))
        need = need > 2 ? need : 2;
    if (need > mPeriods) {
        mPeriods = need;
        mOnTime = 0;
    } else if (need < mPeriods && !stall) {
        mOnTimePeriods = mOnTime == 0 || need > mOnTimePeriods ? need : mOnTimePeriods;
        if (++mOnTime >= kOnTimeToFullRate) {
            mPeriods = mOnTimePeriods;
            mOnTime = 0;
        }
    } else {
        mOnTime = 0;
    }

    const double turn = mPeriods * mPeriod;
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
