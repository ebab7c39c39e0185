#include "platform/clock/Clock.h"

#include <chrono>
#include <thread>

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

std::time_t SteadyClock::Now() { return std::time(nullptr); }

namespace {
SteadyClock gSteadyClock;
Clock* gClock = &gSteadyClock;
} // namespace

Clock& GetClock() { return *gClock; }
void SetClock(Clock* clock) { gClock = clock ? clock : &gSteadyClock; }

} // namespace platform
