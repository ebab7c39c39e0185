// The main menu's background: a valley at dusk with a waterfall pouring from
// a cliff on the left and the great tree on the right, the title "Orvanthe"
// above the menu window, and the layout "menu_bk.lua" that layers them. The
// painting is cut in two: "menu_bk.jpg" is the whole picture, and
// "menu_front.png" holds what stands in front of the drifting clouds and the
// falling water (the cliff with a slot where the water falls, the pool, the
// tree and the near hills), so the layout can slide those layers between.
// The layout's "Title" path lists points on the title's letters, where the
// menu lets sparkles appear.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/art/MenuLayout.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/GildedText.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Plane.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"
#include "tools/imagegen/Typeface.h"

using namespace art;
using namespace menu;

namespace {

constexpr int kW = kScreenW, kH = kScreenH;

// ---- The hills: a noise curve, filled below, with light along its crest ----

double RidgeY(double x, uint64_t seed, double base, double amplitude, double scale)
{
    return base + amplitude * Fbm(x / scale, 0.5, seed, 5);
}

void Hills(Image& img, uint64_t seed, double base, double amplitude, double scale, Rgba top, Rgba bottom, Rgba rim)
{
    cairo_t* cr = img.Cr();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= kW; x += 4)
        cairo_line_to(cr, x, RidgeY(x, seed, base, amplitude, scale));
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    SetLinear(cr, 0, base - amplitude, 0, base + 160, {{0.0, top}, {1.0, bottom}});
    cairo_fill(cr);
    // The low sun behind the middle of the valley lights the crests.
    cairo_new_path(cr);
    for (int x = 0; x <= kW; x += 4)
        cairo_line_to(cr, x, RidgeY(x, seed, base, amplitude, scale) + 0.8);
    std::vector<Stop> light;
    for (int i = 0; i <= 8; ++i) {
        const double x = i * kW / 8.0;
        light.push_back({i / 8.0, WithAlpha(rim, rim.a * (0.25 + 0.75 * std::exp(-std::pow((x - 420) / 260.0, 2))))});
    }
    SetLinear(cr, 0, 0, kW, 0, light);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- The back: sky, stars, the evening star, far mountains, the valley ----

void Sky(Image& img)
{
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    SetLinear(cr, 0, 0, 0, 380,
              {{0.0, Hex(0x120c34)},
               {0.3, Hex(0x2c1d60)},
               {0.55, Hex(0x5e3282)},
               {0.75, Hex(0xb2567e)},
               {0.9, Hex(0xee8a68)},
               {1.0, Hex(0xffc27a)}});
    cairo_fill(cr);
    // The afterglow of the set sun, low in the middle, wide and soft.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_translate(cr, 420, 370);
    cairo_scale(cr, 1.0, 0.42);
    SetRadial(cr, 0, 0, 0, 0, 0, 460,
              {{0.0, Hex(0xffe0a0, 0.75)}, {0.35, Hex(0xffa070, 0.3)}, {1.0, Hex(0xff9070, 0.0)}});
    cairo_fill(cr);
    cairo_restore(cr);

    Rng rng("menu_bk stars");
    for (int i = 0; i < 150; ++i) {
        const double x = rng.Range(0, kW), y = rng.Range(0, 240), r = rng.Range(0.4, 1.3);
        const double a = rng.Range(0.3, 0.95) * std::max(0.0, 1.0 - y / 250.0);
        Circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, a);
        cairo_fill(cr);
    }
    // The evening star over the cliff.
    const double sx = 74, sy = 64;
    Image star(kW, kH);
    cairo_t* scr = star.Cr();
    Circle(scr, sx, sy, 2.6);
    cairo_set_source_rgb(scr, 1, 1, 1);
    cairo_fill(scr);
    Glow(img, star, 7, Hex(0xfff0d0, 0.9), 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        const double len = i ? 9 : 16;
        cairo_move_to(cr, sx - (i ? 0 : len), sy - (i ? len : 0));
        cairo_line_to(cr, sx + (i ? 0 : len), sy + (i ? len : 0));
        cairo_set_line_width(cr, 1.1);
        cairo_set_source_rgba(cr, 1, 0.96, 0.88, 0.7);
        cairo_stroke(cr);
    }
    Paste(img, star, 0, 0);
}

