// World 1's scene: the valley where the great tree stands bare, bound by
// four chains to four stone pillars. The recipe draws the painted layers and
// props and writes the files that place them, so every piece sits where the
// others expect it (media/art/TreeLayout.h):
//   tree_sky.jpg      the clear sky ("Sky_03"), tinted purple at night;
//   tree_rain1.png,   the rain clouds, a closed cover and a broken one,
//   tree_rain2.png    each repeating across its width so they can drift;
//   tree_land.jpg     the valley, the pillars and the bare tree (sky cut away);
//   tree_front.png    ferns and grass in front of everything;
//   tree_props.png    the four chains, the shackle and the moon;
//   tree_light.png    the glow round the crown once the tree is awake;
//   tree_leaves.png   the four leaves the crown grows;
//   tree_bk.lua, tree_bk_ex.lua, leaves.lua  the layout, the named sprites
//                     and the crown's leaves, one at each twig's end.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/art/TreeLayout.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Landscape.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;
using namespace tree;

namespace {

constexpr int kW = kScreenW, kH = kScreenH;
constexpr int kSkyH = 420;
constexpr int kCloudW = 1024, kCloudH = 256;
constexpr int kFrontY = 440;

const Rgba kBarkLight = Hex(0x7a5232), kBarkMid = Hex(0x5a3a22), kBarkDark = Hex(0x2e1c10);

// ---- The tree's boughs: a branching grown from a seed, shared by the
// picture (the bare wood) and the leaves (one cluster at each twig's end) ----

struct Bough {
    double x0, y0, x1, y1, w0, w1;
    int depth;
};

void Grow(std::vector<Bough>& boughs, Rng& rng, double x, double y, double angle, double length, double width,
          int depth)
{
    const double x1 = x + std::cos(angle) * length, y1 = y + std::sin(angle) * length;
    boughs.push_back({x, y, x1, y1, width, width * 0.62, depth});
    if (depth == 4)
        return;
    const int children = depth == 0 ? 3 : 2;
    for (int c = 0; c < children; ++c) {
        const double spread = children == 3 ? (c - 1) * 0.55 : (c == 0 ? -0.42 : 0.42);
        // Boughs lean away from the trunk and bend up toward the light.
        double a = angle + spread + rng.Range(-0.16, 0.16);
        a += (-M_PI / 2 - a) * 0.12;
        Grow(boughs, rng, x1, y1, a, length * rng.Range(0.62, 0.78), width * 0.62, depth + 1);
    }
}

std::vector<Bough> Boughs()
{
    std::vector<Bough> boughs;
    Rng rng("tree boughs");
    // Three main boughs from the fork: up-left, up, up-right.
    Grow(boughs, rng, kTrunkX - 8, kForkY, -M_PI / 2 - 0.78, 120, 30, 1);
    Grow(boughs, rng, kTrunkX, kForkY - 4, -M_PI / 2 + 0.05, 100, 30, 1);
    Grow(boughs, rng, kTrunkX + 8, kForkY, -M_PI / 2 + 0.8, 128, 30, 1);
    return boughs;
}

void DrawBough(cairo_t* cr, const Bough& b)
{
    const double dx = b.x1 - b.x0, dy = b.y1 - b.y0, len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    // A slight bow, so no bough is ruler-straight.
    const double bow = len * 0.06 * ((b.depth % 2) ? 1 : -1);
    const double mx = (b.x0 + b.x1) / 2 + nx * bow, my = (b.y0 + b.y1) / 2 + ny * bow;
    cairo_move_to(cr, b.x0 + nx * b.w0 / 2, b.y0 + ny * b.w0 / 2);
    cairo_curve_to(cr, mx + nx * (b.w0 + b.w1) / 4, my + ny * (b.w0 + b.w1) / 4, b.x1 + nx * b.w1 / 2,
                   b.y1 + ny * b.w1 / 2, b.x1 + nx * b.w1 / 2, b.y1 + ny * b.w1 / 2);
    cairo_line_to(cr, b.x1 - nx * b.w1 / 2, b.y1 - ny * b.w1 / 2);
    cairo_curve_to(cr, b.x1 - nx * b.w1 / 2, b.y1 - ny * b.w1 / 2, mx - nx * (b.w0 + b.w1) / 4,
                   my - ny * (b.w0 + b.w1) / 4, b.x0 - nx * b.w0 / 2, b.y0 - ny * b.w0 / 2);
    cairo_close_path(cr);
}

// ---- The sky and the clouds ----

void ClearSky(const std::string& path)
{
    Image img(kW, kSkyH);
    // The sun's warmth high on the right, a few fair-weather clouds.
    Rng rng("tree_sky clouds");
    DrawFairSky(img, {kSkyH, 0.55, Hex(0xf4f0c8), 690, 70, 50, 230}, rng);
    NoiseShade(img, 1101, 80, 0.04);
    WriteJpeg(img, path, 90);
}

// A band of rain cloud that repeats across its width: `cover` is how much of
// it is cloud (1 a closed ceiling), darker toward its foot.
void RainClouds(const std::string& path, uint64_t seed, double cover, Rgba top, Rgba foot)
{
    Image img(kCloudW, kCloudH);
    img.BeginPixels();
    for (int y = 0; y < kCloudH; ++y)
        for (int x = 0; x < kCloudW; ++x) {
            const double n = TiledFbm(x / 128.0, y / 128.0, kCloudW / 128, seed, 5);
            const double fall = static_cast<double>(y) / kCloudH;
            Rgba c = Mix(top, foot, std::clamp(fall + n * 0.35, 0.0, 1.0));
            c = Lighten(c, std::clamp(-n, 0.0, 1.0) * 0.25);
            double a = 1.0;
            if (cover < 1.0) {
                // Ragged holes, and the band thins out toward its foot.
                a = std::clamp((n + cover - 0.5) * 4.0, 0.0, 1.0) * std::clamp((1.0 - fall) * 2.2, 0.0, 1.0);
            }
            img.Put(x, y, WithAlpha(c, a));
        }
    img.EndPixels();
    WritePng(img, path);
}

// ---- The valley ----

void DrawPillar(Image& img, const Pillar& p, int index)
{
    cairo_t* cr = img.Cr();
    const double base = p.top + p.h;
    Image stone(kW, kH);
    cairo_t* scr = stone.Cr();
    RoundedPolygon(scr,
                   {{p.x - p.w * 0.5, base + 4},
                    {p.x - p.w * 0.42, p.top + 6},
                    {p.x + p.w * 0.42, p.top + 6},
                    {p.x + p.w * 0.5, base + 4}},
                   4);
    SetLinear(scr, p.x - p.w / 2, 0, p.x + p.w / 2, 0,
              {{0.0, Hex(0xd8cdb4)}, {0.45, Hex(0xb0a48c)}, {1.0, Hex(0x6e6454)}});
    cairo_fill(scr);
    // The cap stone, a little wider.
    RoundedRect(scr, p.x - p.w * 0.55, p.top, p.w * 1.1, 10, 3);
    SetLinear(scr, p.x - p.w / 2, 0, p.x + p.w / 2, 0, {{0.0, Hex(0xe8dec8)}, {1.0, Hex(0x7a705e)}});
    cairo_fill(scr);
    NoiseShade(stone, 1200 + index, 9, 0.12);
    // A carved ring with a notch, the pillar's rune.
    const double ry = p.top + p.h * 0.36, rr = p.w * 0.2;
    cairo_arc(scr, p.x, ry, rr, 0, 2 * M_PI);
    cairo_move_to(scr, p.x, ry - rr * 1.6);
    cairo_line_to(scr, p.x, ry + rr * 1.6);
    cairo_set_line_width(scr, std::max(1.5, p.w / 22));
    cairo_set_source_rgba(scr, 0.25, 0.22, 0.18, 0.75);
    cairo_stroke(scr);
    DropShadow(img, stone, 5, 3, 4, Hex(0x1a2a10, 0.45));
    Paste(img, stone, 0, 0);
    (void)cr;
}

void TreeWood(Image& img)
{
    Image wood(kW, kH);
    cairo_t* cr = wood.Cr();
    // The trunk with its roots, and the lowest bough that carries the lantern.
    cairo_move_to(cr, kTrunkX - 96, kGroundY + 14);
    cairo_curve_to(cr, kTrunkX - 52, kGroundY - 10, kTrunkX - 40, kGroundY - 60, kTrunkX - 38, 420);
    cairo_curve_to(cr, kTrunkX - 36, 340, kTrunkX - 30, 290, kTrunkX - 22, kForkY - 6);
    cairo_line_to(cr, kTrunkX + 22, kForkY - 6);
    cairo_curve_to(cr, kTrunkX + 30, 290, kTrunkX + 36, 340, kTrunkX + 38, 420);
    cairo_curve_to(cr, kTrunkX + 40, kGroundY - 60, kTrunkX + 56, kGroundY - 10, kTrunkX + 104, kGroundY + 14);
    cairo_close_path(cr);
    cairo_move_to(cr, kTrunkX + 24, 332);
    cairo_curve_to(cr, kTrunkX + 70, 318, kLanternX - 40, 314, kLanternX + 30, 312);
    cairo_line_to(cr, kLanternX + 30, 318);
    cairo_curve_to(cr, kLanternX - 40, 324, kTrunkX + 70, 332, kTrunkX + 30, 352);
    cairo_close_path(cr);
    const std::vector<Stop> bark = {{0.0, kBarkLight}, {0.45, kBarkMid}, {1.0, kBarkDark}};
    SetLinear(cr, kTrunkX - 60, 0, kTrunkX + 60, 0, bark);
    cairo_fill(cr);
    // Each bough filled on its own, so where two overlap no hole opens.
    for (const Bough& b : Boughs()) {
        DrawBough(cr, b);
        SetLinear(cr, kTrunkX - 60, 0, kTrunkX + 60, 0, bark);
        cairo_fill(cr);
        Circle(cr, b.x1, b.y1, b.w1 / 2);
        SetLinear(cr, kTrunkX - 60, 0, kTrunkX + 60, 0, bark);
        cairo_fill(cr);
    }
    // Bark: long grooves down the trunk, knots on it.
    Rng rng("tree_land bark");
    for (int i = 0; i < 14; ++i) {
        const double x = kTrunkX + rng.Range(-28, 28);
        cairo_move_to(cr, x, rng.Range(kForkY, 330));
        cairo_curve_to(cr, x + rng.Range(-6, 6), 400, x + rng.Range(-8, 8), 480, x + rng.Range(-14, 14), kGroundY);
        cairo_set_line_width(cr, rng.Range(1.2, 2.6));
        cairo_set_source_rgba(cr, 0.12, 0.07, 0.03, 0.55);
        cairo_stroke(cr);
    }
    Ellipse(cr, kTrunkX - 12, 468, 7, 11);
    cairo_set_source_rgba(cr, 0.14, 0.08, 0.04, 0.7);
    cairo_fill(cr);
    NoiseShade(wood, 1301, 14, 0.1);
    DropShadow(img, wood, 8, 4, 6, Hex(0x10200c, 0.4));
    Paste(img, wood, 0, 0);

    // The lantern, unlit: an iron frame round dark glass.
    cairo_t* icr = img.Cr();
    cairo_move_to(icr, kLanternX, 316);
    cairo_line_to(icr, kLanternX, kLanternY - 14);
    cairo_set_line_width(icr, 1.5);
    cairo_set_source_rgb(icr, 0.15, 0.1, 0.08);
    cairo_stroke(icr);
    RoundedRect(icr, kLanternX - 8, kLanternY - 11, 16, 22, 3);
    SetRadial(icr, kLanternX, kLanternY, 1, kLanternX, kLanternY, 13, {{0.0, Hex(0x8a7040)}, {1.0, Hex(0x40301c)}});
    cairo_fill(icr);
    Polygon(icr, {{kLanternX - 11, kLanternY - 11}, {kLanternX, kLanternY - 19}, {kLanternX + 11, kLanternY - 11}});
    cairo_rectangle(icr, kLanternX - 10, kLanternY + 11, 20, 3);
    cairo_rectangle(icr, kLanternX - 1, kLanternY - 11, 2, 22);
    cairo_set_source_rgb(icr, 0.16, 0.11, 0.08);
    cairo_fill(icr);
}

void Land(const std::string& path)
{
    Image img(kW, kH);
    Ridge(img, 1401, 330, 44, 230, Hex(0x86ae78), Hex(0x5a8450));
    Ridge(img, 1402, 408, 30, 170, Hex(0x5a9444), Hex(0x3a6a2c));
    Ridge(img, 1403, 478, 12, 260, Hex(0x6aa84a), Hex(0x3e7a2c));
    NoiseShade(img, 1404, 50, 0.07);
    // Flowers in the meadow.
    cairo_t* cr = img.Cr();
    Rng rng("tree_land flowers");
    for (int i = 0; i < 90; ++i) {
        const double x = rng.Range(0, kW), y = rng.Range(500, 590);
        Circle(cr, x, y, rng.Range(1.2, 2.4));
        const uint32_t colours[] = {0xfff4c0, 0xf8d0e0, 0xffe070, 0xe0e8ff};
        const Rgba c = Hex(colours[rng.Int(0, 3)]);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
        cairo_fill(cr);
    }
    // The far pillars stand behind the tree, the near ones in front of its roots.
    DrawPillar(img, kPillars[0], 0);
    DrawPillar(img, kPillars[3], 3);
    TreeWood(img);
    DrawPillar(img, kPillars[1], 1);
    DrawPillar(img, kPillars[2], 2);
    WriteJpegWithAlpha(img, path, 90);
}

// Ferns and tall grass in the two bottom corners, the board's frame between.
void Front(const std::string& path)
{
    const int h = kH - kFrontY;
    Image img(kW, h);
    cairo_t* cr = img.Cr();
    Rng rng("tree_front ferns");
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 26; ++i) {
            const double root = side == 0 ? rng.Range(-20, 150) : rng.Range(650, 820);
            const double lean = (side == 0 ? 1 : -1) * rng.Range(0.1, 0.7);
            const double len = rng.Range(60, 140);
            const double tipX = root + std::sin(lean) * len, tipY = h - std::cos(lean) * len;
            // A frond: a stem with leaflets both ways.
            for (int k = 1; k < 10; ++k) {
                const double t = k / 10.0;
                const double x = root + (tipX - root) * t, y = h + (tipY - h) * t;
                const double s = (1.0 - t) * 12 + 3;
                for (int d = -1; d <= 1; d += 2) {
                    Leaf(cr, x + d * s * 0.7, y - s * 0.2, s * 0.55, lean + d * 1.2);
                    const Rgba c = Mix(Hex(0x2e6a26), Hex(0x6aa840), t * 0.8);
                    cairo_set_source_rgba(cr, c.r, c.g, c.b, 1);
                    cairo_fill(cr);
                }
            }
        }
    }
    NoiseShade(img, 1501, 20, 0.08);
    WritePng(img, path);
}

