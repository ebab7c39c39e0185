/*
 * Start reads the platform clock's frequency and counter, then each Update stores seconds since
 * the previous Update as the delta and seconds since Start as the total; before Start the
 * frequency is 0, so Update leaves both at 0.
 */
#include "engine/App/TimerManager.h"

#include "platform/clock/Clock.h"

TimerManager* TimerManager::GetSingleton() { return GetChecked("TimerManager", __FILE__, __LINE__); }

void TimerManager::Start()
{
    platform::Clock& clock = platform::GetClock();
    mFrequency = clock.Frequency();
    mStart = mLast = clock.Counter();
    mDelta.store(0.0f, std::memory_order_relaxed);
    mTotal = 0.0f;
}

void TimerManager::Update()
{
    if (mFrequency == 0)
        return; // not started: both stay 0
    platform::Clock& clock = platform::GetClock();
    int64_t now = clock.Counter();
    // For example, 16,667 counts at 1,000,000 Hz gives a delta of about 0.0167 s.
    mDelta.store(static_cast<float>(static_cast<double>(now - mLast) / static_cast<double>(mFrequency)),
                 std::memory_order_relaxed);
    mLast = now;
    int64_t second = clock.Counter();
    mTotal = static_cast<float>(static_cast<double>(second - mStart) / static_cast<double>(mFrequency));
}
