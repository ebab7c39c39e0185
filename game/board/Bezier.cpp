/*
 * Evaluates a cubic Bezier curve in Bernstein form and gives a cheap estimate of its length.
 */
#include "game/board/Bezier.h"

void BezierPoint(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float t, Vector2& out)
{
    const float u = 1.0f - t;
    out = p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

float BezierLength(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3)
{
    // For the controls (0,0), (1,0), (2,0), (3,0) the polygon is 3 and the chord is 3, so the
    // estimate is exact: 3.
    return ((p1 - p0).Length() + (p2 - p1).Length() + (p3 - p2).Length() + (p3 - p0).Length()) / 2.0f;
}