// ---- The props ----

struct Cell {
    int x, y, w, h;
};
// Where each chain, the shackle and the moon lie in "tree_props.png".
constexpr Cell kChainCells[4] = {{0, 0, 300, 62}, {0, 64, 160, 62}, {0, 128, 160, 62}, {0, 192, 228, 62}};
constexpr Cell kShackleCell = {0, 264, kShackleW, kShackleH};
constexpr Cell kMoonCell = {128, 264, 96, 96};
constexpr int kChainPad = 8;

struct ChainLine {
    double x0, y0, x1, y1;
};

ChainLine ChainOf(int k)
{
    const Pillar& p = kPillars[k];
    const double ringX = k < 2 ? kRingLeftX : kRingRightX;
    return {p.x, p.top + 8, ringX, static_cast<double>(kRingY)};
}

// The chain's top-left corner on the screen: its cell shows the screen from there.
Point ChainPos(int k)
{
    const ChainLine c = ChainOf(k);
    return {std::min(c.x0, c.x1) - kChainPad, std::min(c.y0, c.y1) - kChainPad};
}

void Chain(cairo_t* cr, int k)
{
    const ChainLine c = ChainOf(k);
    const Point origin = ChainPos(k);
    const Cell cell = kChainCells[k];
    cairo_save(cr);
    cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
    cairo_clip(cr);
    cairo_translate(cr, cell.x - origin.x, cell.y - origin.y);
    const double len = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
    const int links = static_cast<int>(len / 11);
    for (int i = 0; i <= links; ++i) {
        const double t = static_cast<double>(i) / links;
        // The chain sags between pillar and ring.
        const double x = c.x0 + (c.x1 - c.x0) * t, y = c.y0 + (c.y1 - c.y0) * t + std::sin(t * M_PI) * 16;
        const double a = std::atan2(c.y1 - c.y0 + std::cos(t * M_PI) * 16 * M_PI, c.x1 - c.x0);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        if (i % 2 == 0)
            cairo_scale(cr, 1.0, 0.62);
        else
            cairo_scale(cr, 1.0, 0.3);
        cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, 2.6);
        cairo_set_source_rgb(cr, 0.2, 0.19, 0.2);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.1);
        cairo_set_source_rgb(cr, 0.56, 0.54, 0.56);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Shackle(cairo_t* cr)
{
    const Cell c = kShackleCell;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // The band round the trunk, curving with it.
    cairo_move_to(cr, 10, 20);
    cairo_curve_to(cr, 36, 30, 68, 30, 94, 20);
    cairo_line_to(cr, 94, 44);
    cairo_curve_to(cr, 68, 54, 36, 54, 10, 44);
    cairo_close_path(cr);
    SetLinear(cr, 0, 20, 0, 54, {{0.0, Hex(0x8a8890)}, {0.4, Hex(0x4a4850)}, {1.0, Hex(0x24222a)}});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = 20 + i * 16;
        Circle(cr, x, 37 + std::sin((x - 10) / 84 * M_PI) * 8, 2.2);
        cairo_set_source_rgb(cr, 0.7, 0.68, 0.72);
        cairo_fill(cr);
    }
    // The two rings the chains hang from.
    for (const double x : {kRingLeftX - kShackleX, kRingRightX - kShackleX}) {
        cairo_arc(cr, x, kRingY - kShackleY, 6, 0, 2 * M_PI);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgb(cr, 0.26, 0.25, 0.28);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Moon(Image& img)
{
    const Cell c = kMoonCell;
    const double cx = c.x + c.w / 2.0, cy = c.y + c.h / 2.0;
    cairo_t* cr = img.Cr();
    Circle(cr, cx, cy, 46);
    SetRadial(cr, cx, cy, 24, cx, cy, 47, {{0.0, Hex(0xfff8e0, 0.5)}, {1.0, Hex(0xfff8e0, 0)}});
    cairo_fill(cr);
    Circle(cr, cx, cy, 26);
    SetRadial(cr, cx - 8, cy - 8, 2, cx, cy, 26, {{0.0, Hex(0xfffcf0)}, {0.8, Hex(0xf0e8c8)}, {1.0, Hex(0xd8d0b0)}});
    cairo_fill(cr);
    Rng rng("tree moon craters");
    for (int i = 0; i < 7; ++i) {
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 18);
        Circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(2, 5));
        cairo_set_source_rgba(cr, 0.7, 0.66, 0.55, 0.45);
        cairo_fill(cr);
    }
}

