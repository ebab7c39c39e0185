// The episode map and the story intro: the story's picture (a valley at night
// with the mountain of the cave), the cave entrance and the two pictures of
// rock layers that the camera flies past, the cave's map behind the door,
// the wall with its round opening and the four worlds' marks ("map_bk.lua"
// places it), and the door sheet: the stone door with its four crystal
// sockets, the crystals, the empty socket and the two lock wheels. It writes
// the map's windows ("mapgui.gui", "episode.gui") with them. Every place on
// the map is set here once, for the pictures and for the files.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/art/GuiSkin.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Landscape.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;
using skin::Pair;

namespace {

constexpr int kW = 800, kH = 600;
// The door's round face shows through the wall's opening, centred here.
constexpr double kCentreX = 399, kCentreY = 300, kOpening = 282;
// The door window: 574 wide, its face square at the bottom, 114 units of
// rim above it that hide behind the wall.
constexpr int kDoorW = 574, kDoorH = 688, kDoorX = 112, kDoorY = -101;
constexpr double kFaceX = kCentreX - kDoorX, kFaceY = kCentreY - kDoorY;
// The crystal sockets, this far from the centre: left, up, right, down.
constexpr double kSocketReach = 170;
constexpr int kSocket = 100;
const double kSocketDx[4] = {-1, 0, 1, 0}, kSocketDy[4] = {0, -1, 0, 1};
// The worlds whose crystals sit in the sockets: 3 statue, 2 waterfall, 4 island, 1 tree.
const Rgba kCrystal[4] = {Hex(0xffc040), Hex(0x50b8ff), Hex(0xff6040), Hex(0x60e070)};
// The door sheet "mapgui.png" (1024 x 1024).
constexpr FrameRect kDoorRect{0, 0, kDoorW, kDoorH};
FrameRect CrystalRect(int i) { return {600, i * kSocket, 600 + kSocket, (i + 1) * kSocket}; }
constexpr FrameRect kEmptyRect{720, 0, 720 + kSocket, kSocket};
constexpr FrameRect kLockRect[2] = {{600, 420, 720, 540}, {740, 420, 860, 540}};
// The lock wheels on the door's seal, on the screen.
const double kLockX[2] = {kCentreX - 46, kCentreX + 46};

void Fill(cairo_t* cr, Rgba c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_fill(cr);
}

void Stroke(cairo_t* cr, Rgba c, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_stroke(cr);
}

// Cave stone: dusky violet, mottled.
void Stone(Image& img, uint64_t seed, Rgba light, Rgba dark)
{
    img.BeginPixels();
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const double n = Fbm(x / 60.0, y / 60.0, seed, 5);
            const double grain = ValueNoise(x / 3.0, y / 3.0, seed + 1) * 0.15;
            Rgba c = Mix(dark, light, std::clamp(n + grain - 0.1, 0.0, 1.0));
            c.a = img.Peek(x, y).a;
            img.Put(x, y, c);
        }
    img.EndPixels();
}

// A crystal: a six-sided shard with lit and shaded faces, standing in (cx, cy).
void CrystalShape(cairo_t* cr, double cx, double cy, double h, Rgba colour)
{
    const double w = h * 0.34;
    std::vector<Point> outline = {{cx, cy - h / 2}, {cx + w, cy - h / 4}, {cx + w, cy + h / 4},
                                  {cx, cy + h / 2}, {cx - w, cy + h / 4}, {cx - w, cy - h / 4}};
    Polygon(cr, outline);
    Fill(cr, Darken(colour, 0.35));
    Polygon(cr, {{cx, cy - h / 2}, {cx + w, cy - h / 4}, {cx + w, cy + h / 4}, {cx, cy + h / 2}});
    Fill(cr, colour);
    Polygon(cr, {{cx, cy - h / 2}, {cx - w * 0.5, cy - h / 5}, {cx, cy + h / 6}});
    Fill(cr, WithAlpha(Lighten(colour, 0.7), 0.8));
    Polygon(cr, outline);
    Stroke(cr, Lighten(colour, 0.5), 1.5);
}

