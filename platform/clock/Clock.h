#pragma once
#include <cstdint>
#include <ctime>

namespace platform {

// A thread's processor-time clock, as the thread itself named it; none when
// the system gave none (it reads as no time taken).
struct ThreadTimer {
    int64_t id = 0;
    bool valid = false;
};

// The high-resolution counter and sleep that the frame timer and the
// engine's waits use. Tests install a clock they can set by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t Counter() = 0;   // counts since an arbitrary origin
    virtual int64_t Frequency() = 0; // counts per second
    virtual void Sleep(int milliseconds) = 0;
    // The processor time that every thread of the process has taken so
    // far, in counts of Frequency().
    virtual int64_t ProcessorTime() = 0;
    // The calling thread's processor-time clock. Any thread may read it
    // while that thread lives; never after it ended (another thread may
    // have its number by then).
    virtual ThreadTimer CallingThreadTimer() = 0;
    // The processor time that thread has taken so far, in counts of
    // Frequency().
    virtual int64_t ThreadProcessorTime(ThreadTimer timer) = 0;
    // The calendar time, seconds since the epoch (what the log stamps its lines with).
    virtual std::time_t Now() = 0;
};

// The steady system clock, in nanoseconds.
class SteadyClock : public Clock {
public:
    int64_t Counter() override;
    int64_t Frequency() override;
    void Sleep(int milliseconds) override;
    int64_t ProcessorTime() override;
    ThreadTimer CallingThreadTimer() override;
    int64_t ThreadProcessorTime(ThreadTimer timer) override;
    std::time_t Now() override;
};

// The clock in use; the steady clock unless a test installed another.
Clock& GetClock();
// Installs a clock (not owned); null restores the steady clock.
void SetClock(Clock* clock);

} // namespace platform
