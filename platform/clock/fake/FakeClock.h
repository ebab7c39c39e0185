#pragma once
#include "platform/clock/Clock.h"

namespace platform {

// A clock that only moves when told to. Each Counter() call may also advance
// it by a fixed step, so code that reads the counter twice sees two readings.
class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t frequency = 1000) : mFrequency(frequency) {}
    int64_t Counter() override
    {
        int64_t now = mNow;
        mNow += mStepPerRead;
        return now;
    }
    int64_t Frequency() override { return mFrequency; }
    void Sleep(int milliseconds) override
    {
        mSlept += milliseconds;
        if (mSleepAdvances)
            mNow += milliseconds * mFrequency / 1000;
    }
    int64_t ProcessorTime() override { return mProcessor; }
    // Other threads (a decoder's) may ask: it stands still.
    int64_t ThreadProcessorTime() override { return 0; }
    std::time_t Now() override { return mWallTime; }

    void Set(int64_t now) { mNow = now; }
    void Advance(int64_t counts) { mNow += counts; }
    // The process takes that much processor time (it stands still otherwise).
    void AdvanceProcessor(int64_t counts) { mProcessor += counts; }
    void SetStepPerRead(int64_t counts) { mStepPerRead = counts; }
    int64_t Slept() const { return mSlept; }
    void SetNow(std::time_t wallTime) { mWallTime = wallTime; }
    // Sleeping moves the counter on by the time slept, as a real sleep would.
    void SetSleepAdvances(bool advances) { mSleepAdvances = advances; }

private:
    int64_t mFrequency;
    int64_t mNow = 0;
    int64_t mStepPerRead = 0;
    int64_t mSlept = 0;
    int64_t mProcessor = 0;
    std::time_t mWallTime = 0;
    bool mSleepAdvances = false;
};

} // namespace platform
