// The pictures of the particle effects and the beam ribbon "line01.png".
// White shapes in the alpha channel (the effects tint them), centred, with a
// clear border of at least 2 pixels; the chain link and the stone chip carry
// their own colours.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"

using namespace art;

namespace {

// A white picture whose alpha is f(x, y) measured from the centre, averaged
// over 4 × 4 samples per pixel and cleared in a border of 2 pixels.
Image WhiteField(int w, int h, const std::function<double(double, double)>& alpha)
{
    Image img(w, h);
    img.BeginPixels();
    // Only pixels at least 2 in from every edge are computed; the outer 2-pixel frame is never
    // written, which gives the clear border the effects expect.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            double sum = 0;
            // Each pixel averages 16 samples at quarter-pixel offsets, each clamped to 0..1 first;
            // an alpha of 1 everywhere gives 16/16 = 1. With w = 64, pixel 32's samples sit at x =
            // 0.125 to 0.875, so the field's centre falls between pixels 31 and 32.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    sum += std::clamp(alpha(x + (sx + 0.5) / 4 - w / 2.0, y + (sy + 0.5) / 4 - h / 2.0), 0.0, 1.0);
            // Pixels whose samples all clamp to 0 are not written at all.
            if (sum > 0)
                img.Put(x, y, {1, 1, 1, sum / 16});
        }
    img.EndPixels();
    return img;
}

// 1 at the centre, easing to 0 at the radius and 0 beyond it; for example r = 15, radius 30, power
// 2.2 gives 0.5^2.2 ≈ 0.22.
double Falloff(double r, double radius, double power) { return r >= radius ? 0.0 : std::pow(1.0 - r / radius, power); }

// A tapering ray along the x axis from the centre: thin, brightest at the core.
double Ray(double along, double across, double length, double width)
{
    // A ray covers only the positive side of its axis, up to its length.
    if (along < 0 || along >= length)
        return 0;
    double t = along / length;
    // The half-width narrows linearly from width + 0.35 at the core to 0.35 at the tip, so the
    // divisor below never reaches zero.
    double w = width * (1 - t) + 0.35;
    // On the axis at half length this is 0.5^1.4 ≈ 0.38.
    return std::exp(-(across * across) / (w * w)) * std::pow(1 - t, 1.4);
}

double Star(double x, double y, int rays, double length, double width, double diagonalLength)
{
    double a = 0;
    for (int i = 0; i < rays; ++i) {
        double angle = i * 2 * M_PI / rays;
        // Rotates the point into the ray's frame: along is the projection onto the ray's
        // direction, across is the perpendicular offset.
        double along = x * std::cos(angle) + y * std::sin(angle);
        double across = -x * std::sin(angle) + y * std::cos(angle);
        // With 8 rays the odd indices point along the diagonals and get the shorter length; with
        // any other count diagonalLength is ignored, which is why Star4 passes 0.
        double len = (i % 2 == 1 && rays == 8) ? diagonalLength : length;
        // Rays are combined by maximum, not sum, so crossing rays do not add up.
        a = std::max(a, Ray(along, across, len, width));
    }
    double r = std::hypot(x, y);
    // A tight round core plus a faint wide haze; at the centre this is 1 + 0.25, which WhiteField
    // clamps to 1.
    return std::max(a, std::exp(-(r * r) / 9.0)) + 0.25 * std::exp(-(r * r) / 64.0);
}

Image Dot()
{
    // Radius 30 stops exactly at the 2-pixel border of a 64-pixel field.
    return WhiteField(64, 64, [](double x, double y) { return Falloff(std::hypot(x, y), 30, 2.2); });
}

Image Glow()
{
    // The 0.8 factor caps the peak alpha of the glow.
    return WhiteField(128, 128, [](double x, double y) { return 0.8 * Falloff(std::hypot(x, y), 62, 2.2); });
}

Image Spark()
{
    return WhiteField(32, 32, [](double x, double y) {
        double r = std::hypot(x, y);
        double core = std::exp(-(r * r) / 2.6);
        double halo = 0.45 * Falloff(r, 9, 2.0);
        // Two thin bars along the axes form a small cross glint, each fading to nothing 13 pixels
        // out.
        double glint = 0.35 * (std::exp(-y * y / 0.5) * Falloff(std::fabs(x), 13, 1.5) +
                               std::exp(-x * x / 0.5) * Falloff(std::fabs(y), 13, 1.5));
        return core + halo + glint;
    });
}

Image Star4()
{
    return WhiteField(64, 64, [](double x, double y) { return Star(x, y, 4, 29, 2.4, 0); });
}
Image Star8()
{
    return WhiteField(64, 64, [](double x, double y) { return Star(x, y, 8, 29, 2.4, 18); });
}

Image Ring()
{
    return WhiteField(128, 128, [](double x, double y) {
        // d is the distance from a circle of radius 56, giving a soft band around it.
        double d = std::hypot(x, y) - 56;
        // This factor ramps alpha from 1 at r = 59.5 down to 0 at r = 61.5, keeping the ring
        // inside the 62-pixel half-width left after the border.
        return std::exp(-(d * d) / 7.0) * std::clamp((61.5 - std::hypot(x, y)) / 2.0, 0.0, 1.0);
    });
}

