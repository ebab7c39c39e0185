#pragma once
#include <cstdint>

// A colour of four floats 0..1. It has the layout and the component-wise
// operations of Rect, so fades and clip tracks share their arithmetic.
struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    Colour() = default;
    Colour(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}

    void Set(float ar, float ag, float ab, float aa)
    {
        r = ar;
        g = ag;
        b = ab;
        a = aa;
    }

    bool operator==(const Colour&) const = default;
    Colour& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    Colour& operator+=(const Colour& o)
    {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    Colour operator-(const Colour& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise, as a tint modulates a colour.
    Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // 0xAARRGGBB, each channel clamped to 0..1 and rounded.
    uint32_t GetARGB() const;
};