void Props(const std::string& path)
{
    Image img(512, 512);
    for (int k = 0; k < 4; ++k)
        Chain(img.Cr(), k);
    Shackle(img.Cr());
    Moon(img);
    WritePng(img, path);
}

void TreeLight(const std::string& path)
{
    Image img(256, 256);
    cairo_t* cr = img.Cr();
    Circle(cr, 128, 128, 128);
    SetRadial(cr, 128, 128, 0, 128, 128, 128,
              {{0.0, Hex(0xfff6c0)}, {0.35, Hex(0xffe080, 0.7)}, {0.7, Hex(0xffc050, 0.25)}, {1.0, Hex(0xffb040, 0)}});
    cairo_fill(cr);
    WritePng(img, path);
}

// Four leaves of 32 x 32, each centred in its cell.
void Leaves(const std::string& path)
{
    Image img(128, 32);
    cairo_t* cr = img.Cr();
    const uint32_t colours[4] = {0x4e9a30, 0x72b840, 0x3a7a28, 0x9ac048};
    for (int i = 0; i < 4; ++i) {
        Leaf(cr, i * 32 + 16, 16, 13, 0.5 - i * 0.3);
        const Rgba c = Hex(colours[i]);
        SetLinear(cr, i * 32, 2, i * 32 + 32, 30, {{0.0, Lighten(c, 0.3)}, {1.0, Darken(c, 0.25)}});
        cairo_fill(cr);
    }
    WritePng(img, path);
}

