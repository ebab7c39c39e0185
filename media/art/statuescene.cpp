// World 3, the temple court in the desert at dusk: the backdrop with its
// terrace, the empty plinth in the middle and the two sockets from which the
// pillars rise, the dunes and dry grass in front, and one atlas of what the
// story raises: two rune pillars, the guardian statue dark and lit, and its
// two wings. "statue_bk.lua" lays out the court; "statue_bk_ex.lua" gives the
// pillars, statue and wings their key tracks (the rising and sinking ones
// are clips that end, which the scene waits for) and the points where the
// second pillar light and the second hand light burn.
#include <cmath>
#include <string>
#include <vector>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Landscape.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;

namespace {

constexpr int kWidth = 800, kHeight = 600;
// The terrace's edge, where the pillars and the statue stand and from
// under which they rise.
constexpr double kGroundY = 470;
// The pillars' middles and their picture's size.
constexpr double kPillarX[2] = {170, 630};
constexpr int kPillarW = 110, kPillarH = 330;
// The statue's middle and its picture's size; its feet stand on the plinth.
constexpr double kStatueX = 400;
constexpr int kStatueW = 240, kStatueH = 380;
constexpr double kStatueTop = kGroundY - kStatueH;
// Where the wings grow from the shoulders, and the wing picture's size.
constexpr double kShoulderY = kStatueTop + 100, kShoulderDx = 40;
constexpr int kWingW = 200, kWingH = 250;
// The hands, in the statue's picture.
constexpr double kHandX[2] = {20, 220}, kHandY = 200;
// Seconds a pillar takes to rise or sink, and the statue to come up.
constexpr double kRiseSeconds = 3.0, kSinkSeconds = 2.5, kStatueSeconds = 4.0, kWingSeconds = 2.0;

const Rgba kSand = Hex(0xd8a868);
const Rgba kStoneLight = Hex(0xe8d2a8), kStoneMid = Hex(0xb89468), kStoneDark = Hex(0x6a5038);

void Fill(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    SetLinear(cr, x0, y0, x1, y1, stops);
    cairo_fill(cr);
}

// ---- The backdrop ----

void Backdrop(const std::string& path)
{
    Image img(kWidth, kHeight);
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    Fill(cr, 0, 0, 0, 420, {{0.0, Hex(0x2a2050)}, {0.45, Hex(0x7a4a78)}, {0.8, Hex(0xd87a60)}, {1.0, Hex(0xf4b870)}});
    // The sun just down behind the dunes.
    Circle(cr, 560, 400, 260);
    SetRadial(cr, 560, 400, 0, 560, 400, 260,
              {{0.0, Hex(0xfff0c0, 0.8)}, {0.3, Hex(0xffc080, 0.35)}, {1.0, Hex(0xffa060, 0)}});
    cairo_fill(cr);
    Rng rng("statue_bk stars");
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Range(0, kWidth), y = rng.Range(0, 180);
        Circle(cr, x, y, rng.Range(0.4, 1.4));
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, rng.Range(0.3, 0.9) * (1.0 - y / 220));
        cairo_fill(cr);
    }
    Ridge(img, 3101, 390, 24, 300, Hex(0xb07858), Hex(0x7a4c3c));
    Ridge(img, 3102, 430, 18, 220, Hex(0xc89060), Hex(0x8a5a3a));
    // The far colonnade of the ruined temple, broken columns against the dunes.
    Image ruin(kWidth, kHeight);
    cairo_t* rcr = ruin.Cr();
    Rng cols("statue_bk columns");
    for (int c = 0; c < 9; ++c) {
        const double x = 250 + c * 38, h = cols.Range(40, 120);
        cairo_rectangle(rcr, x, 420 - h, 16, h);
    }
    cairo_rectangle(rcr, 246, 300, 120, 10);
    cairo_rectangle(rcr, 440, 330, 110, 9);
    Fill(rcr, 0, 300, 0, 420, {{0.0, Hex(0x9a6a5a)}, {1.0, Hex(0x6a4a44)}});
    NoiseShade(ruin, 3103, 8, 0.1);
    Paste(img, ruin, 0, 0);
    // The terrace: flagstones in rows, darker toward the viewer.
    cairo_rectangle(cr, 0, kGroundY - 30, kWidth, kHeight);
    Fill(cr, 0, kGroundY - 30, 0, kHeight, {{0.0, Hex(0xc89a68)}, {1.0, Hex(0x8a6040)}});
    cairo_set_source_rgba(cr, 0.3, 0.2, 0.12, 0.35);
    cairo_set_line_width(cr, 1.5);
    for (double y = kGroundY - 20; y < kHeight; y += 22 + (y - kGroundY) * 0.15) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kWidth, y);
    }
    for (int k = -12; k <= 12; ++k) {
        cairo_move_to(cr, kStatueX + k * 40, kGroundY - 30);
        cairo_line_to(cr, kStatueX + k * 90, kHeight);
    }
    cairo_stroke(cr);
    // The two sockets in the terrace, dark slots the pillars rise out of.
    for (double x : kPillarX) {
        Ellipse(cr, x, kGroundY, kPillarW * 0.62, 12);
        Fill(cr, 0, kGroundY - 12, 0, kGroundY + 12, {{0.0, Hex(0x2a1a12)}, {1.0, Hex(0x5a3a26)}});
        Ellipse(cr, x, kGroundY + 2, kPillarW * 0.62, 12);
        cairo_set_source_rgba(cr, 0.95, 0.8, 0.55, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The empty plinth in the middle, where the statue will stand.
    Image plinth(kWidth, kHeight);
    cairo_t* pcr = plinth.Cr();
    RoundedRect(pcr, kStatueX - 120, kGroundY - 6, 240, 30, 3);
    RoundedRect(pcr, kStatueX - 140, kGroundY + 22, 280, 30, 3);
    Fill(pcr, kStatueX - 140, 0, kStatueX + 140, 0, {{0.0, kStoneLight}, {0.5, kStoneMid}, {1.0, kStoneDark}});
    NoiseShade(plinth, 3104, 10, 0.12);
    Bevel(plinth, BevelStyle{2.0, 5.0, 0.4, 0.5, 225.0, 45.0});
    DropShadow(img, plinth, 6, 4, 5, Hex(0x2a1a10, 0.5));
    Paste(img, plinth, 0, 0);
    // A thin channel of water across the front of the terrace.
    cairo_rectangle(cr, 0, 560, kWidth, 14);
    Fill(cr, 0, 560, 0, 574, {{0.0, Hex(0x3a6a88)}, {1.0, Hex(0x6aa8c0)}});
    NoiseShade(img, 3105, 30, 0.05);
    WriteJpeg(img, path, 90);
}

// Dunes in the two front corners with dry tufts, leaving the middle open.
void Front(const std::string& path)
{
    Image img(kWidth, 140);
    cairo_t* cr = img.Cr();
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 0 : kWidth, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, 20);
        cairo_curve_to(cr, x0 + dir * 90, 30, x0 + dir * 170, 90, x0 + dir * 260, 140);
        cairo_line_to(cr, x0, 140);
        cairo_close_path(cr);
        Fill(cr, 0, 20, 0, 140, {{0.0, Lighten(kSand, 0.15)}, {1.0, Darken(kSand, 0.3)}});
        Rng rng(side == 0 ? "statue_front left" : "statue_front right");
        for (int t = 0; t < 14; ++t) {
            const double bx = x0 + dir * rng.Range(10, 170), by = rng.Range(60, 130);
            for (int b = 0; b < 6; ++b) {
                const double a = rng.Range(-1.0, 1.0);
                cairo_move_to(cr, bx, by);
                cairo_curve_to(cr, bx + a * 6, by - 12, bx + a * 14, by - 22, bx + a * 20, by - rng.Range(22, 38));
            }
            cairo_set_line_width(cr, 1.6);
            cairo_set_source_rgba(cr, 0.55, 0.45, 0.22, 0.9);
            cairo_stroke(cr);
        }
    }
    NoiseShade(img, 3106, 12, 0.08);
    WritePng(img, path);
}

