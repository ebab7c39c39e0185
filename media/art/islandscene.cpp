// World 4's scene: an island in a calm sea, where four pillars rise round a
// ring of flat stones, a gate of light opens, and four rocks rise, float and
// are taken by crystal bursts. The recipe draws the painted layers and props
// and writes the files that place them (media/art/IslandLayout.h):
//   island_land.jpg   sky, sea, the far isles and the island with its ring;
//   island_fog.png    a bank of sea fog that repeats across its width;
//   island_props.png  the pillar, the rim of rubble at its feet, four rocks;
//   island_bk.lua, island_bk_ex.lua  the layout and the named sprites: each
//                     pillar sunk, rising (a held clip the scene waits on)
//                     and risen; each rock rising (held clip), standing and
//                     floating; the rims and the fog.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/art/IslandLayout.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Landscape.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;
using namespace island;

namespace {

constexpr int kW = kScreenW, kH = kScreenH;
constexpr int kFogW = 512, kFogH = 256;

// Seconds a pillar takes to rise, and rock 0k to rise (the later ones a
// little slower, so they land one after another).
constexpr double kPillarRise = 2.2;
constexpr double kRockRise[4] = {1.6, 2.0, 2.4, 2.8};
// The floating rocks' drift: how high, how far they turn, in how long.
constexpr double kFloatLift = 14, kFloatTurn = 0.07, kFloatSeconds[4] = {1.7, 2.1, 1.9, 2.3};

// ---- The island ----

void SkyAndSea(Image& img)
{
    Rng rng("island_land clouds");
    DrawFairSky(img, {kHorizonY, 0.6, Hex(0xf0f0d0), 140, 80, 40, 200}, rng);
    cairo_t* cr = img.Cr();
    // The sea, paler toward the horizon, with far isles in the haze.
    cairo_rectangle(cr, 0, kHorizonY, kW, kH - kHorizonY);
    SetLinear(cr, 0, kHorizonY, 0, kH, {{0.0, Hex(0x8cc8dc)}, {0.12, Hex(0x3a94b8)}, {1.0, Hex(0x12506e)}});
    cairo_fill(cr);
    for (const double x : {150.0, 640.0}) {
        cairo_move_to(cr, x - 110, kHorizonY + 1);
        cairo_curve_to(cr, x - 60, kHorizonY - 22, x + 30, kHorizonY - 30, x + 120, kHorizonY + 1);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.42, 0.6, 0.62, 0.75);
        cairo_fill(cr);
    }
    for (int i = 0; i < 120; ++i) {
        const double y = rng.Range(kHorizonY + 4, 470);
        const double depth = (y - kHorizonY) / 200;
        cairo_rectangle(cr, rng.Range(0, kW), y, rng.Range(6, 20) * (0.5 + depth), 1.2 + depth);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.15 + 0.3 * depth);
        cairo_fill(cr);
    }
}

// The island's edge: where its grass meets the sea, from left to right.
double ShoreY(double x)
{
    // Past the screen's edges the sine turns negative, and its power would be no number.
    const double bulge = std::pow(std::max(0.0, std::sin(x / kW * M_PI)), 0.7);
    return 430 - 46 * bulge + 10 * (Fbm(x / 90.0, 3.5, 4401, 3) - 0.5);
}

void Ground(Image& img)
{
    std::vector<Point> shore;
    shore.push_back({-10, kH + 10});
    for (int x = -10; x <= kW + 10; x += 8)
        shore.push_back({static_cast<double>(x), ShoreY(x)});
    shore.push_back({kW + 10, kH + 10});

    // Sand first, a little wider than the grass.
    Image sand(kW, kH);
    cairo_t* scr = sand.Cr();
    std::vector<Point> beach;
    for (const Point& p : shore)
        beach.push_back({p.x, p.y + (p.y < kH ? 10 : 0)});
    Polygon(scr, shore);
    SetLinear(scr, 0, 380, 0, kH, {{0.0, Hex(0xf0dca0)}, {1.0, Hex(0xc8a868)}});
    cairo_fill(scr);
    // Foam along the beach.
    cairo_move_to(scr, shore[1].x, shore[1].y + 10);
    for (size_t i = 2; i + 1 < shore.size(); ++i)
        cairo_line_to(scr, shore[i].x, shore[i].y + 10);
    cairo_set_line_width(scr, 3);
    cairo_set_source_rgba(scr, 1, 1, 1, 0.6);
    cairo_stroke(scr);
    NoiseShade(sand, 4402, 12, 0.08);
    Paste(img, sand, 0, 10);

    Image grass(kW, kH);
    cairo_t* gcr = grass.Cr();
    Polygon(gcr, shore);
    SetLinear(gcr, 0, 380, 0, kH, {{0.0, Hex(0x7ab85a)}, {0.4, Hex(0x5a9a40)}, {1.0, Hex(0x3a7028)}});
    cairo_fill(gcr);
    Rng rng("island_land flowers");
    for (int i = 0; i < 110; ++i) {
        const double x = rng.Range(0, kW), y = rng.Range(ShoreY(x) + 20, kH);
        Circle(gcr, x, y, rng.Range(1.2, 2.4));
        const uint32_t colours[] = {0xfff4c0, 0xf8d0e0, 0xffe070, 0xe0e8ff};
        const Rgba c = Hex(colours[rng.Int(0, 3)]);
        cairo_set_source_rgba(gcr, c.r, c.g, c.b, 0.9);
        cairo_fill(gcr);
    }
    MaskWith(grass, ShapeMask(kW, kH, [&](cairo_t* m) { Polygon(m, shore); }));
    NoiseShade(grass, 4403, 40, 0.08);
    Paste(img, grass, 0, 0);
}