// ---- intro_bk.jpg: the valley at night, the mountain and its cave ----
void IntroPicture(const std::string& path)
{
    Image img(kW, kH);
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    SetLinear(cr, 0, 0, 0, kH, {{0.0, Hex(0x06040e)}, {0.55, Hex(0x1c1236)}, {1.0, Hex(0x2c1c44)}});
    cairo_fill(cr);
    Rng rng("intro_bk stars");
    for (int i = 0; i < 260; ++i) {
        const double x = rng.Range(0, kW), y = rng.Range(0, 380), r = rng.Range(0.4, 1.4);
        Circle(cr, x, y, r);
        Fill(cr, Hex(0xfff4e0, rng.Range(0.25, 0.9)));
    }
    // The mountain, its cave glowing violet at its foot.
    cairo_move_to(cr, 300, kH);
    cairo_curve_to(cr, 420, 420, 520, 300, 590, 250);
    cairo_curve_to(cr, 640, 230, 700, 300, 800, 360);
    cairo_line_to(cr, 800, kH);
    cairo_close_path(cr);
    SetLinear(cr, 0, 250, 0, kH, {{0, Hex(0x2a1e40)}, {1, Hex(0x120a1c)}});
    cairo_fill(cr);
    Image glow(kW, kH);
    Ellipse(glow.Cr(), 600, 488, 34, 42);
    Fill(glow.Cr(), Hex(0xb080ff));
    Glow(img, glow, 16, Hex(0x9060ff, 0.9), 2.0);
    Paste(img, glow, 0, 0, 0.8);
    Ridge(img, 71, 500, 30, 160, Hex(0x1e1830), Hex(0x08060c));
    // Far lights of the valley.
    for (int i = 0; i < 16; ++i) {
        Circle(cr, rng.Range(40, 300), rng.Range(520, 590), 1.6);
        Fill(cr, Hex(0xffd080, 0.8));
    }
    NoiseShade(img, 72, 50, 0.06);
    WriteJpeg(img, path);
}

// ---- new1.png and cave_mouth.jpg: the rock face round the cave's mouth ----
// The map draws "new1.png" over the cave, stretched 1.7 x 1.4 about the
// screen's middle, while the camera flies out of the cave; as the view widens
// past the picture, the cave's layout ("cave_bk.lua") shows the rest of the
// face above and below it from "cave_mouth.jpg". Both are one rock face, lit
// by the cave and fading into the dark away from the mouth, and reckoned in
// the entrance picture's own texels, so they join without a seam.
constexpr int kEntrance = 512;
constexpr double kEntranceScaleX = 1.7, kEntranceScaleY = 1.4;
// The light's middle (in the picture: the mouth's middle) and its reach.
constexpr double kLightX = 256, kLightY = 300, kLightReachX = 280, kLightReachY = 360;
// The face beyond the picture, on the screen: above the screen and below it,
// as far as the light reaches.
constexpr int kFaceLeft = -152, kFaceRight = 952, kFaceTop = -224, kFaceBottom = 944;
constexpr FrameRect kFaceAbove{0, 0, kFaceRight - kFaceLeft, -kFaceTop};
constexpr FrameRect kFaceBelow{0, -kFaceTop, kFaceRight - kFaceLeft, -kFaceTop + kFaceBottom - kH};

// How much of the cave's light reaches the face at the picture's texel (x, y).
double EntranceLight(double x, double y)
{
    const double d = std::hypot((x - kLightX) / kLightReachX, (y - kLightY) / kLightReachY);
    const double t = std::clamp((d - 0.5) / 0.65, 0.0, 1.0);
    return 1.0 - t * t * (3.0 - 2.0 * t);
}