// ---- The atlas ----

struct Cell {
    int x, y, w, h;
};
constexpr Cell kPillarCells[2] = {{0, 0, kPillarW, kPillarH}, {kPillarW, 0, kPillarW, kPillarH}};
constexpr Cell kStatueCells[2] = {{220, 0, kStatueW, kStatueH}, {460, 0, kStatueW, kStatueH}};
constexpr Cell kWingCells[2] = {{700, 0, kWingW, kWingH}, {700, kWingH, kWingW, kWingH}};

std::string Src(const Cell& c) { return ToLua(FrameRect{c.x, c.y, c.x + c.w, c.y + c.h}); }

void Pillar(Image& piece, int index)
{
    cairo_t* cr = piece.Cr();
    const double w = kPillarW, h = kPillarH;
    RoundedRect(cr, 16, 30, w - 32, h - 40, 4);
    Fill(cr, 16, 0, w - 16, 0, {{0.0, kStoneLight}, {0.45, kStoneMid}, {1.0, kStoneDark}});
    // The capital and the foot, a little wider.
    RoundedRect(cr, 4, 4, w - 8, 30, 5);
    RoundedRect(cr, 8, h - 22, w - 16, 22, 4);
    Fill(cr, 0, 0, w, 0, {{0.0, Lighten(kStoneLight, 0.1)}, {0.5, kStoneMid}, {1.0, kStoneDark}});
    // Flutes down the shaft, and three runes glowing faintly.
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.3, 0.2, 0.1, 0.35);
    for (int f = 1; f < 5; ++f) {
        cairo_move_to(cr, 16 + f * (w - 32) / 5, 40);
        cairo_line_to(cr, 16 + f * (w - 32) / 5, h - 26);
    }
    cairo_stroke(cr);
    for (int r = 0; r < 3; ++r) {
        const double cy = 80 + r * 80;
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 0.8);
        cairo_move_to(cr, w / 2 - 12, cy - 14);
        cairo_line_to(cr, w / 2, cy + 14);
        cairo_line_to(cr, w / 2 + 12, cy - 14);
        cairo_move_to(cr, w / 2 - 14, cy + (index == 0 ? -2 : 4));
        cairo_line_to(cr, w / 2 + 14, cy + (index == 0 ? -2 : 4));
        cairo_stroke(cr);
    }
    NoiseShade(piece, 3110 + index, 10, 0.14);
    Bevel(piece, BevelStyle{2.0, 6.0, 0.4, 0.5, 225.0, 45.0});
}

