#include "tools/imagegen/Landscape.h"

#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"

namespace art {

// Draws background pieces straight onto the picture's cairo context, each fill using a pattern set
// as the current source; DrawFairSky takes its randomness from the caller's Rng, Ridge takes its
// shape from a noise seed.
void DrawFairSky(Image& img, const FairSky& sky, Rng& rng)
{
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, img.Width(), sky.height);
    // Vertical gradient over the sky band only: a fixed blue at the top, light blue at midStop,
    // the horizon colour at sky.height.
    SetLinear(cr, 0, 0, 0, sky.height, {{0.0, Hex(0x5aa8e4)}, {sky.midStop, Hex(0xa8d8f0)}, {1.0, sky.horizon}});
    cairo_fill(cr);
    Circle(cr, sky.sunX, sky.sunY, 220);
    SetRadial(cr, sky.sunX, sky.sunY, 0, sky.sunX, sky.sunY, 220,
              {{0.0, Hex(0xfff8e0, 0.7)}, {0.3, Hex(0xfff0c0, 0.25)}, {1.0, Hex(0xfff0c0, 0)}});
    cairo_fill(cr);
    // Cloud centres use fixed x bounds 40..760 whatever the picture width; each cloud draws 3
    // values and each of its nine puffs 3 more, 150 draws in all.
    for (int c = 0; c < 5; ++c) {
        const double cx = rng.Range(40, 760), cy = rng.Range(sky.cloudTop, sky.cloudBottom), w = rng.Range(70, 150);
        for (int i = 0; i < 9; ++i) {
            const double x = cx + rng.Range(-w, w), y = cy + rng.Range(-12, 8), r = rng.Range(16, 34);
            Circle(cr, x, y, r);
            // The inner circle sits 0.4 r above the centre, so the bright stop falls toward each
            // puff's top.
            SetRadial(cr, x, y - r * 0.4, 1, x, y, r,
                      {{0.0, Hex(0xffffff, 0.75)}, {0.7, Hex(0xf0f6fa, 0.4)}, {1.0, Hex(0xe8f0f8, 0)}});
            cairo_fill(cr);
        }
    }
}

void Ridge(Image& img, uint64_t seed, double base, double amplitude, double scale, Rgba top, Rgba bottom)
{
    cairo_t* cr = img.Cr();
    const int width = img.Width(), height = img.Height();
    cairo_move_to(cr, 0, height);
    // Sampled every 4 units; when width is not a multiple of 4 the last sample falls short and the
    // line to (width, height) closes the gap.
    for (int x = 0; x <= width; x += 4)
        cairo_line_to(cr, x, base + amplitude * Fbm(x / scale, 0.5, seed, 5));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    SetLinear(cr, 0, base - amplitude, 0, base + 200, {{0.0, top}, {1.0, bottom}});
    cairo_fill(cr);
}

} // namespace art