void Valley(Image& img)
{
    Hills(img, 811, 318, 44, 170, Hex(0x8a6aa8), Hex(0x5a4484), Hex(0xffd0a0, 0.7));
    // Haze in the valley under the far mountains.
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 330, kW, 110);
    SetLinear(cr, 0, 330, 0, 440, {{0.0, Hex(0xf0a8a8, 0.0)}, {0.5, Hex(0xf0a8b0, 0.3)}, {1.0, Hex(0xe8a0b0, 0.0)}});
    cairo_fill(cr);
    Hills(img, 823, 376, 28, 120, Hex(0x54407c), Hex(0x2e2252), Hex(0xffb890, 0.6));
    Hills(img, 837, 434, 16, 200, Hex(0x372a5a), Hex(0x1c1434), Hex(0xf0a090, 0.45));
    NoiseShade(img, 841, 70, 0.05);
}

// ---- The front: the cliff, its pool, the tree with its lantern, the near hills ----

double CliffTopY(double x)
{
    // From the left edge down to the lip, then a low shoulder right of the slot.
    if (x < kFallX1)
        return 112 + (kFallTop - 112) * std::pow(x / kFallX1, 1.4) + 5 * Fbm(x / 26.0, 3.1, 851, 3);
    if (x <= kFallX2)
        return kFallTop + 2;
    return kFallTop - 4 + (x - kFallX2) * 0.35 + 4 * Fbm(x / 16.0, 1.3, 852, 3);
}

void CliffPath(cairo_t* cr)
{
    cairo_move_to(cr, -10, kH);
    cairo_line_to(cr, -10, CliffTopY(0));
    for (int x = 0; x <= 224; x += 3)
        cairo_line_to(cr, x, CliffTopY(x));
    // The right flank falls away to the valley floor in broken steps.
    const Point flank[] = {{238, 244}, {256, 272}, {272, 306}, {290, 348}, {304, 384},
                           {324, 420}, {346, 448}, {372, 470}, {396, 488}, {416, 530}};
    for (const Point& p : flank)
        cairo_line_to(cr, p.x + 4 * Fbm(p.y / 16.0, 0.2, 853, 2), p.y);
    cairo_line_to(cr, 420, kH);
    cairo_close_path(cr);
}

// Lights the picture's edges that face the light (dx, dy is the step toward
// it): a pixel whose neighbour that way is empty takes on the rim colour.
void RimLight(Image& img, double dx, double dy, double sigma, Rgba rim, double strength, int maxY = kH)
{
    Plane alpha = AlphaOf(img);
    Blur(alpha, sigma);
    img.BeginPixels();
    for (int y = 0; y < std::min(maxY, img.Height()); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            Rgba c = img.Peek(x, y);
            if (c.a <= 0)
                continue;
            const double outside = 1.0 - alpha.Sample(x + dx, y + dy);
            const double t = std::clamp(outside * 1.6, 0.0, 1.0) * strength;
            if (t > 0)
                img.Put(x, y, Mix(c, WithAlpha(rim, c.a), t));
        }
    img.EndPixels();
}

