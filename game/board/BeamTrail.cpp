/*
 * Samples the head position into a bounded list of points whose life runs down from 1 at the given
 * rate.
 */
#include "game/board/BeamTrail.h"

#include <algorithm>

void BeamTrail::Init(unsigned maxPoints, float rate)
{
    mMaxPoints = maxPoints;
    mRate = rate;
    mTimer = 0.0f;
    mPoints.clear();
    mPoints.reserve(maxPoints);
}

void BeamTrail::Update(float dt, int x, int y)
{
    mTimer += dt;
    mHead = {static_cast<float>(x), static_cast<float>(y)};
    // The spacing between samples: with maxPoints 20 and rate 2, a point is added at most every
    // 1/40 = 0.025 s. A zero maximum or rate gives 0.
    const float interval = mMaxPoints > 0 && mRate > 0.0f ? 1.0f / (static_cast<float>(mMaxPoints) * mRate) : 0.0f;
    // While the head stands still nothing is added and the timer keeps growing, so the first move
    // adds a point at once.
    if (mTimer > interval && mHead != mLast) {
        mTimer = 0.0f;
        // A full trail drops new points rather than old ones; room comes back only as points fade
        // out.
        if (mPoints.size() < mMaxPoints)
            mPoints.push_back({1.0f, mHead});
    }
    mLast = mHead;
    // Dead points are removed before the decrement, so a point whose life has just gone below zero
    // stays for one more frame.
    mPoints.erase(std::remove_if(mPoints.begin(), mPoints.end(), [](const Point& p) { return p.mLife < 0.0f; }),
                  mPoints.end());
    for (Point& point : mPoints)
        point.mLife -= dt * mRate;
}