Image Flare()
{
    return WhiteField(128, 128, [](double x, double y) {
        double r = std::hypot(x, y);
        double core = std::exp(-(r * r) / 25.0);
        double halo = 0.45 * Falloff(r, 40, 2.0);
        // A horizontal streak, thin in y, reaching nearly the full width before fading out at |x|
        // = 62.
        double streak = 0.7 * std::exp(-(y * y) / 1.6) * Falloff(std::fabs(x), 62, 1.3);
        return core + halo + streak;
    });
}

Image RayStreak()
{
    return WhiteField(128, 32, [](double x, double y) {
        // Maps x = -62..62 onto t = 0..1; sin(πt) is 0 at both ends, so the streak tapers to
        // points at both tips.
        double t = std::clamp((x + 62) / 124.0, 0.0, 1.0);
        double taper = std::pow(std::sin(M_PI * t), 1.6);
        // The soft width is 1.2 at the tips and 5.7 in the middle.
        double width = 1.2 + 4.5 * std::sin(M_PI * t);
        return taper * (0.75 * std::exp(-(y * y) / (width * width)) + 0.35 * std::exp(-(y * y) / 1.2));
    });
}

Image Puff()
{
    uint64_t seed = HashName("particle_puff");
    return WhiteField(64, 64, [seed](double x, double y) {
        double r = std::hypot(x, y);
        double angle = std::atan2(y, x);
        // Noise is sampled on a circle of radius 1.6 around (3, 3), so angles -π and π hit the
        // same point and the lumpy edge closes without a seam.
        double lumpy = 22 + 5 * ValueNoise(std::cos(angle) * 1.6 + 3, std::sin(angle) * 1.6 + 3, seed);
        // The body fades to zero 6 pixels beyond the lumpy radius.
        double body = Falloff(r, lumpy + 6, 1.6);
        double cloud = 0.65 + 0.35 * Fbm(x / 9 + 10, y / 9 + 10, seed + 1, 4);
        return 0.9 * body * cloud;
    });
}

Image Shard()
{
    Image img(32, 32);
    cairo_t* cr = img.Cr();
    // The quad a-b-c-d is split along a-c into two facets, a brighter one and a greyer one.
    Point a{7, 27}, b{12.5, 11}, c{25.5, 4.5}, d{17.5, 21.5};
    Polygon(cr, {a, b, c});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    Polygon(cr, {a, c, d});
    cairo_set_source_rgba(cr, 0.82, 0.86, 0.9, 0.75);
    cairo_fill(cr);
    Polygon(cr, {a, b, c, d});
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    // A thinner ridge line along the shared edge a-c.
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    return img;
}

Image Flake()
{
    Image img(32, 32);
    cairo_t* cr = img.Cr();
    cairo_translate(cr, 16, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int arm = 0; arm < 6; ++arm) {
        // Save and restore keep each arm's rotation from compounding; without them the arms would
        // sit at 0°, 60°, 180° and so on.
        cairo_save(cr);
        cairo_rotate(cr, arm * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -12.5);
        for (double at : {-5.5, -9.0}) {
            // Two pairs of side branches per arm, at 5.5 and 9 from the centre; the outer pair is
            // shorter (2.6 against 3.6).
            double len = at < -8 ? 2.6 : 3.6;
            cairo_move_to(cr, 0, at);
            // Equal x and y offsets make each branch leave the arm at 45°.
            cairo_line_to(cr, -len, at - len);
            cairo_move_to(cr, 0, at);
            cairo_line_to(cr, len, at - len);
        }
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The hub is filled with the white source still set from before the loop.
    Circle(cr, 0, 0, 2.2);
    cairo_fill(cr);
    return img;
}

Image Arrow()
{
    Image img(48, 48);
    Image shape = ShapeMask(48, 48, [](cairo_t* cr) {
        RoundedPolygon(cr, {{17, 5}, {31, 5}, {31, 22}, {41, 22}, {24, 42}, {7, 22}, {17, 22}}, 3);
    });
    cairo_t* cr = img.Cr();
    RoundedPolygon(cr, {{17, 5}, {31, 5}, {31, 22}, {41, 22}, {24, 42}, {7, 22}, {17, 22}}, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.0);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    // The dark 4-pixel stroke is drawn first; the white fill then covers its inner half, leaving a
    // 2-pixel outline outside the shape.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return img;
}

Image ChainLink()
{
    Image link(32, 32);
    cairo_t* cr = link.Cr();
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, -0.5);
    Ellipse(cr, 0, 0, 12.5, 8.2);
    // The inner ellipse is a separate sub-path, and with the even-odd rule it becomes a hole,
    // turning the disc into a ring.
    cairo_new_sub_path(cr);
    Ellipse(cr, 0, 0, 8.0, 3.8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The gradient runs top to bottom in the rotated frame, from light to dark.
    SetLinear(cr, 0, -8, 0, 8, {{0.0, Hex(0xf4f6fa)}, {0.45, Hex(0xa4acba)}, {1.0, Hex(0x474d5a)}});
    // Preserve keeps both ellipses so the outline traces the outer and inner edges.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.16, 0.95);
    cairo_stroke(cr);
    Bevel(link, {1.0, 3.0, 0.5, 0.35, 225, 50});
    return link;
}

Image StoneChip()
{
    Image chip(32, 32);
    cairo_t* cr = chip.Cr();
    std::vector<Point> pts = {{6, 18}, {10, 8}, {19, 5}, {27, 11}, {26, 23}, {16, 27}, {8, 25}};
    Polygon(cr, pts);
    SetLinear(cr, 0, 5, 0, 27, {{0.0, Hex(0xb8a48c)}, {1.0, Hex(0x5e4c3c)}});
    cairo_fill(cr);
    // The noise is applied after the base fill and before the highlight facet, so the highlight
    // stays unshaded.
    NoiseShade(chip, HashName("particle_stone"), 3.5, 0.18);
    Polygon(cr, {{10, 8}, {19, 5}, {27, 11}, {18, 12}});
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.35);
    cairo_fill(cr);
    Bevel(chip, {1.0, 3.0, 0.5, 0.45, 225, 50});
    // The same outline points are stroked last, on top of the bevel and shading.
    Polygon(cr, pts);
    cairo_set_line_width(cr, 0.9);
    cairo_set_source_rgba(cr, 0.18, 0.12, 0.08, 0.9);
    cairo_stroke(cr);
    return chip;
}

