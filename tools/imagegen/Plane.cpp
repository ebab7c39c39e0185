/*
 * Float-plane helpers: sampling with edge clamping, pulling alpha out of an Image, a three-pass
 * box blur approximating a gaussian for planes and for whole Images, and turning a plane into a
 * one-colour Image. Image pixels are read raw after BeginPixels, and the functions that write them
 * finish with EndPixels.
 */
#include "tools/imagegen/Plane.h"

#include <algorithm>
#include <cmath>

namespace art {

float Plane::Clamped(int x, int y) const { return At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); }

float Plane::Sample(double x, double y) const
{
    // Example: Sample(2.25, 0) gives 0.75 × At(2, 0) + 0.25 × At(3, 0); coordinates past the edge
    // repeat the edge value.
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = static_cast<float>(x - x0);
    float fy = static_cast<float>(y - y0);
    float top = Clamped(x0, y0) * (1 - fx) + Clamped(x0 + 1, y0) * fx;
    float bottom = Clamped(x0, y0 + 1) * (1 - fx) + Clamped(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

Plane AlphaOf(const Image& image)
{
    Plane plane(image.Width(), image.Height());
    image.BeginPixels();
    const uint32_t* pixels = image.Pixels();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            plane.At(x, y) = ((pixels[y * image.Stride() + x] >> 24) & 0xFF) / 255.0f;
    return plane;
}

// Box sizes whose three passes approach a gaussian of the given sigma.
static void BoxRadii(double sigma, int radii[3])
{
    // Ideal width of three equal boxes, then split between two odd widths: m boxes of lower, the
    // rest of upper. For sigma 2: ideal √17 ≈ 4.12, lower 3, upper 5, m = round(−24 / −16) = 2, so
    // the radii are 1, 1 and 2.
    double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    // Box widths are kept odd so each box is centred on its pixel.
    if (lower % 2 == 0)
        --lower;
    int upper = lower + 2;
    double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 4.0 * 3 * lower - 3.0 * 3) / (-4.0 * lower - 4));
    for (int i = 0; i < 3; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
}

// One box pass along a line of n values spaced by step, with zero outside.
static void BoxLine(float* data, int n, int step, int radius, std::vector<float>& scratch)
{
    // The line is copied first so the running sum reads original values while data is overwritten.
    scratch.resize(n);
    for (int i = 0; i < n; ++i)
        scratch[i] = data[i * step];
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        if (i >= 0 && i < n)
            sum += scratch[i];
    // Dividing by the full window even at the ends makes values fade toward zero near the edges:
    // with radius 1 the first value is (v0 + v1) / 3.
    double norm = 1.0 / (2 * radius + 1);
    for (int i = 0; i < n; ++i) {
        data[i * step] = static_cast<float>(sum * norm);
        // Slides the window: the value leaving on the left is dropped, the one entering on the
        // right added.
        int out = i - radius;
        int in = i + radius + 1;
        if (out >= 0)
            sum -= scratch[out];
        if (in < n)
            sum += scratch[in];
    }
}

void Blur(Plane& plane, double sigma)
{
    if (sigma <= 0.0)
        return;
    int radii[3];
    BoxRadii(sigma, radii);
    std::vector<float> scratch;
    for (int radius : radii) {
        // A radius of 0 would leave lines unchanged, so very small sigmas skip passes or change
        // nothing.
        if (radius <= 0)
            continue;
        for (int y = 0; y < plane.h; ++y)
            BoxLine(&plane.At(0, y), plane.w, 1, radius, scratch);
        for (int x = 0; x < plane.w; ++x)
            BoxLine(&plane.At(x, 0), plane.h, plane.w, radius, scratch);
    }
}

void Blur(Image& image, double sigma)
{
    if (sigma <= 0.0)
        return;
    int w = image.Width(), h = image.Height();
    Plane channels[4] = {Plane(w, h), Plane(w, h), Plane(w, h), Plane(w, h)};
    image.BeginPixels();
    uint32_t* pixels = image.Pixels();
    // Channel c takes the byte at shift 8c: 0 is blue, 1 green, 2 red, 3 alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                channels[c].At(x, y) = ((pixels[y * image.Stride() + x] >> (8 * c)) & 0xFF) / 255.0f;
    for (Plane& p : channels)
        Blur(p, sigma);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(channels[3].At(x, y), 0.0f, 1.0f) * 255));
            uint32_t value = alpha << 24;
            for (int c = 0; c < 3; ++c) {
                // Premultiplied channels never exceed alpha.
                uint32_t v = static_cast<uint32_t>(std::lround(std::clamp(channels[c].At(x, y), 0.0f, 1.0f) * 255));
                value |= std::min(v, alpha) << (8 * c);
            }
            pixels[y * image.Stride() + x] = value;
        }
    image.EndPixels();
}

Image Colourise(const Plane& alpha, Rgba colour)
{
    Image image(alpha.w, alpha.h);
    image.BeginPixels();
    for (int y = 0; y < alpha.h; ++y)
        for (int x = 0; x < alpha.w; ++x)
            image.Put(x, y, WithAlpha(colour, alpha.At(x, y) * colour.a));
    image.EndPixels();
    return image;
}

} // namespace art
