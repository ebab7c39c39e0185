/*
 * A plain two-float value with component-wise arithmetic; Length measures from the origin with
 * Sqrt.
 */
#pragma once
#include "engine/Util/MathUtil.h"

// A point or vector on the virtual screen.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float ax, float ay) : x(ax), y(ay) {}

    void Set(float ax, float ay)
    {
        x = ax;
        y = ay;
    }

    Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2 operator/(float s) const
    {
        // Divides by multiplying by the inverse; when s is 0 the float result is infinite or NaN.
        float inv = 1.0f / s;
        return {x * inv, y * inv};
    }
    // Compares exactly, with no tolerance.
    bool operator==(const Vector2&) const = default;

    // For example, (3,4) has length 5.
    float Length() const { return Sqrt(x * x + y * y); }
};