// The guardian: a hooded figure with folded hands held out at its sides.
void StatueShape(cairo_t* cr)
{
    const double w = kStatueW, h = kStatueH, cx = w / 2;
    Circle(cr, cx, 50, 30);
    cairo_move_to(cr, cx - 34, 70);
    cairo_curve_to(cr, cx - 70, 90, cx - 84, 110, cx - 86, 140);
    cairo_line_to(cr, cx - 82, 204);
    cairo_line_to(cr, cx - 64, 190);
    cairo_curve_to(cr, cx - 70, 260, cx - 96, 330, cx - 108, h);
    cairo_line_to(cr, cx + 108, h);
    cairo_curve_to(cr, cx + 96, 330, cx + 70, 260, cx + 64, 190);
    cairo_line_to(cr, cx + 82, 204);
    cairo_line_to(cr, cx + 86, 140);
    cairo_curve_to(cr, cx + 84, 110, cx + 70, 90, cx + 34, 70);
    cairo_close_path(cr);
}

void Statue(Image& piece, bool lit)
{
    cairo_t* cr = piece.Cr();
    const double w = kStatueW, h = kStatueH, cx = w / 2;
    const std::vector<Stop> stone =
        lit ? std::vector<Stop>{{0.0, Hex(0xfff0c0)}, {0.45, Hex(0xe0b870)}, {1.0, Hex(0x8a6030)}}
            : std::vector<Stop>{{0.0, Hex(0xb0a090)}, {0.45, Hex(0x807060)}, {1.0, Hex(0x483c34)}};
    StatueShape(cr);
    Fill(cr, 0, 0, w, 0, stone);
    // The forearms held out from the robe, palms up where the hand lights burn.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = 0; side < 2; ++side) {
        const double dir = side == 0 ? -1 : 1;
        cairo_move_to(cr, cx + dir * 62, 150);
        cairo_line_to(cr, kHandX[side], kHandY);
        cairo_set_line_width(cr, 20);
        SetLinear(cr, 0, 0, w, 0, stone);
        cairo_stroke(cr);
        Ellipse(cr, kHandX[side], kHandY + 2, 15, 9);
        Fill(cr, 0, 0, w, 0, stone);
        cairo_move_to(cr, kHandX[side] - 12, kHandY - 2);
        cairo_curve_to(cr, kHandX[side] - 4, kHandY + 6, kHandX[side] + 4, kHandY + 6, kHandX[side] + 12, kHandY - 2);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0.2, 0.12, 0.06, 0.5);
        cairo_stroke(cr);
    }
    // The folds of the robe.
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.06, 0.4);
    for (int f = -2; f <= 2; ++f) {
        cairo_move_to(cr, cx + f * 14, 200);
        cairo_curve_to(cr, cx + f * 20, 260, cx + f * 30, 320, cx + f * 36, h - 4);
    }
    cairo_stroke(cr);
    // The hood's rim over the brow.
    cairo_arc(cr, cx, 54, 26, M_PI * 1.08, M_PI * 1.92);
    cairo_stroke(cr);
    // The eyes and the rune on the breast: dark in stone, burning once lit.
    const Rgba glow = lit ? Hex(0xfff8d0) : Hex(0x2a2018, 0.8);
    cairo_set_source_rgba(cr, glow.r, glow.g, glow.b, glow.a);
    Ellipse(cr, cx - 10, 48, 5, 2.5);
    Ellipse(cr, cx + 10, 48, 5, 2.5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, cx, 120);
    cairo_line_to(cr, cx - 16, 150);
    cairo_line_to(cr, cx, 180);
    cairo_line_to(cr, cx + 16, 150);
    cairo_close_path(cr);
    cairo_stroke(cr);
    NoiseShade(piece, lit ? 3121 : 3120, 12, lit ? 0.08 : 0.14);
    Bevel(piece, BevelStyle{2.0, 7.0, 0.4, 0.55, 225.0, 45.0});
}

