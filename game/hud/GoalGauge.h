#pragma once

// The goal gauge: the clears a level needs and those done, and the level the
// capsule shows. The shown level counts down from the gauge's full travel
// (empty) to 0 (full), and only ever moves down; only a new goal empties it.
class GoalGauge {
public:
    // Units a second at which the shown level follows the progress.
    static constexpr float kSpeed = 200.0f;

    // The gauge's travel in units; it is shown empty.
    void SetTravel(float travel);
    // A new goal: nothing done, the gauge empty at once.
    void SetGoal(float goal);
    // One more clear, never beyond the goal.
    void AddProgress();
    // A goal of 0 (or less) is reached at once.
    bool IsReached() const { return mProgress >= mGoal; }
    void Update(float dt);

    float GetTravel() const { return mTravel; }
    float GetGoal() const { return mGoal; }
    float GetProgress() const { return mProgress; }
    float GetShown() const { return mShown; }
    float GetTarget() const { return mTarget; }
    // 0 while empty .. 1 when full.
    float GetFullness() const { return mTravel > 0.0f ? 1.0f - mShown / mTravel : 0.0f; }

private:
    float mTravel = 0.0f;
    float mGoal = 15.0f;
    float mProgress = 0.0f;
    float mShown = 0.0f;
    float mTarget = 0.0f;
};