// The ring of flat stones in the middle, where the gate of light opens.
void StoneRing(Image& img)
{
    Image ring(kW, kH);
    cairo_t* cr = ring.Cr();
    Ellipse(cr, kRingX, kRingY, 92, 26);
    SetRadial(cr, kRingX, kRingY, 4, kRingX, kRingY, 92, {{0.0, Hex(0x8a9a80)}, {1.0, Hex(0x5a6a54)}});
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * M_PI / 12;
        const double x = kRingX + std::cos(a) * 78, y = kRingY + std::sin(a) * 20;
        Ellipse(cr, x, y, 15, 6);
        SetLinear(cr, 0, y - 6, 0, y + 6, {{0.0, Hex(0xd8d4c4)}, {1.0, Hex(0x8a8474)}});
        cairo_fill(cr);
    }
    NoiseShade(ring, 4404, 8, 0.12);
    DropShadow(img, ring, 3, 3, 3, Hex(0x10240c, 0.4));
    Paste(img, ring, 0, 0);
}

void Palm(Image& img, double x, double lean, uint64_t seed)
{
    cairo_t* cr = img.Cr();
    const double groundY = ShoreY(x) + 30, topX = x + lean, topY = groundY - 250;
    cairo_move_to(cr, x - 8, groundY);
    cairo_curve_to(cr, x - 4, groundY - 90, topX - 10, topY + 80, topX - 4, topY);
    cairo_line_to(cr, topX + 4, topY);
    cairo_curve_to(cr, topX, topY + 80, x + 6, groundY - 90, x + 9, groundY);
    cairo_close_path(cr);
    SetLinear(cr, x - 10, 0, x + 10, 0, {{0.0, Hex(0x9a7448)}, {0.5, Hex(0x6a4a2a)}, {1.0, Hex(0x3e2a16)}});
    // The rings of the trunk stay inside it.
    cairo_save(cr);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    for (int r = 0; r < 14; ++r) {
        const double t = r / 14.0;
        const double ringX = x + (topX - x) * t * t, ringY = groundY + (topY - groundY) * t;
        cairo_move_to(cr, ringX - 8, ringY);
        cairo_line_to(cr, ringX + 8, ringY - 2);
        cairo_set_line_width(cr, 1.4);
        cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    Rng rng(seed);
    for (int f = 0; f < 8; ++f) {
        const double a = -M_PI / 2 + (f - 3.5) * 0.42 + rng.Range(-0.1, 0.1);
        const double len = rng.Range(90, 130);
        const double ex = topX + std::cos(a) * len, ey = topY + std::sin(a) * len * 0.4 + len * 0.45;
        for (int k = 1; k < 14; ++k) {
            const double t = k / 14.0;
            const double px = topX + (ex - topX) * t, py = topY + (ey - topY) * t - std::sin(t * M_PI) * 34;
            const double s = (1 - t) * 11 + 4;
            for (int d = -1; d <= 1; d += 2) {
                Leaf(cr, px, py + d * s * 0.4, s * 0.7, a + d * 1.1 + M_PI / 2);
                const Rgba c = Mix(Hex(0x2a6a24), Hex(0x7ab848), t * 0.7 + (d > 0 ? 0.15 : 0));
                cairo_set_source_rgba(cr, c.r, c.g, c.b, 1);
                cairo_fill(cr);
            }
        }
    }
}

void Land(const std::string& path)
{
    Image img(kW, kH);
    SkyAndSea(img);
    Ground(img);
    StoneRing(img);
    Palm(img, 22, 40, 4410);
    Palm(img, 778, -46, 4411);
    NoiseShade(img, 4412, 60, 0.04);
    WriteJpeg(img, path, 90);
}

// A soft bank of fog, repeating across its width so it can drift.
void Fog(const std::string& path)
{
    Image img(kFogW, kFogH);
    img.BeginPixels();
    for (int y = 0; y < kFogH; ++y)
        for (int x = 0; x < kFogW; ++x) {
            const double n = TiledFbm(x / 128.0, y / 128.0, kFogW / 128, 4420, 5);
            const double a = std::clamp(0.78 + n * 0.45, 0.0, 1.0);
            img.Put(x, y, WithAlpha(Mix(Hex(0xf4f8fa), Hex(0xc4d0d8), std::clamp(0.5 + n, 0.0, 1.0)), a));
        }
    img.EndPixels();
    WritePng(img, path);
}

// ---- The props ----

constexpr FrameRect kPillarCell{0, 0, kPillarW, kPillarH};
constexpr FrameRect kRimCell{72, 0, 72 + kRimW, kRimH};
FrameRect RockCell(int k)
{
    return {72 + (k % 2) * 80, 56 + (k / 2) * 76, 72 + (k % 2) * 80 + kRockW, 56 + (k / 2) * 76 + kRockH};
}

void DrawPillarPicture(Image& atlas)
{
    Image stone(kPillarW, kPillarH);
    cairo_t* cr = stone.Cr();
    const double w = kPillarW;
    RoundedPolygon(cr, {{4, kPillarH}, {8, 14}, {w - 8, 14}, {w - 4, kPillarH}}, 4);
    SetLinear(cr, 4, 0, w - 4, 0, {{0.0, Hex(0xd8d2c0)}, {0.45, Hex(0xaca694)}, {1.0, Hex(0x6a6658)}});
    cairo_fill(cr);
    RoundedRect(cr, 1, 2, w - 2, 16, 4);
    SetLinear(cr, 0, 0, w, 0, {{0.0, Hex(0xece6d4)}, {1.0, Hex(0x7a7464)}});
    cairo_fill(cr);
    // A spiral rune near the top, where the light kindles, and bands below.
    cairo_set_line_width(cr, 2.2);
    cairo_set_source_rgba(cr, 0.22, 0.24, 0.2, 0.75);
    for (double t = 0; t < 4 * M_PI; t += 0.1) {
        const double r = 2 + t * 1.1;
        const double x = w / 2 + std::cos(t) * r, y = 44 + std::sin(t) * r;
        if (t == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    for (const double y : {84.0, 90.0, 150.0, 156.0}) {
        cairo_move_to(cr, 8, y);
        cairo_line_to(cr, w - 8, y);
        cairo_set_line_width(cr, 1.6);
        cairo_set_source_rgba(cr, 0.25, 0.24, 0.2, 0.55);
        cairo_stroke(cr);
    }
    // Moss creeping up from the foot.
    Rng rng("island_props moss");
    for (int i = 0; i < 40; ++i) {
        const double y = kPillarH - rng.Range(0, 70) * rng.Uniform();
        Circle(cr, rng.Range(6, w - 6), y, rng.Range(1.5, 4));
        cairo_set_source_rgba(cr, 0.3, 0.5, 0.2, 0.6);
        cairo_fill(cr);
    }
    NoiseShade(stone, 4430, 9, 0.12);
    Bevel(stone, BevelStyle{2.0, 6.0, 0.35, 0.45, 225.0, 50.0});
    Paste(atlas, stone, kPillarCell.x1, kPillarCell.y1);
}

void DrawRim(Image& atlas)
{
    Image rim(kRimW, kRimH);
    cairo_t* cr = rim.Cr();
    Rng rng("island_props rim");
    // Earth thrown up round the foot, then stones and tufts on it.
    Ellipse(cr, kRimW / 2.0, kRimH * 0.62, kRimW / 2.0 - 4, kRimH * 0.36);
    SetLinear(cr, 0, 0, 0, kRimH, {{0.0, Hex(0x8a7a58)}, {1.0, Hex(0x4a3e28)}});
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        const double x = 12 + i * (kRimW - 24) / 8.0 + rng.Range(-4, 4);
        const double y = kRimH * 0.55 + std::abs(i - 4) * 1.5 + rng.Range(-3, 3);
        Ellipse(cr, x, y, rng.Range(8, 13), rng.Range(6, 9));
        SetLinear(cr, 0, y - 8, 0, y + 8, {{0.0, Hex(0xc8c2b0)}, {1.0, Hex(0x746e60)}});
        cairo_fill(cr);
    }
    for (int i = 0; i < 16; ++i) {
        const double x = rng.Range(6, kRimW - 6), y = rng.Range(kRimH * 0.6, kRimH - 4);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-6, 6), y - rng.Range(8, 16));
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0.3, 0.55, 0.2, 0.9);
        cairo_stroke(cr);
    }
    NoiseShade(rim, 4431, 8, 0.1);
    Paste(atlas, rim, kRimCell.x1, kRimCell.y1);
}