// ---- The data files ----

std::string Pos(double x, double y) { return "{" + Number(x) + ", " + Number(y) + "}"; }
std::string Src(const Cell& c) { return ToLua(FrameRect{c.x, c.y, c.x + c.w, c.y + c.h}); }

void Layout(const std::string& path)
{
    std::string lua = GeneratedHeader("media/art/treescene.cpp");
    lua += "-- World 1's layout, drawn in this order over the sky: the valley with the pillars\n"
           "-- and the bare tree, a bird crossing now and then, the ferns in front, and the grass\n"
           "-- waving along the bottom edge.\n"
           "tree_bk = {\n";
    lua += "  { Type = 0, Image = \"tree_land.jpg\", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },\n";
    lua += "  { Type = 1, Delay = 4, Image = \"scene_bird.png\", SrcRect = {0, 0, 128, 24},\n"
           "    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },\n"
           "    DrawEx = { Type = 1, {-40, 150, 1, 1, 0, 0, 0, 0}, {300, 120, 1, 1, 0, 0, 0, 9},"
           " {840, 90, 1, 1, 0, 0, 0, 22}, {840, 90, 1, 1, 0, 0, 0, 40} } },\n";
    lua += "  { Type = 0, Image = \"tree_front.png\", Pos = " + Pos(0, kFrontY) + " },\n";
    lua += "  { Type = 3, Image = \"scene_grass.png\", SrcRect = {0, 2, 256, 64}, NumsCell = {11, 2},"
           " MeshSize = {880, 96}, Pos = {0, 552} },\n";
    lua += "}\n";
    WriteTextFile(path, lua);
}