// A wing of long pale feathers spreading from its root at the top right
// (the right wing is its mirror).
void Wing(Image& piece, bool right)
{
    cairo_t* cr = piece.Cr();
    if (right) {
        cairo_translate(cr, kWingW, 0);
        cairo_scale(cr, -1, 1);
    }
    const double rx = kWingW - 12, ry = 40;
    for (int f = 0; f < 9; ++f) {
        const double a = M_PI * (0.62 + f * 0.05), len = 150 + f * 10;
        const double tx = rx + std::cos(a) * len, ty = ry + std::sin(a) * len;
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + std::cos(a - 0.25) * len * 0.5, ry + std::sin(a - 0.25) * len * 0.5, tx + 10, ty - 8,
                       tx, ty);
        cairo_curve_to(cr, tx + 14, ty - 2, rx + std::cos(a + 0.1) * len * 0.5, ry + std::sin(a + 0.1) * len * 0.5, rx,
                       ry);
        cairo_close_path(cr);
        Fill(cr, rx, ry, tx, ty, {{0.0, Hex(0xfff4d8, 0.95)}, {0.7, Hex(0xe8d0a0, 0.9)}, {1.0, Hex(0xc8a060, 0.7)}});
    }
    cairo_identity_matrix(cr);
    NoiseShade(piece, right ? 3131 : 3130, 8, 0.06);
}

void Props(const std::string& path)
{
    Image atlas(900, 512);
    for (int i = 0; i < 2; ++i) {
        Image piece(kPillarW, kPillarH);
        Pillar(piece, i);
        Paste(atlas, piece, kPillarCells[i].x, kPillarCells[i].y);
    }
    for (int i = 0; i < 2; ++i) {
        Image piece(kStatueW, kStatueH);
        Statue(piece, i == 1);
        Paste(atlas, piece, kStatueCells[i].x, kStatueCells[i].y);
    }
    for (int i = 0; i < 2; ++i) {
        Image piece(kWingW, kWingH);
        Wing(piece, i == 1);
        Paste(atlas, piece, kWingCells[i].x, kWingCells[i].y);
    }
    WritePng(atlas, path);
}

// ---- The data files ----

std::string N(double v) { return Number(v); }

void Layout(const std::string& path)
{
    std::string lua = GeneratedHeader("media/art/statuescene.cpp");
    lua += "-- World 3's layout, drawn in this order behind the board: the temple court at dusk,\n"
           "-- stars glinting (frozen sprites, drawn but never moved), a bird passing late, the\n"
           "-- dunes in the front corners and the grass waving along the bottom edge.\n"
           "statue_bk = {\n";
    lua += "  { Type = 0, Image = \"statue_bk.jpg\", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },\n";
    const double stars[4][3] = {{90, 30, 0.8}, {300, 18, 0.6}, {520, 40, 0.7}, {660, 22, 0.9}};
    for (const auto& s : stars)
        lua += "  { Type = 2, Image = \"scene_mote.png\", BlendMode = \"add\", SrcRect = {0, 0, 16, 16},\n"
               "    DrawEx = { Type = 2, {" +
               N(s[0]) + ", " + N(s[1]) + ", " + N(s[2]) + ", " + N(s[2]) + ", 0, 0, 0, 0} } },\n";
    lua += "  { Type = 1, Delay = 6, Image = \"scene_bird.png\", SrcRect = {0, 0, 128, 24},\n"
           "    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },\n"
           "    DrawEx = { Type = 1, {-40, 80, 1, 1, 0, 0, 0, 0}, {840, 50, 1, 1, 0, 0, 0, 20},"
           " {840, 50, 1, 1, 0, 0, 0, 40} } },\n";
    lua += "  { Type = 0, Image = \"statue_front.png\", Pos = {0, 460} },\n";
    lua += "  { Type = 3, Image = \"scene_grass.png\", SrcRect = {0, 2, 256, 64}, NumsCell = {11, 2},"
           " MeshSize = {880, 80}, Pos = {-40, 560} },\n";
    lua += "}\n";
    WriteTextFile(path, lua);
}