void DrawRock(Image& atlas, int k)
{
    Image rock(kRockW, kRockH);
    std::vector<Point> outline;
    for (int i = 0; i < 36; ++i) {
        const double a = i * 2 * M_PI / 36;
        const double r = 1.0 + 0.18 * (Fbm(std::cos(a) * 1.4 + 3, std::sin(a) * 1.4 + 3, 4440 + k, 3) - 0.5) * 2;
        outline.push_back(
            {kRockW / 2.0 + std::cos(a) * (kRockW / 2.0 - 4) * r, kRockH / 2.0 + std::sin(a) * (kRockH / 2.0 - 4) * r});
    }
    cairo_t* cr = rock.Cr();
    RoundedPolygon(cr, outline, 6);
    const Rgba tones[4] = {Hex(0x7a7468), Hex(0x6e7468), Hex(0x80766a), Hex(0x70706c)};
    SetLinear(cr, 0, 0, 0, kRockH, {{0.0, Lighten(tones[k], 0.25)}, {1.0, Darken(tones[k], 0.35)}});
    cairo_fill(cr);
    // A glinting vein of crystal in each rock, the bursts' promise.
    cairo_move_to(cr, kRockW * 0.3, kRockH * 0.3);
    cairo_line_to(cr, kRockW * 0.5, kRockH * 0.5);
    cairo_line_to(cr, kRockW * 0.45, kRockH * 0.72);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 0.6, 0.9, 1.0, 0.75);
    cairo_stroke(cr);
    NoiseShade(rock, 4450 + k, 10, 0.16);
    Bevel(rock, BevelStyle{3.0, 7.0, 0.45, 0.55, 225.0, 45.0});
    const FrameRect cell = RockCell(k);
    Paste(atlas, rock, cell.x1, cell.y1);
}

