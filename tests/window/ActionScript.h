#pragma once
#include "engine/App/TimerManager.h"

#include <functional>
#include <utility>
#include <vector>

// The script of a window test: actions done one at a time, at most one a
// frame, each as often as it takes until it says it is done; paced by the
// frame clock, never by a count of frames.
class ActionScript {
public:
    using Action = std::function<bool()>;

    static float Now() { return TimerManager::GetSingleton()->GetTotal(); }

    void Do(Action action) { mActions.push_back(std::move(action)); }
    // Done once that long has passed since the action before it.
    void Wait(float seconds)
    {
        Do([this, seconds] { return Since() >= seconds; });
    }
    // Seconds since the last action was done.
    float Since() const { return Now() - mActionFrom; }

    // The frame's turn of the action due; false once every action is done,
    // or when one has not been done in `limit` seconds.
    bool Step(float limit)
    {
        if (Finished() || Since() > limit)
            return false;
        if (mActions[mAt]()) {
            ++mAt;
            mActionFrom = Now();
        }
        return true;
    }
    bool Finished() const { return mAt == mActions.size(); }

private:
    std::vector<Action> mActions;
    size_t mAt = 0;
    float mActionFrom = 0.0f;
};