// A clip track: the picture moves from one place to another through a
// window that ends at the terrace's edge, so it seems to rise from under it
// or sink into it. Type 2 holds the last key and tells the scene its end.
std::string ClipTrack(double x, double fromY, double toY, double seconds)
{
    const std::string window = ", 0, 0, " + N(kWidth) + ", " + N(kGroundY) + ", ";
    return "DrawClip = { Type = 2, {" + N(x) + ", " + N(fromY) + window + "0}, {" + N(x) + ", " + N(toY) + window +
           N(seconds) + "} }";
}
std::string StillTrack(double x, double y)
{
    return "DrawClip = { Type = 2, {" + N(x) + ", " + N(y) + ", 0, 0, " + N(kWidth) + ", " + N(kHeight) + ", 0} }";
}

void Extras(const std::string& path)
{
    std::string lua = GeneratedHeader("media/art/statuescene.cpp");
    lua += "-- World 3's story pieces on \"statue_props.png\" and where the second lights burn.\n";
    lua += "pillarlight_right = {" + N(kPillarX[1]) + ", " + N(kGroundY - kPillarH + 10) + "}\n";
    lua += "handlight_right = {" + N(kStatueX - kStatueW / 2.0 + kHandX[1]) + ", " + N(kStatueTop + kHandY) + "}\n";
    const char* sides[2] = {"left", "right"};
    for (int i = 0; i < 2; ++i) {
        const std::string image = "Image = \"statue_props.png\", SrcRect = " + Src(kPillarCells[i]) + ", ";
        const double x = kPillarX[i] - kPillarW / 2.0, up = kGroundY - kPillarH;
        const std::string name = std::string("pillar_") + sides[i];
        lua += "-- The " + std::string(sides[i]) + " pillar rising, standing and sinking.\n";
        lua += name + "_01 = { " + image + ClipTrack(x, kGroundY, up, kRiseSeconds) + " }\n";
        lua += name + "_02 = { " + image + StillTrack(x, up) + " }\n";
        lua += name + "_03 = { " + image + ClipTrack(x, up, kGroundY, kSinkSeconds) + " }\n";
    }
    const double sx = kStatueX - kStatueW / 2.0;
    lua += "-- The statue coming up in stone, then lit.\n";
    lua += "statue_01 = { Image = \"statue_props.png\", SrcRect = " + Src(kStatueCells[0]) + ", " +
           ClipTrack(sx, kGroundY, kStatueTop, kStatueSeconds) + " }\n";
    lua += "statue_02 = { Image = \"statue_props.png\", SrcRect = " + Src(kStatueCells[1]) + ", " +
           StillTrack(sx, kStatueTop) + " }\n";
    lua += "-- The wings unfold from the shoulders and hold.\n";
    for (int i = 0; i < 2; ++i) {
        const double dir = i == 0 ? -1 : 1, x = kStatueX + dir * kShoulderDx;
        // The picture's middle lies this far from its root.
        const double ox = dir * (kWingW / 2.0 - 12), oy = kWingH / 2.0 - 40;
        const std::string key0 =
            "{" + N(x) + ", " + N(kShoulderY) + ", 0.2, 0.5, " + N(dir * -0.9) + ", " + N(ox) + ", " + N(oy) + ", 0}";
        const std::string key1 =
            "{" + N(x) + ", " + N(kShoulderY) + ", 1, 1, 0, " + N(ox) + ", " + N(oy) + ", " + N(kWingSeconds) + "}";
        lua += std::string("wing_") + sides[i] + " = { Image = \"statue_props.png\", SrcRect = " + Src(kWingCells[i]) +
               ", DrawEx = { Type = 2, " + key0 + ", " + key1 + " } }\n";
    }
    WriteTextFile(path, lua);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Backdrop(folder + "statue_bk.jpg");
        Front(folder + "statue_front.png");
        Props(folder + "statue_props.png");
        Layout(folder + "statue_bk.lua");
        Extras(folder + "statue_bk_ex.lua");
    });
}
