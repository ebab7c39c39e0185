/*
 * Holds a rectangle as its four edges, with edge-by-edge arithmetic and a move by a vector.
 * Contains counts the edges as inside and expects x1 <= x2 and y1 <= y2.
 */
#pragma once
#include "engine/Util/Vector2.h"

// A rectangle (left, top, right, bottom); its edges count as inside.
struct Rect {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;

    Rect() = default;
    Rect(float ax1, float ay1, float ax2, float ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

    void Set(float ax1, float ay1, float ax2, float ay2)
    {
        x1 = ax1;
        y1 = ay1;
        x2 = ax2;
        y2 = ay2;
    }

    bool operator==(const Rect&) const = default;
    // Scales the positions as well as the size: (10,10,20,20) * 2 gives (20,20,40,40).
    Rect& operator*=(float s)
    {
        x1 *= s;
        y1 *= s;
        x2 *= s;
        y2 *= s;
        return *this;
    }
    // Adds edge to edge, so (0,0,10,10) plus (1,2,3,4) gives (1,2,13,14).
    Rect& operator+=(const Rect& o)
    {
        x1 += o.x1;
        y1 += o.y1;
        x2 += o.x2;
        y2 += o.y2;
        return *this;
    }
    Rect operator-(const Rect& o) const { return {x1 - o.x1, y1 - o.y1, x2 - o.x2, y2 - o.y2}; }

    // Moves the rectangle by v.
    Rect& operator+=(const Vector2& v)
    {
        x1 += v.x;
        x2 += v.x;
        y1 += v.y;
        y2 += v.y;
        return *this;
    }

    // When x1 > x2 or y1 > y2, no point is inside.
    bool Contains(float x, float y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    bool Contains(const Vector2& p) const { return Contains(p.x, p.y); }
};
