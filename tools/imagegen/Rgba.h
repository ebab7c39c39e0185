#pragma once

#include <cstdint>

namespace art {

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with the given alpha.
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba WithAlpha(Rgba c, double alpha);
Rgba Mix(Rgba from, Rgba to, double t);
Rgba Lighten(Rgba c, double t); // toward white, keeping alpha
Rgba Darken(Rgba c, double t);  // toward black, keeping alpha
// Hue 0..360, saturation and value 0..1.
Rgba Hsv(double hue, double saturation, double value, double alpha = 1.0);

} // namespace art