void Props(const std::string& path)
{
    Image atlas(256, 256);
    DrawPillarPicture(atlas);
    DrawRim(atlas);
    for (int k = 0; k < 4; ++k)
        DrawRock(atlas, k);
    WritePng(atlas, path);
}

// ---- The data files ----

std::string Pos(double x, double y) { return "{" + Number(x) + ", " + Number(y) + "}"; }

// A clip track: the picture at `from`, then at `to` after `seconds`, seen
// only inside `clip`; held at its end, so the scene can wait for it.
std::string HeldClip(Point from, Point to, double seconds, const FrameRect& clip)
{
    const std::string c =
        ", " + Number(clip.x1) + ", " + Number(clip.y1) + ", " + Number(clip.x2) + ", " + Number(clip.y2) + ", ";
    std::string keys = "{" + Number(from.x) + ", " + Number(from.y) + c + "0}";
    if (seconds > 0)
        keys += ", {" + Number(to.x) + ", " + Number(to.y) + c + Number(seconds) + "}";
    return "DrawClip = { Type = 2, " + keys + " }";
}

void Layout(const std::string& path)
{
    std::string lua = GeneratedHeader("media/art/islandscene.cpp");
    lua += "-- World 4's layout, drawn in this order: the island in its sea, a bird crossing now\n"
           "-- and then, the grass waving along the bottom edge, and palm leaves at the top right.\n"
           "island_bk = {\n";
    lua += "  { Type = 0, Image = \"island_land.jpg\", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },\n";
    lua += "  { Type = 1, Delay = 3, Image = \"scene_bird.png\", SrcRect = {0, 0, 128, 24},\n"
           "    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },\n"
           "    DrawEx = { Type = 1, {840, 60, 1, 1, 0, 0, 0, 0}, {400, 110, 1, 1, 0, 0, 0, 12},"
           " {-40, 70, 1, 1, 0, 0, 0, 24}, {-40, 70, 1, 1, 0, 0, 0, 40} } },\n";
    lua += "  { Type = 3, Image = \"scene_grass.png\", SrcRect = {0, 2, 256, 64}, NumsCell = {11, 2},"
           " MeshSize = {880, 96}, Pos = {-40, 552} },\n";
    lua += "  { Type = 4, Image = \"scene_leaves.png\", Velocity = 0.05,\n"
           "    SrcRectList = { {0, 0, 32, 32, 0, 14}, {32, 0, 64, 32, 0, 14}, {64, 0, 96, 32, 0, 14},"
           " {96, 0, 128, 32, 0, 14} },\n    LeavesList = {\n";
    Rng rng("island_bk leaves");
    for (int i = 0; i < 12; ++i) {
        const double x = 626 + i * 15 + rng.Range(-6, 6), y = rng.Range(8, 40) + (i % 3) * 10;
        lua += "      {" + Number(std::round(x)) + ", " + Number(std::round(y)) + ", " +
               Number(std::round(rng.Range(-0.9, 0.9) * 100) / 100) + ", " +
               Number(std::round(rng.Range(0.9, 1.25) * 100) / 100) + ", " + Number(i % 4) + ", 1, 1, 1, 1},\n";
    }
    lua += "    } },\n}\n";
    WriteTextFile(path, lua);
}

