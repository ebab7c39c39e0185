#pragma once
#include "platform/clock/Clock.h"

#include <array>
#include <atomic>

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
    // Threads' clocks: the calling thread's is the one that the test last
    // named (0 unless told, for every thread), so one test thread can stand
    // for several. Other threads (a decoder's) may ask and read at any time.
    ThreadTimer CallingThreadTimer() override { return ThreadTimer{mCallingThread.load(), true}; }
    int64_t ThreadProcessorTime(ThreadTimer timer) override
    {
        return timer.valid && timer.id >= 0 && timer.id < kThreads ? mThreadTimes[timer.id].load() : 0;
    }
    std::time_t Now() override { return mWallTime; }

    void Set(int64_t now) { mNow = now; }
    void Advance(int64_t counts) { mNow += counts; }
    // The process takes that much processor time (it stands still otherwise).
    void AdvanceProcessor(int64_t counts) { mProcessor += counts; }
    // The threads' clocks that tests can move.
    static constexpr int kThreads = 8;
    // The thread that calls from now on, as far as CallingThreadTimer tells.
    void SetCallingThread(int thread) { mCallingThread = thread; }
    // That thread takes that much processor time, and so the process does.
    void AdvanceThread(int thread, int64_t counts)
    {
        mThreadTimes[thread] += counts;
        mProcessor += counts;
    }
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
    std::atomic<int64_t> mCallingThread{0};
    std::array<std::atomic<int64_t>, kThreads> mThreadTimes{};
    std::time_t mWallTime = 0;
    bool mSleepAdvances = false;
};

} // namespace platform