// The face's stone at the picture's texel (x, y), which may lie beyond the picture.
Rgba EntranceRock(double x, double y)
{
    const double n = Fbm(x / 60.0, y / 60.0, 81, 5);
    const double grain = ValueNoise(x / 3.0, y / 3.0, 82) * 0.15;
    const Rgba stone = Mix(Hex(0x140c20), Hex(0x4a3a60), std::clamp(n + grain - 0.1, 0.0, 1.0));
    return Darken(stone, 1.0 - EntranceLight(x, y));
}

void Entrance(const std::string& path)
{
    Image img(kEntrance, kEntrance);
    img.BeginPixels();
    for (int y = 0; y < kEntrance; ++y)
        for (int x = 0; x < kEntrance; ++x) {
            // The last texels fade out over the face the cave's layout draws
            // round the picture (or the dark where it draws none).
            const double edge = std::min({x + 0.5, y + 0.5, kEntrance - x - 0.5, kEntrance - y - 0.5});
            Rgba c = EntranceRock(x + 0.5, y + 0.5);
            c.a = std::clamp(edge / 16.0, 0.0, 1.0);
            img.Put(x, y, c);
        }
    img.EndPixels();
    Image mouth = ShapeMask(kEntrance, kEntrance, [](cairo_t* cr) {
        cairo_move_to(cr, 150, 420);
        for (int i = 0; i <= 32; ++i) {
            const double a = M_PI + M_PI * i / 32.0;
            const double wobble = 8 * Fbm(i / 4.0, 0.5, 82, 3);
            cairo_line_to(cr, 256 + (110 + wobble) * std::cos(a), 300 + (175 + wobble) * std::sin(a));
        }
        cairo_line_to(cr, 362, 420);
        cairo_curve_to(cr, 300, 440, 210, 440, 150, 420);
        cairo_close_path(cr);
    });
    // A violet rim where the cave's light reaches the rock, then the hole.
    Glow(img, mouth, 14, Hex(0x8a5ad0, 0.7), 1.4);
    cairo_t* cr = img.Cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_surface(cr, mouth.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    Rng rng("new1 crystals");
    for (int i = 0; i < 9; ++i) {
        const double a = rng.Range(M_PI * 1.05, M_PI * 1.95);
        CrystalShape(cr, 256 + 150 * std::cos(a), 300 + 205 * std::sin(a), rng.Range(14, 26), Hex(0xa070ff));
    }
    WritePng(img, path);
}

// The face above the screen (kFaceAbove) and below it (kFaceBelow), one
// screen unit a texel.
void MouthFace(const std::string& path)
{
    Image img(kFaceAbove.W(), kFaceBelow.y2);
    img.BeginPixels();
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const double sx = kFaceLeft + x + 0.5;
            const double sy = y < kFaceAbove.y2 ? kFaceTop + y + 0.5 : kH + (y - kFaceBelow.y1) + 0.5;
            img.Put(x, y,
                    EntranceRock(kEntrance / 2.0 + (sx - kW / 2.0) / kEntranceScaleX,
                                 kEntrance / 2.0 + (sy - kH / 2.0) / kEntranceScaleY));
        }
    img.EndPixels();
    WriteJpeg(img, path, 90);
}

// ---- cav_new_left.png, cav_new_right.png: rock layers in bands of columns ----
// Each band is a crag of rock, nearer the camera band by band; the camera
// flies past them while they close toward the middle (or open out). Its edge
// toward the middle is ragged, its outer edge a little, and it fades into the
// dark at its top and foot, so no straight edge of the band shows. Two texels
// are left clear at each side of a band, so no band picks up its neighbour
// when drawn larger than its texels.

