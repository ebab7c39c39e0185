#include "game/hud/GoalGauge.h"

void GoalGauge::SetTravel(float travel)
{
    mTravel = travel > 0.0f ? travel : 0.0f;
    mShown = mTravel;
    mTarget = 0.0f;
}

void GoalGauge::SetGoal(float goal)
{
    mGoal = goal;
    mProgress = 0.0f;
    mShown = mTravel;
}

void GoalGauge::AddProgress()
{
    mProgress += 1.0f;
    if (mProgress > mGoal)
        mProgress = mGoal;
}

void GoalGauge::Update(float dt)
{
    // A goal of 0 has nothing to divide by: the gauge stays where it is.
    if (mGoal <= 0.0f)
        return;
    mTarget = mTravel - mTravel / mGoal * mProgress;
    if (mTarget < mShown) {
        mShown -= kSpeed * dt;
        if (mShown < mTarget)
            mShown = mTarget;
    }
}
