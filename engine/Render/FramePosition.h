#pragma once
#include <cmath>
#include <cstddef>

// The position in a list of frames (the frame is its whole part) after a
// step of step frames. Looping, a position at or past the end starts again
// at 0 (what lies beyond is dropped) and one below 0 wraps round from the
// end; otherwise it stops on the last frame, and on the first. A position
// that is not a number becomes 0. frames must not be 0.
inline float StepFramePosition(float pos, float step, size_t frames, bool loop)
{
    const float n = static_cast<float>(frames);
    pos += step;
    if (loop) {
        if (pos >= n)
            pos = 0.0f;
        else if (pos < 0.0f)
            pos = std::fmod(pos, n) + n;
        if (!(pos < n)) // also NaN, and -0.0 + n rounding up to n
            pos = 0.0f;
    } else {
        if (pos > n - 1.0f)
            pos = n - 1.0f;
        if (!(pos >= 0.0f))
            pos = 0.0f;
    }
    return pos;
}
