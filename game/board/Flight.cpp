/*
 * Moves a piece along its dipping curve: Advance grows the parameter and, once it is past 1,
 * Deliver reports true a single time by setting mDone.
 */
#include "game/board/Flight.h"

#include "game/board/Bezier.h"

namespace {
constexpr float kDip = 150.0f;
}

bool Flight::Advance(float dt)
{
    mT += dt * mSpeed;
    return mT > 1.0f && Deliver();
}

bool Flight::Deliver()
{
    if (mDone)
        return false;
    mDone = true;
    return true;
}

Vector2 Flight::GetPosition() const
{
    Vector2 point;
    BezierPoint(mStart, {mStart.x, mStart.y + kDip}, {mEnd.x, mEnd.y + kDip}, mEnd, mT, point);
    return point;
}