Image Swirl()
{
    return WhiteField(128, 128, [](double x, double y) {
        double r = std::hypot(x, y);
        double angle = std::atan2(y, x);
        double a = 0;
        for (int arm = 0; arm < 3; ++arm) {
            // Each arm's angle grows by 0.085 radians per pixel of radius, which makes a spiral;
            // at r = 60 it has turned about 5.1 radians.
            double centre = r * 0.085 + arm * 2 * M_PI / 3;
            // std::remainder wraps the difference into -π..π, so an arm near angle ±π is still
            // matched.
            double d = std::remainder(angle - centre, 2 * M_PI);
            double width = 0.22 + r * 0.006;
            a = std::max(a, std::exp(-(d * d) / (width * width)));
        }
        // The envelope ramps in over the first 8 pixels, keeping the arms from piling up at the
        // centre, and fades out by r = 60.
        double envelope = std::clamp(r / 8.0, 0.0, 1.0) * Falloff(r, 60, 0.8);
        return a * envelope + 0.3 * std::exp(-(r * r) / 40.0);
    });
}

// The colour bomb's beam, drawn additively along a ribbon: the texture runs
// from the faded tail (left) to the bright head (right), soft across its height.
Image Line()
{
    Image img(128, 32);
    img.BeginPixels();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            double t = (x + 0.5) / 128.0;
            // Brightness rises to 1 at t = 0.88, holds there to t = 0.9, and then drops linearly
            // to 0.6 at the right edge; at t = 0.95 it is 1 - 0.5 × 0.4 = 0.8.
            double along = std::pow(std::clamp(t / 0.88, 0.0, 1.0), 1.3) *
                           (t > 0.9 ? std::max(0.0, 1 - (t - 0.9) / 0.1 * 0.4) : 1.0);
            double v = (y + 0.5) / 32.0 - 0.5;
            // A wide glow plus a narrow core; at the centre line these sum to 1.3, which the next
            // line clamps to 1.
            double across = std::exp(-(v * v) / 0.035) * 0.8 + std::exp(-(v * v) / 0.004) * 0.5;
            double a = std::clamp(along * across, 0.0, 1.0);
            // A warm white core tinting to gold at the edges.
            Rgba c = Mix(Hex(0xffd27a), Hex(0xffffff), std::exp(-(v * v) / 0.01));
            img.Put(x, y, WithAlpha(c, a));
        }
    img.EndPixels();
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // The folder is joined directly to each file name, with no separator added between them.
    return RunRecipe(argc, argv, [](const std::string& folder) {
        WritePng(Dot(), folder + "particle_dot.png");
        WritePng(Glow(), folder + "particle_glow.png");
        WritePng(Spark(), folder + "particle_spark.png");
        WritePng(Star4(), folder + "particle_star4.png");
        WritePng(Star8(), folder + "particle_star8.png");
        WritePng(Ring(), folder + "particle_ring.png");
        WritePng(Flare(), folder + "particle_flare.png");
        WritePng(RayStreak(), folder + "particle_ray.png");
        WritePng(Puff(), folder + "particle_puff.png");
        WritePng(Shard(), folder + "particle_shard.png");
        WritePng(Flake(), folder + "particle_flake.png");
        WritePng(Arrow(), folder + "particle_arrow.png");
        WritePng(ChainLink(), folder + "particle_chain.png");
        WritePng(StoneChip(), folder + "particle_stone.png");
        WritePng(Swirl(), folder + "particle_swirl.png");
        WritePng(Line(), folder + "line01.png");
    });
}