// The nearest crag's rock at its texel (x, y): the map draws it six and seven
// times its size, and the right one alone on the dark while the story's
// flight fades out and world 4's fades in, so it is lit rock in mid tones:
// blocks of stone split along tilted beds, each facet turned its own way to
// the light, their cracks and masses large enough to read at that size.
// `inward` is 1 where the band faces the middle of the view, whence the
// cave's light comes, and 0 at its outer edge.
Rgba NearRock(double x, double y, double inward, bool left, uint64_t seed)
{
    // The blocks: the nearest two of points jittered in a grid of flattened
    // cells along the tilted beds; a facet per cell, and a crack along some
    // of the borders where two cells meet.
    constexpr double kCellW = 52, kCellH = 26, kTilt = 0.28;
    const double u = x / kCellW, v = (y + (left ? -kTilt : kTilt) * x) / kCellH;
    double d1 = 1e9, d2 = 1e9;
    int cellX = 0, cellY = 0, nextX = 0, nextY = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int cx = int(std::floor(u)) + i, cy = int(std::floor(v)) + j;
            const double d = std::hypot(u - (cx + 0.5 + 0.4 * ValueNoise(cx, cy, seed)),
                                        v - (cy + 0.5 + 0.4 * ValueNoise(cx, cy, seed + 1)));
            if (d < d1) {
                d2 = d1;
                nextX = cellX;
                nextY = cellY;
                d1 = d;
                cellX = cx;
                cellY = cy;
            } else if (d < d2) {
                d2 = d;
                nextX = cx;
                nextY = cy;
            }
        }
    // The facet's slope (meeting its neighbour's halfway at their border, so
    // the border shows no steps when enlarged), on the rock's broad swells,
    // roughened.
    const double own = std::clamp((d2 - d1) * kCellH / 1.5, 0.0, 1.0) * 0.5 + 0.5;
    auto facet = [&](uint64_t key) {
        return 0.7 * (own * ValueNoise(cellX, cellY, key) + (1.0 - own) * ValueNoise(nextX, nextY, key));
    };
    auto swell = [&](double a, double b) { return Fbm(a / 30.0, b / 30.0, seed + 3, 4); };
    const double fx =
        facet(seed + 2) + 7.0 * (swell(x + 1, y) - swell(x - 1, y)) + 0.2 * Fbm(x / 6.0, y / 6.0, seed + 5, 2);
    const double fy =
        facet(seed + 4) + 7.0 * (swell(x, y + 1) - swell(x, y - 1)) + 0.2 * Fbm(x / 6.0, y / 6.0, seed + 6, 2);
    // Light from above and from the middle of the view.
    const double lx = left ? 0.5 : -0.5, ly = -0.55, lz = 0.67;
    const double shade = std::clamp((fx * lx + fy * ly + lz) / std::sqrt(fx * fx + fy * fy + 1.0), 0.0, 1.0);
    const double mass = Fbm(x / 70.0, y / 70.0, seed + 7, 3);
    const Rgba light = Mix(Hex(0x8670b4), Hex(0x987ea8), 0.5 + 0.5 * mass), dark = Hex(0x261a3c);
    Rgba c = Mix(dark, light, std::clamp(0.1 + 0.85 * shade + 0.2 * mass, 0.0, 1.0));
    // The cracks, dark with a soft edge, about two texels wide where open.
    const double open = std::clamp(Fbm(x / 60.0, y / 60.0, seed + 8, 3) * 4.0 + 0.2, 0.0, 1.0);
    const double crack = std::clamp(((d2 - d1) * kCellH - 0.6) / 2.0, 0.0, 1.0);
    c = Mix(Hex(0x1a1228), c, 1.0 - 0.75 * open * (1.0 - crack));
    // The cave's violet light on the side that faces it.
    c = Mix(c, Hex(0x9a70e0), 0.2 * inward);
    return Darken(c, 0.3 * (1.0 - inward));
}

void PaintNearRock(Image& layer, const FrameRect& band, bool left, uint64_t seed)
{
    layer.BeginPixels();
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = band.x1; x < band.x2; ++x) {
            const double a = layer.Peek(x, y).a;
            if (a <= 0.0)
                continue;
            const double across = (x + 0.5 - band.x1) / band.W();
            Rgba c = NearRock(x + 0.5, y + 0.5, left ? across : 1.0 - across, left, seed);
            c.a = a;
            layer.Put(x, y, c);
        }
    layer.EndPixels();
}