void Extras(const std::string& path)
{
    const std::string props = "Image = \"island_props.png\", SrcRect = ";
    const FrameRect screen{0, 0, kW, kH};
    std::string lua = GeneratedHeader("media/art/islandscene.cpp");
    lua += "-- The sprites world 4's scene names. The rising clips are held at their end: the\n"
           "-- scene waits for each pillar and rock to be up before it goes on.\n";
    lua += "fog = { Image = \"island_fog.png\", MoveUV = {0.01, 0}, DrawScale = { {0, 0, 800, 600, 0} } }\n";
    for (int k = 0; k < 4; ++k) {
        const std::string d = "0" + std::to_string(k + 1);
        const double x = kPillarX[k] - kPillarW / 2.0;
        const double risen = kPillarGround - kPillarH, sunk = kPillarGround - kSunkShows;
        const FrameRect above{static_cast<int>(x) - 8, 0, static_cast<int>(x) + kPillarW + 8,
                              static_cast<int>(kPillarGround)};
        lua += "pillar_" + d + "_0 = { " + props + ToLua(kPillarCell) + ", " +
               HeldClip({x, sunk}, {x, sunk}, 0, above) + " }\n";
        lua += "pillar_" + d + "_1 = { " + props + ToLua(kPillarCell) + ", " +
               HeldClip({x, sunk}, {x, risen}, kPillarRise, above) + " }\n";
        lua += "pillar_" + d + "_2 = { " + props + ToLua(kPillarCell) + ", " +
               HeldClip({x, risen}, {x, risen}, 0, above) + " }\n";
        lua += "pillarborder" + d + " = { " + props + ToLua(kRimCell) +
               ", Pos = " + Pos(kPillarX[k] - kRimW / 2.0, kPillarGround - kRimH * 0.5) + " }\n";
    }
    for (int k = 0; k < 4; ++k) {
        const std::string d = "0" + std::to_string(k + 1);
        const RockPlace& r = kRocks[k];
        const FrameRect cell = RockCell(k);
        const FrameRect ground{static_cast<int>(r.x) - 8, 0, static_cast<int>(r.x) + kRockW + 8,
                               static_cast<int>(kRockGround)};
        lua += "rock_up_" + d + " = { " + props + ToLua(cell) + ", " +
               HeldClip({r.x, kRockGround}, {r.x, r.y}, kRockRise[k], ground) + " }\n";
        lua += "rock_stand_" + d + " = { " + props + ToLua(cell) + ", " + HeldClip({r.x, r.y}, {r.x, r.y}, 0, screen) +
               " }\n";
        // Floating: from its place up and a little turned, and back, over and over.
        const double cx = r.x + kRockW / 2.0, cy = r.y + kRockH / 2.0;
        const double turn = (k % 2 ? -1 : 1) * kFloatTurn;
        lua += "rock_move_" + d + " = { " + props + ToLua(cell) + ",\n  DrawEx = { Type = 0, {" + Number(cx) + ", " +
               Number(cy) + ", 1, 1, 0, 0, 0, 0}, {" + Number(cx) + ", " + Number(cy - kFloatLift) + ", 1, 1, " +
               Number(turn) + ", 0, 0, " + Number(kFloatSeconds[k]) + "} } }\n";
    }
    WriteTextFile(path, lua);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Land(folder + "island_land.jpg");
        Fog(folder + "island_fog.png");
        Props(folder + "island_props.png");
        Layout(folder + "island_bk.lua");
        Extras(folder + "island_bk_ex.lua");
    });
}
