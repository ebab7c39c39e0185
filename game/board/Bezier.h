#pragma once
#include "engine/Util/Vector2.h"

// The point at t (0..1) of the cubic Bezier curve p0, p1, p2, p3.
void BezierPoint(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float t, Vector2& out);
// An estimate of the curve's length: half the sum of its control polygon's
// length and its chord.
float BezierLength(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3);