// `bands` are the bands' column ranges, farthest first.
void Layers(const std::string& path, const std::vector<FrameRect>& bands, bool left, uint64_t seed)
{
    constexpr int kFadeRows = 56;
    Image img(512, 512);
    for (size_t i = 0; i < bands.size(); ++i) {
        const FrameRect& b = bands[i];
        const double nearness = double(i) / (bands.size() - 1);
        const bool nearest = i + 1 == bands.size();
        Image layer(512, 512);
        cairo_t* cr = layer.Cr();
        const double inner = left ? b.x2 - 2 : b.x1 + 2, outer = left ? b.x1 + 2 : b.x2 - 2;
        // The nearest crag fills its band nearly to the edges.
        const double innerDepth = b.W() * (nearest ? 0.2 : 0.35), outerDepth = b.W() * (nearest ? 0.09 : 0.12);
        const double toMiddle = left ? 1 : -1;
        cairo_move_to(cr, outer + toMiddle * outerDepth * (0.5 + 0.5 * Fbm(0, double(i) + 7, seed + 40 + i, 3)), 0);
        for (int y = 0; y <= 512; y += 6) {
            const double bite =
                outerDepth * (0.5 + 0.5 * Fbm(y / (nearest ? 30.0 : 50.0), double(i) + 7, seed + 40 + i, 3));
            cairo_line_to(cr, outer + toMiddle * bite, y);
        }
        for (int y = 512; y >= 0; y -= 6) {
            const double bite =
                innerDepth * std::clamp(0.5 + 0.5 * Fbm(y / (nearest ? 26.0 : 40.0), double(i), seed + i, 4), 0.0, 1.0);
            cairo_line_to(cr, inner - toMiddle * bite, y);
        }
        cairo_close_path(cr);
        Fill(cr, Hex(0xffffff));
        if (nearest)
            PaintNearRock(layer, b, left, seed + 10 + i);
        else
            Stone(layer, seed + 10 + i, Mix(Hex(0x6a5890), Hex(0x4e3e70), nearness),
                  Mix(Hex(0x2c2044), Hex(0x1c1230), nearness));
        BevelStyle bevel;
        bevel.sigma = 3;
        bevel.highlight = 0.35;
        Bevel(layer, bevel);
        // Crystals on the rock catch the cave's light.
        Rng rng(seed + 20 + i);
        for (int c = 0; c < 3; ++c) {
            const double x = inner - toMiddle * (innerDepth + rng.Range(6, 18));
            CrystalShape(layer.Cr(), x, rng.Range(90, 430), rng.Range(10, 18), Hex(0x9a6cff));
        }
        // The crag fades into the dark at its top and its foot.
        Image fade(512, 512);
        cairo_t* fc = fade.Cr();
        cairo_rectangle(fc, 0, 0, 512, 512);
        SetLinear(fc, 0, 0, 0, 512,
                  {{0.0, Hex(0xffffff, 0.0)},
                   {double(kFadeRows) / 512, Hex(0xffffff)},
                   {1.0 - double(kFadeRows) / 512, Hex(0xffffff)},
                   {1.0, Hex(0xffffff, 0.0)}});
        cairo_fill(fc);
        MaskWith(layer, fade);
        Paste(img, layer, 0, 0);
    }
    WritePng(img, path);
}

