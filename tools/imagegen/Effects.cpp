/*
 * Builds picture effects out of a shape's alpha. DropShadow and Glow blur that alpha into a
 * one-colour layer and paste it onto a destination, Bevel shades a picture by the slope of its
 * blurred alpha, and NoiseShade shades it along a noise field. ShapeMask produces the white shape
 * these effects start from, and MaskWith cuts a picture down to a mask.
 */
#include "tools/imagegen/Effects.h"

#include <algorithm>
#include <cmath>

#include "tools/imagegen/Noise.h"

namespace art {

Image ShapeMask(int width, int height, const std::function<void(cairo_t*)>& path)
{
    Image mask(width, height);
    cairo_t* cr = mask.Cr();
    cairo_save(cr);
    // Clears any path left on the mask's context before the callback draws. The save/restore pair
    // undoes the white source afterwards.
    cairo_new_path(cr);
    path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    return mask;
}

void DropShadow(Image& dst, const Image& shape, double dx, double dy, double sigma, Rgba colour)
{
    Plane alpha = AlphaOf(shape);
    Blur(alpha, sigma);
    Image shadow = Colourise(alpha, colour);
    Paste(dst, shadow, dx, dy);
}

void Glow(Image& dst, const Image& shape, double sigma, Rgba colour, double spread, cairo_operator_t op)
{
    Plane alpha = AlphaOf(shape);
    Blur(alpha, sigma);
    // A spread above 1 pushes the blur's faint fringe toward full opacity. For example, with
    // spread 1.3, 0.5 becomes 0.65 and 0.8 is clamped to 1.
    for (float& v : alpha.v)
        v = std::min(1.0f, v * static_cast<float>(spread));
    Image glow = Colourise(alpha, colour);
    Paste(dst, glow, 0, 0, 1.0, op);
}

void Bevel(Image& image, const BevelStyle& style)
{
    Plane height = AlphaOf(image);
    Blur(height, style.sigma);
    double az = style.azimuth * M_PI / 180.0, el = style.elevation * M_PI / 180.0;
    double lx = std::cos(az) * std::cos(el), ly = std::sin(az) * std::cos(el), lz = std::sin(el);
    image.BeginPixels();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Rgba c = image.Peek(x, y);
            // Fully transparent pixels are left as they are.
            if (c.a <= 0)
                continue;
            // The slope is taken as a central difference over the neighbours on either side,
            // scaled by depth.
            double gx = (height.Clamped(x + 1, y) - height.Clamped(x - 1, y)) * 0.5 * style.depth;
            double gy = (height.Clamped(x, y + 1) - height.Clamped(x, y - 1)) * 0.5 * style.depth;
            double len = std::sqrt(gx * gx + gy * gy + 1.0);
            // The light's height is subtracted, so a flat area, where both slopes are 0, gives
            // (lz)/1 − lz = 0 and keeps its colour. Only slopes lighten or darken.
            double shade = (-gx * lx - gy * ly + lz) / len - lz;
            if (shade > 0)
                c = Lighten(c, std::min(1.0, shade * style.highlight));
            else
                c = Darken(c, std::min(1.0, -shade * style.shadow));
            image.Put(x, y, c);
        }
    image.EndPixels();
}

void NoiseShade(Image& image, uint64_t seed, double scale, double amount, int octaves)
{
    image.BeginPixels();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Rgba c = image.Peek(x, y);
            if (c.a <= 0)
                continue;
            double n = Fbm(x / scale, y / scale, seed, octaves) * amount;
            // The sign of the noise picks the direction, and its size is the amount of change.
            c = n > 0 ? Lighten(c, n) : Darken(c, -n);
            image.Put(x, y, c);
        }
    image.EndPixels();
}

// DEST_IN keeps the picture's pixels scaled by the mask's alpha and drops them where the mask is
// clear.
void MaskWith(Image& image, const Image& mask) { Paste(image, mask, 0, 0, 1.0, CAIRO_OPERATOR_DEST_IN); }

} // namespace art