void Extras(const std::string& path)
{
    std::string lua = GeneratedHeader("media/art/treescene.cpp");
    lua += "-- The sprites world 1's scene names: the crown's leaves, the moon on its path and\n"
           "-- at rest, the tree's glow, the three skies, the shackle and the four chains.\n";
    lua += "Leaves = { Image = \"tree_leaves.png\",\n"
           "  Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4 } }\n";
    lua += "MoonMove = { Image = \"tree_props.png\", SrcRect = " + Src(kMoonCell) +
           ",\n  DrawEx = { Type = 2, {96, 420, 0.8, 0.8, 0, 0, 0, 0}, {112, 250, 0.9, 0.9, 0, 0, 0, 4},"
           " {" +
           Number(kMoonX) + ", " + Number(kMoonY) + ", 1, 1, 0, 0, 0, 9} } }\n";
    lua +=
        "Moon = { Image = \"tree_props.png\", SrcRect = " + Src(kMoonCell) + ", Pos = " + Pos(kMoonX, kMoonY) + " }\n";
    lua += "TreeLight = { Image = \"tree_light.png\",\n  DrawEx = { Type = 0, {" + Number(kTrunkX) +
           ", 190, 1.9, 1.6, 0, 0, 0, 0}, {" + Number(kTrunkX) + ", 186, 2.1, 1.75, 0, 0, 0, 2.5} } }\n";
    lua += "Sky_01 = { Image = \"tree_rain1.png\", MoveUV = {0.006, 0}, DrawScale = { {0, 0, 800, 420, 0} } }\n";
    lua += "Sky_02 = { Image = \"tree_rain2.png\", MoveUV = {0.015, 0}, DrawScale = { {0, 0, 800, 300, 0} } }\n";
    lua += "Sky_03 = { Image = \"tree_sky.jpg\", DrawScale = { {0, 0, 800, 420, 0} } }\n";
    lua += "Shackle = { Image = \"tree_props.png\", SrcRect = " + Src(kShackleCell) +
           ", Pos = " + Pos(kShackleX, kShackleY) + " }\n";
    for (int k = 0; k < 4; ++k) {
        const Point p = ChainPos(k);
        lua += "Chains_0" + std::to_string(k + 1) +
               " = { Image = \"tree_props.png\", SrcRect = " + Src(kChainCells[k]) + ", Pos = " + Pos(p.x, p.y) +
               " }\n";
    }
    WriteTextFile(path, lua);
}

