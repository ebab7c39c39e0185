/*
 * Numeric helpers: a random float in a range, and a saturating double-to-int conversion.
 */
#include "engine/Util/MathUtil.h"

#include "engine/Util/Random.h"

#include <climits>

float RandomRange(float a, float b)
{
    if (!(a < b))
        return a;
    return a + static_cast<float>(Rand()) * (b - a) * (1.0f / 32767.0f);
}

int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    // Truncates toward zero, so -2.7 gives -2, while 3e10 gives INT_MAX.
    return static_cast<int>(value);
}