// ---- cavemap.jpg: the map of the cave, drawn on dark hide ----
void CaveMap(const std::string& path)
{
    Image img(512, 512);
    img.Fill(Hex(0xffffff));
    Stone(img, 91, Hex(0x5a4430), Hex(0x2a1a10));
    cairo_t* cr = img.Cr();
    // The passages, from the door at the bottom to the hall at the heart.
    const std::vector<Point> path1 = {{256, 500}, {240, 420}, {300, 360}, {200, 300}, {260, 230}, {256, 160}};
    const std::vector<Point> path2 = {{300, 360}, {400, 330}, {430, 250}, {380, 190}};
    const std::vector<Point> path3 = {{200, 300}, {110, 260}, {90, 170}, {150, 120}};
    for (const auto* p : {&path1, &path2, &path3}) {
        cairo_move_to(cr, (*p)[0].x, (*p)[0].y);
        for (size_t i = 1; i < p->size(); ++i)
            cairo_line_to(cr, (*p)[i].x, (*p)[i].y);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Stroke(cr, Hex(0x1a0e08, 0.8), 18);
    }
    cairo_move_to(cr, path1[0].x, path1[0].y);
    for (size_t i = 1; i < path1.size(); ++i)
        cairo_line_to(cr, path1[i].x, path1[i].y);
    const double dashes[] = {6, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    Stroke(cr, Hex(0xe8c26a, 0.9), 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The hall, with the book's crystal.
    Circle(cr, 256, 120, 46);
    Fill(cr, Hex(0x1a0e08, 0.85));
    CrystalShape(cr, 256, 120, 44, Hex(0xb080ff));
    Circle(cr, 256, 120, 58);
    Stroke(cr, Hex(0xe8c26a, 0.8), 2.5);
    // A compass rose in the corner.
    Polygon(cr, StarPoints(440, 450, 34, 8, 4));
    Fill(cr, Hex(0xe8c26a, 0.7));
    NoiseShade(img, 92, 30, 0.1);
    WriteJpeg(img, path);
}

// ---- map_frame.png: the wall round the door, with the worlds' marks ----
void Frame(const std::string& path)
{
    Image img(kW, kH);
    img.Fill(Hex(0xffffff));
    Stone(img, 101, Hex(0x4a3a62), Hex(0x160e22));
    cairo_t* cr = img.Cr();
    // Carved lines toward each socket, from each world's mark.
    const double markX[4] = {56, 399, 744, 399}, markY[4] = {300, 300, 300, 300};
    const Rgba rim = Hex(0xe8c26a);
    for (int i = 0; i < 4; ++i) {
        if (i == 1 || i == 3)
            continue;
        Circle(cr, markX[i], markY[i], 38);
        SetRadial(cr, markX[i], markY[i], 2, markX[i], markY[i], 38,
                  {{0, WithAlpha(kCrystal[i], 0.9)}, {1, WithAlpha(Darken(kCrystal[i], 0.6), 0.9)}});
        cairo_fill(cr);
        Circle(cr, markX[i], markY[i], 40);
        Stroke(cr, rim, 3);
        CrystalShape(cr, markX[i], markY[i], 40, Lighten(kCrystal[i], 0.2));
    }
    // The upper and lower worlds in the corners.
    const double cornerX[2] = {56, 744};
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 2; ++row) {
            const int world = row == 0 ? 1 : 3; // up (waterfall) at the top, down (tree) below
            const double x = cornerX[side], y = row == 0 ? 90 : 510;
            Circle(cr, x, y, 26);
            Fill(cr, WithAlpha(Darken(kCrystal[world], 0.5), 0.8));
            Circle(cr, x, y, 28);
            Stroke(cr, rim, 2);
            CrystalShape(cr, x, y, 28, kCrystal[world]);
        }
    // The opening and its gilded rim.
    Image hole = ShapeMask(kW, kH, [](cairo_t* c) { Circle(c, kCentreX, kCentreY, kOpening); });
    Glow(img, hole, 10, Hex(0x000000, 0.8), 1.2);
    Circle(cr, kCentreX, kCentreY, kOpening + 7);
    Stroke(cr, Hex(0x8a5a1c), 12);
    Circle(cr, kCentreX, kCentreY, kOpening + 7);
    Stroke(cr, rim, 4);
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        Circle(cr, kCentreX + (kOpening + 18) * std::cos(a), kCentreY + (kOpening + 18) * std::sin(a), 3);
        Fill(cr, rim);
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_surface(cr, hole.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    WritePng(img, path);
}

// ---- mapgui.png: the door, the crystals, the empty socket and the locks ----
void Socket(cairo_t* cr, double cx, double cy)
{
    Circle(cr, cx, cy, 44);
    SetRadial(cr, cx, cy - 6, 4, cx, cy, 44, {{0, Hex(0x0a0612)}, {0.8, Hex(0x1e1430)}, {1, Hex(0x3a2a52)}});
    cairo_fill(cr);
    Circle(cr, cx, cy, 45);
    Stroke(cr, Hex(0xc08a30), 4);
}

void LockWheel(cairo_t* cr, const FrameRect& r)
{
    const double cx = (r.x1 + r.x2) / 2.0, cy = (r.y1 + r.y2) / 2.0;
    Polygon(cr, StarPoints(cx, cy, 58, 46, 8));
    SetRadial(cr, cx - 10, cy - 10, 4, cx, cy, 58, {{0, Hex(0xfff0b8)}, {0.5, Hex(0xd8a040)}, {1, Hex(0x6a3e10)}});
    cairo_fill(cr);
    Circle(cr, cx, cy, 30);
    Fill(cr, Hex(0x2a1a10));
    RoundedRect(cr, cx - 7, cy - 26, 14, 52, 5);
    Fill(cr, Hex(0xe8c26a));
}

void DoorSheet(const std::string& path)
{
    Image sheet(1024, 1024);
    Image door(kDoorW, kDoorH);
    cairo_t* dcr = door.Cr();
    cairo_rectangle(dcr, 0, 0, kDoorW, kDoorH);
    Fill(dcr, Hex(0xffffff));
    Stone(door, 111, Hex(0x6a5a7a), Hex(0x2a2034));
    // Bands of the door and its round carved face.
    for (int y = 40; y < kDoorH; y += 120) {
        cairo_rectangle(dcr, 0, y, kDoorW, 5);
        Fill(dcr, Hex(0x140c1c, 0.5));
    }
    Circle(dcr, kFaceX, kFaceY, 250);
    Stroke(dcr, Hex(0x140c1c, 0.6), 10);
    Circle(dcr, kFaceX, kFaceY, 250);
    Stroke(dcr, Hex(0xc08a30, 0.9), 3);
    Polygon(dcr, StarPoints(kFaceX, kFaceY, 235, 90, 4, M_PI / 4));
    Stroke(dcr, Hex(0xc08a30, 0.5), 2);
    // The seal where the locks turn.
    RoundedRect(dcr, kFaceX - 110, kFaceY - 40, 220, 80, 38);
    Fill(dcr, Hex(0x1a1024, 0.8));
    RoundedRect(dcr, kFaceX - 110, kFaceY - 40, 220, 80, 38);
    Stroke(dcr, Hex(0xc08a30), 3);
    for (int i = 0; i < 4; ++i)
        Socket(dcr, kFaceX + kSocketDx[i] * kSocketReach, kFaceY + kSocketDy[i] * kSocketReach);
    BevelStyle bevel;
    bevel.sigma = 2;
    bevel.highlight = 0.3;
    Bevel(door, bevel);
    Paste(sheet, door, 0, 0);

    cairo_t* cr = sheet.Cr();
    for (int i = 0; i < 4; ++i) {
        const FrameRect r = CrystalRect(i);
        const double cx = r.x1 + kSocket / 2.0, cy = r.y1 + kSocket / 2.0;
        Socket(cr, cx, cy);
        Image glow(1024, 1024);
        CrystalShape(glow.Cr(), cx, cy, 70, kCrystal[i]);
        Glow(sheet, glow, 5, WithAlpha(kCrystal[i], 0.7), 1.3);
        Paste(sheet, glow, 0, 0);
    }
    Socket(cr, kEmptyRect.x1 + kSocket / 2.0, kEmptyRect.y1 + kSocket / 2.0);
    for (const FrameRect& r : kLockRect)
        LockWheel(cr, r);
    WritePng(sheet, path);
}

// ---- the window files ----
std::string SocketOffset(int i, bool x)
{
    const double v = x ? kFaceX + kSocketDx[i] * kSocketReach : kFaceY + kSocketDy[i] * kSocketReach;
    return std::to_string(int(v - kSocket / 2.0));
}

std::string MapGui()
{
    std::string s = GeneratedHeader("media/art/map.cpp") +
                    "-- The map's door with its four crystal sockets (left, up, right, down), the\n"
                    "-- buttons that slide in (Back, Play) and out (Skip), the empty socket of each\n"
                    "-- door, and the two lock wheels, turned about their places.\n";
    s += "door_but = {\n  Image = \"mapgui.png\", SrcRect = " + ToLua(kDoorRect) + ", Pos = " + Pair(kDoorX, kDoorY) +
         ",\n";
    for (int i = 0; i < 4; ++i)
        s += skin::Picture("DoorBut0" + std::to_string(i + 1), "mapgui.png", CrystalRect(i),
                           std::stoi(SocketOffset(i, true)), std::stoi(SocketOffset(i, false)));
    s += "}\n";
    // Each button window is one button wide (at most 212, the slide).
    s += "mapback_but = {\n  Pos = " + Pair(0, 546) + ",\n" + skin::Button("Map_Back", "Back", 20, 0) + "}\n";
    s += "mapplay_but = {\n  Pos = " + Pair(800, 546) + ",\n" + skin::Button("Map_Play", "Play", 32, 0) + "}\n";
    s += "mapskip_but = {\n  Pos = " + Pair(828, 0) + ",\n" + skin::Button("Map_Skip", "Skip", 8, 10) + "}\n";
    for (int i = 0; i < 4; ++i)
        s += "door_empty_but0" + std::to_string(i + 1) + " = {Image = \"mapgui.png\", SrcRect = " + ToLua(kEmptyRect) +
             ", Pos = {" + SocketOffset(i, true) + ", " + SocketOffset(i, false) + "}}\n";
    for (int i = 0; i < 2; ++i)
        s += "lock" + std::to_string(i + 1) + " = {Image = \"mapgui.png\", SrcRect = " + ToLua(kLockRect[i]) +
             ", Pos = " + Pair(int(kLockX[i]), int(kCentreY)) + "}\n";
    return s;
}

std::string EpisodeGui()
{
    // Above the door's upper socket, where world 2's crystal comes home: the
    // window ends a few units over the socket's ring.
    const int w = 460, h = 72, bottom = int(kCentreY - kSocketReach) - kSocket / 2 - 4;
    std::string s = GeneratedHeader("media/art/map.cpp") +
                    "-- Shown over the map when a world's crystal is home again, above the door's\n" +
                    "-- upper socket.\n";
    s += skin::Window("Episode", int(kCentreX), bottom - h / 2, w, h, true);
    s += skin::Title("Episode_Title", "The crystal is home", w, 7);
    s += skin::Text("Episode_Text", "gui_small.fnt", "One step nearer to the door of the cave.", {0, 43, w, 65},
                    "HAlign = \"center\", VAlign = \"center\"");
    s += "}\n";
    return s;
}

std::string Layout()
{
    return GeneratedHeader("media/art/map.cpp") +
           "-- The wall round the map's door, drawn over the door.\n"
           "map_bk = {\n  { Type = 0, Image = \"map_frame.png\", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },\n}\n";
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        IntroPicture(folder + "intro_bk.jpg");
        Entrance(folder + "new1.png");
        MouthFace(folder + "cave_mouth.jpg");
        Layers(folder + "cav_new_left.png", {{2, 0, 109, 0}, {110, 0, 254, 0}, {255, 0, 391, 0}, {395, 0, 511, 0}},
               true, 121);
        Layers(folder + "cav_new_right.png", {{403, 0, 511, 0}, {255, 0, 402, 0}, {134, 0, 248, 0}, {2, 0, 127, 0}},
               false, 131);
        CaveMap(folder + "cavemap.jpg");
        Frame(folder + "map_frame.png");
        DoorSheet(folder + "mapgui.png");
        WriteTextFile(folder + "mapgui.gui", MapGui());
        WriteTextFile(folder + "episode.gui", EpisodeGui());
        WriteTextFile(folder + "map_bk.lua", Layout());
    });
}
