#pragma once
#include <cmath>

inline float Sin(float a) { return std::sin(a); }
inline float Cos(float a) { return std::cos(a); }
inline float Sqrt(float a) { return std::sqrt(a); }
inline float DegToRad(float degrees) { return degrees * 0.017453292f; }

// A random float from a to b inclusive; a itself when a >= b (no draw).
float RandomRange(float a, float b);

// A number from data as a whole number: truncated toward zero, clamped to the
// range of int, NaN as 0.
int ClampToInt(double value);
