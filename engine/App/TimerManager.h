#pragma once
#include "engine/Util/Singleton.h"

#include <atomic>
#include <cstdint>

// The frame clock: seconds between the last two frames and since Start,
// both 0 until the timer starts.
class TimerManager : public Singleton<TimerManager> {
public:
    TimerManager() = default;

    void Start();
    void Update();
    // Read by the sound streaming thread too, hence atomic.
    float GetDelta() const { return mDelta.load(std::memory_order_relaxed); }
    float GetTotal() const { return mTotal; }

    static TimerManager* GetSingleton();

private:
    int64_t mStart = 0;
    int64_t mFrequency = 0;
    int64_t mLast = 0;
    std::atomic<float> mDelta{0.0f};
    float mTotal = 0.0f;
};
