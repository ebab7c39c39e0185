#pragma once

#include <cstddef>
#include <vector>

#include "tools/imagegen/Image.h"

namespace art {

// One channel of floats, for the pixel work that cairo cannot do: blurs,
// height maps for bevels, noise, distance fields.
struct Plane {
    Plane(int width, int height, float value = 0.0f) : w(width), h(height), v(size_t(width) * height, value) {}
    float& At(int x, int y) { return v[size_t(y) * w + x]; }
    float At(int x, int y) const { return v[size_t(y) * w + x]; }
    // Clamped to the edge.
    float Clamped(int x, int y) const;
    // Bilinear, clamped to the edge.
    float Sample(double x, double y) const;

    int w, h;
    std::vector<float> v;
};

Plane AlphaOf(const Image& image);

// A gaussian blur approximated by three box blurs; sigma in pixels.
void Blur(Plane& plane, double sigma);
// Blurs every premultiplied channel of the picture.
void Blur(Image& image, double sigma);

// A picture of one colour whose alpha is plane × colour.a.
Image Colourise(const Plane& alpha, Rgba colour);

} // namespace art
