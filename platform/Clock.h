#pragma once
#include <cstdint>
#include <ctime>

namespace platform {

// The high-resolution counter and sleep that the frame timer and the
// engine's waits use. Tests install a clock they can set by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t Counter() = 0;    // counts since an arbitrary origin
    virtual int64_t Frequency() = 0;  // counts per second
    virtual void Sleep(int milliseconds) = 0;
    // The calendar time, seconds since the epoch (what the log stamps its lines with).
    virtual std::time_t Now() = 0;
};

// The steady system clock, in nanoseconds.
class SteadyClock : public Clock {
public:
    int64_t Counter() override;
    int64_t Frequency() override;
    void Sleep(int milliseconds) override;
    std::time_t Now() override;
};

// A clock that only moves when told to. Each Counter() call may also advance
// it by a fixed step, so code that reads the counter twice sees two readings.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t frequency = 1000) : mFrequency(frequency) {}
    int64_t Counter() override { int64_t now = mNow; mNow += mStepPerRead; return now; }
    int64_t Frequency() override { return mFrequency; }
    void Sleep(int milliseconds) override { mSlept += milliseconds; }
    std::time_t Now() override { return mWallTime; }

    void Set(int64_t now) { mNow = now; }
    void Advance(int64_t counts) { mNow += counts; }
    void SetStepPerRead(int64_t counts) { mStepPerRead = counts; }
    int64_t Slept() const { return mSlept; }
    void SetNow(std::time_t wallTime) { mWallTime = wallTime; }

private:
    int64_t mFrequency;
    int64_t mNow = 0;
    int64_t mStepPerRead = 0;
    int64_t mSlept = 0;
    std::time_t mWallTime = 0;
};

// The clock in use; the steady clock unless a test installed another.
Clock& GetClock();
// Installs a clock (not owned); null restores the steady clock.
void SetClock(Clock* clock);

} // namespace platform
