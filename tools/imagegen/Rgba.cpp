/*
 * Builders and blends for straight-alpha colours.
 */
#include "tools/imagegen/Rgba.h"

#include <cmath>

namespace art {

Rgba Hex(uint32_t rgb, double alpha)
{
    // 0xRRGGBB: red from bits 16..23, green from 8..15, blue from 0..7.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba WithAlpha(Rgba c, double alpha)
{
    c.a = alpha;
    return c;
}

Rgba Mix(Rgba from, Rgba to, double t)
{
    // Linear in every channel, alpha included; t outside 0..1 extrapolates without clamping.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba Lighten(Rgba c, double t)
{
    // The target carries c's own alpha, so only the colour moves.
    Rgba white{1, 1, 1, c.a};
    return Mix(c, white, t);
}

Rgba Darken(Rgba c, double t)
{
    Rgba black{0, 0, 0, c.a};
    return Mix(c, black, t);
}

Rgba Hsv(double hue, double saturation, double value, double alpha)
{
    // The double fmod wraps negative hues: -30 becomes 330, so h is 5.5, the last sector.
    double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    double c = value * saturation;
    // Example: hue 120, saturation 1, value 1 gives h 2, c 1 and x 0, so case 2 yields pure green.
    double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    // m lifts all three channels equally so the largest one reaches value.
    double m = value - c;
    return {r + m, g + m, b + m, alpha};
}

} // namespace art