void Cliff(Image& front)
{
    Image rock = ShapeMask(kW, kH, CliffPath);
    cairo_t* cr = rock.Cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_rectangle(cr, 0, 0, kW, kH);
    SetLinear(cr, 0, 110, 300, 560, {{0.0, Hex(0x3a2a50)}, {0.45, Hex(0x281a3a)}, {1.0, Hex(0x140c20)}});
    cairo_fill(cr);
    // Broad faces of lighter stone, then the cracks between them.
    Rng rng("menu_bk strata");
    for (int i = 0; i < 9; ++i) {
        const double x = rng.Range(-20, 300), y = rng.Range(140, 480), w = rng.Range(40, 110), h = rng.Range(30, 70);
        Polygon(cr, {{x, y}, {x + w, y + rng.Range(-10, 10)}, {x + w * 0.9, y + h}, {x + w * 0.1, y + h * 1.1}});
        cairo_set_source_rgba(cr, 0.45, 0.34, 0.55, 0.12);
        cairo_fill(cr);
    }
    for (int i = 0; i < 16; ++i) {
        double x = rng.Range(0, 320), y = rng.Range(150, 470);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            x += rng.Range(-8, 8);
            y += rng.Range(10, 24);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, rng.Range(1.0, 2.2));
        cairo_set_source_rgba(cr, 0.06, 0.03, 0.1, 0.55);
        cairo_stroke(cr);
    }
    // Moss and ferns on the ledges.
    for (int i = 0; i < 34; ++i) {
        const double x = rng.Range(0, 320), y = rng.Range(170, 480);
        Ellipse(cr, x, y, rng.Range(6, 16), rng.Range(2, 4));
        cairo_set_source_rgba(cr, 0.14, 0.26, 0.24, 0.5);
        cairo_fill(cr);
    }
    // The rock behind the fall is dark and wet.
    cairo_rectangle(cr, kFallX1 - 10, kFallTop, kFallX2 - kFallX1 + 20, kFallBottom - kFallTop);
    SetLinear(
        cr, kFallX1 - 10, 0, kFallX2 + 10, 0,
        {{0.0, Hex(0x100818, 0.0)}, {0.3, Hex(0x100818, 0.8)}, {0.7, Hex(0x100818, 0.8)}, {1.0, Hex(0x100818, 0.0)}});
    cairo_fill(cr);
    cairo_restore(cr);
    NoiseShade(rock, 854, 40, 0.07);
    // Bushes along the top, dark against the sky.
    cairo_save(cr);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.Range(-10, 236);
        if (x > kFallX1 - 6 && x < kFallX2 + 6)
            continue;
        Circle(cr, x, CliffTopY(std::max(0.0, x)) + 2, rng.Range(4, 11));
        cairo_set_source_rgb(cr, 0.13, 0.1, 0.2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The afterglow catches the cliff's top and its right flank.
    RimLight(rock, 2.0, -1.5, 1.0, Hex(0xe8a090), 0.5, 560);
    Paste(front, rock, 0, 0);
}

