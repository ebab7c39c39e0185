#pragma once

#include <cstdint>
#include <functional>

#include "tools/imagegen/Image.h"
#include "tools/imagegen/Plane.h"

namespace art {

// A white picture of the given size where the path drawn by the callback is filled.
Image ShapeMask(int width, int height, const std::function<void(cairo_t*)>& path);

// Paints the shape's alpha, blurred and moved by (dx, dy), in one colour onto dst.
// Draw it before the shape itself.
void DropShadow(Image& dst, const Image& shape, double dx, double dy, double sigma, Rgba colour);

// Paints a halo around the shape: its alpha spread (scaled and clamped) and blurred.
void Glow(Image& dst, const Image& shape, double sigma, Rgba colour, double spread = 1.0,
          cairo_operator_t op = CAIRO_OPERATOR_OVER);

// Lights the picture as if its alpha were a height map (raised edges):
// surfaces facing the light (from the upper left) brighten, the others darken.
struct BevelStyle {
    double sigma = 2.0;      // width of the rounded edge, pixels
    double depth = 6.0;      // steepness
    double highlight = 0.6;  // strength toward white
    double shadow = 0.5;     // strength toward black
    double azimuth = 225.0;  // direction of the light, degrees, image y down (225 = upper left)
    double elevation = 50.0; // height of the light, degrees
};
void Bevel(Image& image, const BevelStyle& style);

// Darkens (negative) or lightens (positive) pixels inside the picture along a
// noise field; amount is the largest change toward black or white.
void NoiseShade(Image& image, uint64_t seed, double scale, double amount, int octaves = 4);

// Multiplies the alpha of the picture by the mask's alpha (same size).
void MaskWith(Image& image, const Image& mask);

} // namespace art
