/*
 * Implements the steady clock on the standard steady clock and the POSIX processor-time clocks,
 * with every reading in nanoseconds. GetClock returns the installed clock, and SetClock installs a
 * test clock or restores the steady one.
 */
#include "platform/clock/Clock.h"

#include <chrono>
#include <pthread.h>
#include <thread>
#include <time.h>

namespace platform {

int64_t SteadyClock::Counter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t SteadyClock::Frequency() { return 1000000000; }

void SteadyClock::Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {

// In nanoseconds, the steady clock's counts.
int64_t CpuTime(clockid_t which)
{
    timespec used{};
    // A clock that cannot be read counts as no time taken.
    if (clock_gettime(which, &used) != 0)
        return 0;
    // Example: 2 s and 500 ns give 2000000500.
    return int64_t(used.tv_sec) * 1000000000 + used.tv_nsec;
}

} // namespace

int64_t SteadyClock::ProcessorTime() { return CpuTime(CLOCK_PROCESS_CPUTIME_ID); }

ThreadTimer SteadyClock::CallingThreadTimer()
{
    clockid_t id;
    // When the thread has no clock, the timer comes back invalid and then reads as 0.
    if (pthread_getcpuclockid(pthread_self(), &id) != 0)
        return ThreadTimer{};
    return ThreadTimer{id, true};
}

int64_t SteadyClock::ThreadProcessorTime(ThreadTimer timer)
{
    return timer.valid ? CpuTime(static_cast<clockid_t>(timer.id)) : 0;
}

std::time_t SteadyClock::Now() { return std::time(nullptr); }

namespace {
SteadyClock gSteadyClock;
Clock* gClock = &gSteadyClock;
} // namespace

Clock& GetClock() { return *gClock; }
// Null puts the steady clock back, so GetClock never returns a dangling or null clock.
void SetClock(Clock* clock) { gClock = clock ? clock : &gSteadyClock; }

} // namespace platform