// The pool at the foot of the fall: its water, the foam where the fall lands,
// and the stones round it.
void Pool(Image& front)
{
    cairo_t* cr = front.Cr();
    cairo_save(cr);
    Ellipse(cr, kPoolX + 10, kPoolY + 6, 150, 22);
    SetLinear(cr, 0, kPoolY - 16, 0, kPoolY + 28, {{0.0, Hex(0x8a6ab0)}, {0.6, Hex(0x5a4488)}, {1.0, Hex(0x2a1c48)}});
    cairo_fill(cr);
    // Light on the water.
    Rng rng("menu_bk pool");
    for (int i = 0; i < 40; ++i) {
        const double x = kPoolX + rng.Range(-130, 150), y = kPoolY + rng.Range(-8, 20);
        cairo_rectangle(cr, x, y, rng.Range(5, 18), 1.2);
        cairo_set_source_rgba(cr, 1, 0.85, 0.8, rng.Range(0.2, 0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Foam where the water lands.
    Image foam(kW, kH);
    cairo_t* fcr = foam.Cr();
    for (int i = 0; i < 34; ++i) {
        const double x = rng.Range(kFallX1 - 10, kFallX2 + 10), y = kFallBottom - 2 + rng.Range(-6, 6);
        Circle(fcr, x, y, rng.Range(4, 10));
        cairo_set_source_rgba(fcr, 0.95, 0.93, 1.0, rng.Range(0.5, 0.9));
        cairo_fill(fcr);
    }
    Glow(front, foam, 4, Hex(0xf0e8ff, 0.6), 1.2);
    Paste(front, foam, 0, 0);
    // Stones round the near edge.
    const struct {
        double x, y, rx, ry;
    } stones[] = {{40, 500, 46, 22},
                  {98, 508, 30, 16},
                  {232, 510, 40, 18},
                  {292, 502, 26, 14},
                  {330, 512, 34, 18},
                  {kFallX1 - 20, kFallBottom + 10, 18, 10},
                  {kFallX2 + 22, kFallBottom + 12, 20, 10}};
    for (const auto& s : stones) {
        Ellipse(cr, s.x, s.y, s.rx, s.ry);
        SetRadial(cr, s.x - s.rx * 0.3, s.y - s.ry * 0.6, 1, s.x, s.y, s.rx,
                  {{0.0, Hex(0x6a5078)}, {0.5, Hex(0x34244a)}, {1.0, Hex(0x160e22)}});
        cairo_fill(cr);
    }
}

// The crown's outline: many small clusters of leaves inside a few big
// rounded masses, so its edge is broken like foliage.
void CrownPath(cairo_t* cr)
{
    Rng rng("menu_bk crown");
    const struct {
        double x, y, rx, ry;
    } masses[] = {{730, 40, 110, 90}, {690, 150, 70, 50}, {780, 170, 70, 60}, {650, 70, 40, 50}};
    for (const auto& m : masses)
        for (int i = 0; i < 90; ++i) {
            const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Uniform());
            Circle(cr, m.x + std::cos(a) * m.rx * d, m.y + std::sin(a) * m.ry * d, rng.Range(9, 20));
        }
}

void Tree(Image& front)
{
    Image trunk(kW, kH);
    cairo_t* cr = trunk.Cr();
    // The trunk, with roots spreading into the hill.
    cairo_move_to(cr, kTrunkX - 60, kH);
    cairo_curve_to(cr, kTrunkX - 30, 566, kTrunkX - 24, 440, kTrunkX - 30, 300);
    cairo_curve_to(cr, kTrunkX - 34, 230, kTrunkX - 20, 170, kTrunkX - 10, 120);
    cairo_line_to(cr, kTrunkX + 34, 120);
    cairo_curve_to(cr, kTrunkX + 30, 220, kTrunkX + 26, 400, kTrunkX + 32, 520);
    cairo_curve_to(cr, kTrunkX + 40, 560, kTrunkX + 70, 590, kTrunkX + 90, kH);
    cairo_close_path(cr);
    // The bough that carries the lantern.
    cairo_move_to(cr, kTrunkX - 26, 252);
    cairo_curve_to(cr, kTrunkX - 60, 236, kLanternX + 40, 222, kLanternX - 6, 236);
    cairo_curve_to(cr, kLanternX + 40, 234, kTrunkX - 50, 254, kTrunkX - 24, 278);
    cairo_close_path(cr);
    SetLinear(cr, kTrunkX - 40, 0, kTrunkX + 40, 0, {{0.0, Hex(0x3a2434)}, {0.4, Hex(0x26182a)}, {1.0, Hex(0x120a14)}});
    cairo_fill(cr);
    // Bark: long dark grooves.
    Rng rng("menu_bk bark");
    for (int i = 0; i < 12; ++i) {
        const double x = kTrunkX + rng.Range(-22, 24);
        cairo_move_to(cr, x, rng.Range(130, 300));
        cairo_curve_to(cr, x + rng.Range(-6, 6), 380, x + rng.Range(-8, 8), 480, x + rng.Range(-10, 10), 590);
        cairo_set_line_width(cr, rng.Range(1, 2.5));
        cairo_set_source_rgba(cr, 0.05, 0.02, 0.06, 0.6);
        cairo_stroke(cr);
    }
    RimLight(trunk, -2, 0, 1.0, Hex(0xc88080), 0.45);
    Paste(front, trunk, 0, 0);

    Image crown = ShapeMask(kW, kH, CrownPath);
    cairo_t* ccr = crown.Cr();
    cairo_save(ccr);
    cairo_set_operator(ccr, CAIRO_OPERATOR_ATOP);
    cairo_rectangle(ccr, 0, 0, kW, kH);
    SetLinear(ccr, 620, 240, 800, -40, {{0.0, Hex(0x3a2a4a)}, {0.5, Hex(0x261a38)}, {1.0, Hex(0x1a1028)}});
    cairo_fill(ccr);
    // Darker hollows among the leaves.
    Rng leaves("menu_bk foliage");
    for (int i = 0; i < 70; ++i) {
        Circle(ccr, leaves.Range(620, 820), leaves.Range(-40, 230), leaves.Range(6, 14));
        cairo_set_source_rgba(ccr, 0.06, 0.03, 0.1, 0.35);
        cairo_fill(ccr);
    }
    cairo_restore(ccr);
    // Lit clusters on the side of the afterglow, then its light on the edges there.
    for (int i = 0; i < 50; ++i) {
        const double x = leaves.Range(620, 760), y = leaves.Range(60, 240);
        Circle(ccr, x, y, leaves.Range(5, 10));
        cairo_set_source_rgba(ccr, 0.5, 0.32, 0.45, 0.3);
        cairo_set_operator(ccr, CAIRO_OPERATOR_ATOP);
        cairo_fill(ccr);
    }
    cairo_set_operator(ccr, CAIRO_OPERATOR_OVER);
    RimLight(crown, -2, 1.5, 1.0, Hex(0xd89090), 0.45);
    NoiseShade(crown, 861, 10, 0.06);
    Paste(front, crown, 0, 0);

    // The lantern on its cord, warm glass in a dark frame.
    cairo_t* fcr = front.Cr();
    cairo_move_to(fcr, kLanternX, 236);
    cairo_line_to(fcr, kLanternX, kLanternY - 14);
    cairo_set_line_width(fcr, 1.5);
    cairo_set_source_rgb(fcr, 0.15, 0.1, 0.12);
    cairo_stroke(fcr);
    Image glass = ShapeMask(kW, kH, [](cairo_t* c) { RoundedRect(c, kLanternX - 7, kLanternY - 10, 14, 20, 3); });
    Glow(front, glass, 10, Hex(0xffc060, 0.9), 2.0);
    RoundedRect(fcr, kLanternX - 7, kLanternY - 10, 14, 20, 3);
    SetRadial(fcr, kLanternX, kLanternY, 1, kLanternX, kLanternY, 12,
              {{0.0, Hex(0xfffbe0)}, {0.5, Hex(0xffd070)}, {1.0, Hex(0xe08a30)}});
    cairo_fill(fcr);
    Polygon(
        fcr,
        {{kLanternX - 10.0, kLanternY - 10.0}, {kLanternX, kLanternY - 17.0}, {kLanternX + 10.0, kLanternY - 10.0}});
    cairo_rectangle(fcr, kLanternX - 9, kLanternY + 10, 18, 3);
    cairo_set_source_rgb(fcr, 0.18, 0.1, 0.1);
    cairo_fill(fcr);
    cairo_rectangle(fcr, kLanternX - 1, kLanternY - 10, 2, 20);
    cairo_fill(fcr);
}

// The near hills framing the bottom corners, with grass tufts along their crests.
void NearHills(Image& front)
{
    cairo_t* cr = front.Cr();
    cairo_save(cr);
    cairo_move_to(cr, 0, kH);
    cairo_line_to(cr, 0, 520);
    cairo_curve_to(cr, 90, 512, 180, 526, 260, 548);
    cairo_curve_to(cr, 320, 566, 380, 584, 440, 600);
    cairo_close_path(cr);
    // A low rise in the middle, under the menu, hides the cliff's foot.
    cairo_move_to(cr, 280, kH);
    cairo_curve_to(cr, 340, 560, 390, 528, 450, 526);
    cairo_curve_to(cr, 520, 526, 570, 560, 620, kH);
    cairo_close_path(cr);
    cairo_move_to(cr, kW, kH);
    cairo_line_to(cr, kW, 500);
    cairo_curve_to(cr, 720, 506, 640, 520, 580, 546);
    cairo_curve_to(cr, 530, 566, 470, 588, 420, 600);
    cairo_close_path(cr);
    SetLinear(cr, 0, 500, 0, 600, {{0.0, Hex(0x24183a)}, {1.0, Hex(0x0e0818)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// The water falls behind the front layer's slot: the slot is cut from the
// front with soft edges, leaving a little rock over the water's first pixels.
void CutSlot(Image& front)
{
    Image keep(kW, kH);
    keep.Fill(Hex(0xffffff));
    cairo_t* cr = keep.Cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, kFallX1 + 1, kFallTop + 7);
    for (int y = kFallTop + 7; y <= kFallBottom - 6; y += 8)
        cairo_line_to(cr, kFallX1 + 1 + 2 * Fbm(y / 12.0, 0.5, 871, 2), y);
    for (int y = kFallBottom - 6; y >= kFallTop + 7; y -= 8)
        cairo_line_to(cr, kFallX2 - 1 + 2 * Fbm(y / 12.0, 2.5, 872, 2), y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    Blur(keep, 1.2);
    MaskWith(front, keep);
}

// ---- The layers the layout moves ----

// A band of soft clouds, 1024 x 192, repeating across its width, so that the
// layout can let it drift by scrolling its texture.
void Clouds(const std::string& path)
{
    Image img(1024, 192);
    img.BeginPixels();
    for (int y = 0; y < img.Height(); ++y) {
        // Two strata, thicker low down.
        const double band = std::exp(-std::pow((y - 70) / 30.0, 2)) * 0.7 + std::exp(-std::pow((y - 140) / 24.0, 2));
        for (int x = 0; x < img.Width(); ++x) {
            const double n = TiledFbm(x / 1024.0 * 6, y / 1024.0 * 6 * 3.0, 6, 881, 5);
            const double d = std::clamp((n * 0.5 + 0.5) * band * 1.7 - 0.55, 0.0, 1.0);
            if (d <= 0)
                continue;
            const double t = y / 192.0;
            const Rgba c = Mix(Hex(0x9a78b8), Hex(0xffb898), std::clamp(t * 1.3 - 0.1, 0.0, 1.0));
            img.Put(x, y, WithAlpha(Lighten(c, d * 0.25), std::min(0.6, d * 1.2)));
        }
    }
    img.EndPixels();
    WritePng(img, path);
}

// Falling water, 128 x 256, repeating from top to bottom: a broad veil on the
// left half, the bright core on the right half, each with clear margins so
// that the filtering never reaches the other half.
void Water(const std::string& path)
{
    Image img(128, 256);
    img.BeginPixels();
    for (int half = 0; half < 2; ++half)
        for (int y = 0; y < 256; ++y)
            for (int xi = 0; xi < 64; ++xi) {
                const double fy = y / 256.0 * 2 * M_PI;
                // Edges that move in and out along the fall.
                const double margin =
                    (half ? 10 : 4) + 2.5 * std::sin(fy * 2 + half * 1.7) + 1.5 * std::sin(fy * 5 + 0.4);
                const double edge = std::min(xi - margin, 63 - margin - xi);
                if (edge <= 0)
                    continue;
                const double fade = std::min(1.0, edge / 6.0);
                double s = 0;
                const int freqs[4] = {1, 2, 3, 5};
                for (int k = 0; k < 4; ++k)
                    s += std::sin(fy * freqs[k] + 2 * M_PI * Fbm(xi / 7.0, k * 1.7 + half, 891, 3)) / (k + 1);
                const double streak = Fbm(xi / 4.0, half * 3.0, 892, 3);
                const double v = std::clamp(0.55 + 0.35 * streak + 0.2 * s, 0.0, 1.0);
                const Rgba c = Mix(Hex(0xb8a8e0), Hex(0xfff8ff), v);
                const double a = fade * (half ? 0.55 + 0.4 * v : 0.25 + 0.3 * v);
                img.Put(half * 64 + xi, y, WithAlpha(c, a));
            }
    img.EndPixels();
    WritePng(img, path);
}

// Dark grass along the bottom, a few tips lit by the afterglow: 1024 x 64.
void Grass(const std::string& path)
{
    Image img(1024, 64);
    cairo_t* cr = img.Cr();
    Rng rng("menu_grass blades");
    for (int i = 0; i < 340; ++i) {
        const double x = rng.Range(0, 1024), h = 8 + 50 * std::pow(rng.Uniform(), 1.6), bend = rng.Range(-16, 16);
        const double w = rng.Range(1.5, 3.0);
        cairo_move_to(cr, x - w, 64);
        cairo_curve_to(cr, x - w * 0.5, 64 - h * 0.5, x + bend * 0.4, 64 - h * 0.8, x + bend, 64 - h);
        cairo_curve_to(cr, x + bend * 0.4 + 0.8, 64 - h * 0.8, x + w * 0.5, 64 - h * 0.5, x + w, 64);
        cairo_close_path(cr);
        const Rgba body = Mix(Hex(0x140c20), Hex(0x1c2430), rng.Uniform());
        const Rgba tip = rng.Uniform() < 0.3 ? Hex(0x6a4460) : Mix(body, Hex(0x3a2a48), 0.6);
        SetLinear(cr, 0, 64 - h, 0, 64, {{0.0, tip}, {0.4, Mix(tip, body, 0.7)}, {1.0, body}});
        cairo_fill(cr);
    }
    WritePng(img, path);
}

// ---- The title ----

struct TitleArt {
    Image picture{kTitleW, kTitleH};
    std::vector<Point> sparkles; // on the screen
};

TitleArt Title()
{
    TitleArt art;
    Image& img = art.picture;
    Typeface serif("DejaVuSerif-Bold.ttf");
    const double cx = kTitleW / 2.0, baseline = kTitleBaseline;
    Image mask = GildedText(img, serif, "Orvanthe", 100, cx, baseline);
    cairo_t* cr = img.Cr();

    // The flourish with its jewel.
    const double fy = baseline + 30;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 22, fy);
        cairo_curve_to(cr, cx + side * 84, fy - 8, cx + side * 136, fy + 12, cx + side * 196, fy - 4);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1.0, 0.82, 0.42, 0.95);
        cairo_stroke(cr);
        Circle(cr, cx + side * 199, fy - 5, 3.2);
        cairo_fill(cr);
    }
    Image jewel = ShapeMask(kTitleW, kTitleH, [&](cairo_t* c) { RoundedPolygon(c, RegularPolygon(cx, fy, 12, 4), 2); });
    Glow(img, jewel, 6, Hex(0xc080ff, 0.8), 1.5);
    cairo_new_path(cr);
    RoundedPolygon(cr, RegularPolygon(cx, fy, 12, 4), 2);
    SetRadial(cr, cx - 4, fy - 5, 1, cx, fy, 13, {{0.0, Hex(0xf4e0ff)}, {0.4, Hex(0xa060e8)}, {1.0, Hex(0x4a1a90)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 1.0);
    cairo_stroke(cr);

    // Sparkles glint on the letters' upper edges, a little way in, every 20
    // units across the word, and on the jewel.
    for (int x = 6; x < kTitleW; x += 20) {
        for (int y = 0; y + 3 < kTitleH; ++y)
            if (mask.Alpha(x, y) > 0.9) {
                if (mask.Alpha(x, y + 3) > 0.9)
                    art.sparkles.push_back({double(kTitleX + x), double(kTitleY + y + 3)});
                break;
            }
    }
    art.sparkles.push_back({kTitleX + cx, kTitleY + fy});
    return art;
}

// ---- The layout ----

std::string Key(double x, double y, double scale, double time)
{
    return "{" + Number(x) + ", " + Number(y) + ", " + Number(scale) + ", " + Number(scale) + ", 0, 0, 0, " +
           Number(time) + "}";
}

// A firefly wandering back and forth through its points, swelling and fading.
std::string Firefly(double delay, const std::vector<Point>& points, double seconds)
{
    std::string s = "  { Type = 1, Delay = " + Number(delay) +
                    ", Image = \"scene_mote.png\", BlendMode = \"add\", SrcRect = {0, 0, 16, 16},\n"
                    "    DrawEx = { Type = 0";
    for (size_t i = 0; i < points.size(); ++i)
        s += ", " + Key(points[i].x, points[i].y, i % 2 ? 1.1 : 0.5, seconds * i / (points.size() - 1));
    return s + " } },\n";
}

std::string Layout(const TitleArt& title)
{
    const double fallCx = (kFallX1 + kFallX2) / 2.0, fallCy = (kFallTop + kFallBottom) / 2.0;
    const double fallH = kFallBottom - kFallTop;
    std::string s = GeneratedHeader("media/art/menuscene.cpp");
    s += "-- The main menu's background, drawn in list order: the painting, the clouds drifting behind the\n"
         "-- cliff and the tree, the water falling in the cliff's slot, the painting's front, the leaves and\n"
         "-- the lantern's glow, birds, fireflies, the grass along the bottom and the title.\n";
    s += "menu_bk = {\n";
    s += "  { Type = 0, Image = \"menu_bk.jpg\", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },\n";
    s += "  { Type = 1, Image = \"menu_clouds.png\", SrcRect = {0, 0, 800, 192}, MoveUV = {0.005, 0},\n"
         "    DrawEx = { Type = 2, " +
         Key(400, 150, 1, 0) + " } },\n";
    s += "  { Type = 1, Image = \"menu_water.png\", SrcRect = {0, 0, 64, 256}, MoveUV = {0, -0.45},\n"
         "    DrawEx = { Type = 2, {" +
         Number(fallCx) + ", " + Number(fallCy) + ", " + Number((kFallX2 - kFallX1 + 12) / 64.0) + ", " +
         Number(fallH / 256.0) + ", 0, 0, 0, 0} } },\n";
    s += "  { Type = 1, Image = \"menu_water.png\", SrcRect = {64, 0, 128, 256}, MoveUV = {0, -0.8},\n"
         "    DrawEx = { Type = 2, {" +
         Number(fallCx) + ", " + Number(fallCy) + ", " + Number((kFallX2 - kFallX1) / 64.0) + ", " +
         Number(fallH / 256.0) + ", 0, 0, 0, 0} } },\n";
    s += "  { Type = 0, Image = \"menu_front.png\", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },\n";
    s += "  { Type = 4, Image = \"scene_leaves.png\", Velocity = 0.07,\n"
         "    SrcRectList = { {0, 0, 32, 32, 0, 14}, {32, 0, 64, 32, 0, 14}, {64, 0, 96, 32, 0, 14}, {96, 0, 128, 32, "
         "0, 14} },\n"
         "    LeavesList = {\n";
    Rng rng("menu_bk leaves");
    for (int i = 0; i < 16; ++i) {
        const double x = 652 + i * 10 + rng.Range(-4, 4), y = 196 + 26 * std::sin(i * 0.9) + rng.Range(0, 20);
        s += "      {" + Number(std::round(x)) + ", " + Number(std::round(y)) + ", " +
             Number(std::round(rng.Range(-0.8, 0.8) * 100) / 100) + ", " +
             Number(std::round(rng.Range(0.6, 0.9) * 100) / 100) + ", " + std::to_string(i % 4) +
             ", 0.32, 0.24, 0.38, 1},\n";
    }
    s += "    } },\n";
    // The lantern's glow breathes slowly.
    s += "  { Type = 1, Image = \"particle_glow.png\", BlendMode = \"add\", SrcRect = {0, 0, 128, 128},\n"
         "    Colour = {1, 0.75, 0.4, 0.8},\n"
         "    DrawEx = { Type = 0, " +
         Key(kLanternX, kLanternY, 0.7, 0) + ", " + Key(kLanternX, kLanternY, 0.95, 2.5) + " } },\n";
    // Two birds cross the sky now and then.
    for (int b = 0; b < 2; ++b) {
        const double y = 104 + b * 18, lag = b * 0.7;
        s += "  { Type = 1, Delay = " + Number(5 + lag) +
             ", Image = \"scene_bird.png\", SrcRect = {0, 0, 128, 24},\n"
             "    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },\n"
             "    DrawEx = { Type = 1, " +
             Key(-40, y, 1, 0) + ", " + Key(840, y - 30, 1, 20) + ", " + Key(840, y - 30, 1, 45) + " } },\n";
    }
    s += Firefly(0, {{90, 460}, {120, 440}, {150, 452}, {118, 470}, {86, 456}}, 9);
    s += Firefly(1.5, {{250, 470}, {226, 446}, {268, 438}, {290, 462}}, 8);
    s += Firefly(3, {{60, 540}, {96, 520}, {70, 500}, {40, 522}}, 7);
    s += Firefly(0.8, {{600, 470}, {630, 450}, {662, 468}, {628, 490}, {596, 480}}, 10);
    s += Firefly(2.2, {{700, 520}, {724, 496}, {760, 510}, {742, 540}}, 8);
    s += Firefly(4, {{612, 280}, {640, 300}, {668, 284}, {650, 262}}, 6);
    s += "  -- The source starts below the strip's top rows, so the filtered edge never picks up the ground row.\n";
    s += "  { Type = 3, Image = \"menu_grass.png\", SrcRect = {0, 2, 1024, 64}, NumsCell = {11, 2}, MeshSize = {880, "
         "128}, Pos = {0, 540} },\n";
    s += "  { Type = 0, Image = \"menu_title.png\", Pos = {" + std::to_string(kTitleX) + ", " +
         std::to_string(kTitleY) + "}, SrcRect = {0, 0, " + std::to_string(kTitleW) + ", " + std::to_string(kTitleH) +
         "} },\n";
    s += "}\n\n";
    s += "-- Points on the title's letters where the menu lets sparkles appear.\n";
    s += "Title = {\n  List2 = {\n";
    for (const Point& p : title.sparkles)
        s += "    {" + Number(p.x) + ", " + Number(p.y) + "},\n";
    s += "  },\n}\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Image back(kW, kH);
        Sky(back);
        Valley(back);
        Image front(kW, kH);
        Cliff(front);
        Pool(front);
        NearHills(front);
        Tree(front);
        // The whole painting (with the rock behind the water), then the front without it.
        Paste(back, front, 0, 0);
        WriteJpeg(back, folder + "menu_bk.jpg", 92);
        CutSlot(front);
        WritePng(front, folder + "menu_front.png");
        Clouds(folder + "menu_clouds.png");
        Water(folder + "menu_water.png");
        Grass(folder + "menu_grass.png");
        const TitleArt title = Title();
        WritePng(title.picture, folder + "menu_title.png");
        WriteTextFile(folder + "menu_bk.lua", Layout(title));
    });
}
