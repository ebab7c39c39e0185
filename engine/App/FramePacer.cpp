#include "engine/App/FramePacer.h"

#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>

void FramePacer::SetRefreshRate(int hz) { mPeriod = 1.0 / (hz > 0 ? hz : kDefaultRefreshRate); }

void FramePacer::Start()
{
    mFrameStart = platform::GetClock().Counter();
    mStarted = true;
}

int FramePacer::EndFrame()
{
    platform::Clock& clock = platform::GetClock();
    if (!mStarted) {
        Start();
        return 0;
    }
    const int64_t frequency = clock.Frequency();
    const double elapsed =
        frequency > 0 ? static_cast<double>(clock.Counter() - mFrameStart) / static_cast<double>(frequency) : mPeriod;
    int slept = 0;
    // A clock that went backwards or stood still counts as no time passed.
    if (elapsed < mPeriod * kNoWaitShare) {
        slept = static_cast<int>(std::lround((mPeriod - std::max(elapsed, 0.0)) * 1000.0));
        if (slept > 0)
            clock.Sleep(slept);
    }
    mFrameStart = clock.Counter();
    return slept;
}
