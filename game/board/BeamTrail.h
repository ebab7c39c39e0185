#pragma once
#include "engine/Util/Vector2.h"

#include <cstdint>
#include <vector>

// The points a beam's head leaves behind: a new point whenever the head has
// moved and enough time has passed, each fading out over 1 / rate seconds.
// At most maxPoints, held in a buffer sized once.
class BeamTrail {
public:
    struct Point {
        float mLife = 1.0f;
        Vector2 mPosition;
    };

    void Init(unsigned maxPoints, float rate);
    // One frame of dt with the head at (x, y).
    void Update(float dt, int x, int y);

    const std::vector<Point>& GetPoints() const { return mPoints; }
    unsigned GetMaxPoints() const { return mMaxPoints; }
    const Vector2& GetHead() const { return mHead; }

private:
    std::vector<Point> mPoints;
    unsigned mMaxPoints = 0;
    float mRate = 1.0f;
    float mTimer = 0.0f;
    Vector2 mHead;
    Vector2 mLast;
};