// Leaves in clusters round each twig's end and along the outer boughs.
void CrownLeaves(const std::string& path)
{
    std::string lua = GeneratedHeader("media/art/treescene.cpp");
    lua += "-- The crown: {x, y, frame of the leaves sheet}, drawn in this order.\nLeaves = {\n";
    Rng rng("tree crown leaves");
    for (const Bough& b : Boughs()) {
        if (b.depth < 2)
            continue;
        const int count = b.depth == 4 ? 14 : b.depth == 3 ? 7 : 4;
        for (int i = 0; i < count; ++i) {
            const double t = b.depth == 4 ? rng.Range(0.4, 1.2) : rng.Range(0.3, 1.0);
            const double r = rng.Range(0, b.depth == 4 ? 30 : 20), a = rng.Range(0, 2 * M_PI);
            const double x = b.x0 + (b.x1 - b.x0) * t + std::cos(a) * r;
            const double y = b.y0 + (b.y1 - b.y0) * t + std::sin(a) * r;
            lua += "  {" + Number(std::round(x)) + ", " + Number(std::round(y)) + ", " + Number(rng.Int(0, 3)) + "},\n";
        }
    }
    lua += "}\n";
    WriteTextFile(path, lua);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        ClearSky(folder + "tree_sky.jpg");
        RainClouds(folder + "tree_rain1.png", 1111, 1.0, Hex(0x59606c), Hex(0x3a3e48));
        RainClouds(folder + "tree_rain2.png", 1112, 0.62, Hex(0x4a505a), Hex(0x2a2e36));
        Land(folder + "tree_land.jpg");
        Front(folder + "tree_front.png");
        Props(folder + "tree_props.png");
        TreeLight(folder + "tree_light.png");
        Leaves(folder + "tree_leaves.png");
        Layout(folder + "tree_bk.lua");
        Extras(folder + "tree_bk_ex.lua");
        CrownLeaves(folder + "leaves.lua");
    });
}
