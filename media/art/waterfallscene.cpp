// World 2, the gorge of the dry waterfall: the backdrop with its sky left
// half clear (the scene's clear colour turns it from teal day to rose
// evening), the ferns and boulders in front, and one atlas of the stones the
// story takes away: the brow over the fall, two guardian heads and three
// rocks that dam the river, four small stone heads on the crests, and the
// rune pillar on the right. "waterfall_bk_ex.lua" places the stones.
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
// The gorge's middle and the lip from which the water falls.
constexpr double kGorgeX = 390, kLipY = 168;

// A rough stone outline around (cx, cy): an ellipse whose radius wanders.
std::vector<Point> StoneOutline(double cx, double cy, double rx, double ry, uint64_t seed, double rough = 0.12)
{
    std::vector<Point> points;
    for (int i = 0; i < 36; ++i) {
        const double a = i * 2 * M_PI / 36;
        const double k = 1.0 + rough * (Fbm(std::cos(a) * 1.5 + 3, std::sin(a) * 1.5 + 3, seed, 3) - 0.5) * 2;
        points.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return points;
}

// Fills the outline with weathered stone of that colour, rounded by the light.
void Stone(Image& img, const std::vector<Point>& outline, Rgba colour, uint64_t seed)
{
    Image piece(img.Width(), img.Height());
    cairo_t* cr = piece.Cr();
    RoundedPolygon(cr, outline, 6);
    SetLinear(cr, 0, 0, 0, img.Height(), {{0.0, Lighten(colour, 0.25)}, {1.0, Darken(colour, 0.35)}});
    cairo_fill(cr);
    NoiseShade(piece, seed, 18, 0.16);
    Bevel(piece, BevelStyle{3.0, 7.0, 0.45, 0.55, 225.0, 45.0});
    Paste(img, piece, 0, 0);
}

// Carves a face into stone: brow, closed eyes, nose and mouth, all cut lines
// with a lit lower lip, at the scale of the head's height h.
void Face(cairo_t* cr, double cx, double cy, double h)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double u = h / 10;
    auto cut = [&](double width) {
        cairo_set_line_width(cr, width);
        cairo_set_source_rgba(cr, 0.05, 0.08, 0.1, 0.75);
        cairo_stroke_preserve(cr);
        cairo_translate(cr, 0, u * 0.18);
        cairo_set_line_width(cr, width * 0.5);
        cairo_set_source_rgba(cr, 1, 1, 0.95, 0.22);
        cairo_stroke(cr);
        cairo_translate(cr, 0, -u * 0.18);
    };
    for (int side = -1; side <= 1; side += 2) {
        // Brow and the closed eye below it.
        cairo_move_to(cr, cx + side * u * 0.5, cy - u * 1.6);
        cairo_curve_to(cr, cx + side * u * 1.3, cy - u * 2.2, cx + side * u * 2.3, cy - u * 2.0, cx + side * u * 2.8,
                       cy - u * 1.3);
        cut(u * 0.45);
        cairo_move_to(cr, cx + side * u * 0.8, cy - u * 0.8);
        cairo_curve_to(cr, cx + side * u * 1.3, cy - u * 0.4, cx + side * u * 2.0, cy - u * 0.4, cx + side * u * 2.4,
                       cy - u * 0.8);
        cut(u * 0.35);
    }
    cairo_move_to(cr, cx, cy - u * 1.2);
    cairo_curve_to(cr, cx - u * 0.2, cy, cx - u * 0.8, cy + u * 0.9, cx - u * 0.6, cy + u * 1.2);
    cairo_line_to(cr, cx + u * 0.5, cy + u * 1.3);
    cut(u * 0.3);
    cairo_move_to(cr, cx - u * 1.4, cy + u * 2.4);
    cairo_curve_to(cr, cx - u * 0.5, cy + u * 2.7, cx + u * 0.5, cy + u * 2.7, cx + u * 1.4, cy + u * 2.4);
    cut(u * 0.4);
    cairo_restore(cr);
}

// The backdrop: sky, far ridges, the two cliffs of the gorge with the dry
// channel between them, the basin below, and mist over the distance.
void Backdrop(const std::string& path)
{
    Image img(kWidth, kHeight);
    cairo_t* cr = img.Cr();
    // Half clear at the top, so the day's teal or the evening's rose shows through.
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    SetLinear(cr, 0, 0, 0, 330, {{0.0, Hex(0x9fcfd8, 0.6)}, {0.55, Hex(0xc8e4e0, 0.75)}, {1.0, Hex(0xf4f0dc, 0.95)}});
    cairo_fill(cr);
    // Far ridges in the haze, then nearer hills.
    Ridge(img, 211, 120, 30, 220, Hex(0x8ab8bc, 0.9), Hex(0x6a9aa0));
    Ridge(img, 212, 160, 26, 160, Hex(0x5a8c84), Hex(0x3a6660));
    // The cliffs: a wall on each side, their inner faces stepping down into the gorge.
    auto cliff = [&](int side, uint64_t seed) {
        const double inner = kGorgeX + side * 70;
        std::vector<Point> wall;
        const double outer = side < 0 ? -10 : kWidth + 10;
        wall.push_back({outer, kHeight});
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0;
            const double x = outer + (inner - outer) * t;
            const double crest = 200 - 60 * t + 26 * (Fbm(x / 70.0, 0.5, seed, 4) - 0.5);
            wall.push_back({x, crest});
        }
        for (int i = 0; i <= 12; ++i) {
            const double y = kLipY + i * (kHeight - kLipY) / 12.0;
            const double x = inner + side * (18 * (Fbm(y / 40.0, 1.5, seed + 1, 3) - 0.5) + (y - kLipY) * 0.06);
            wall.push_back({x, y});
        }
        Image rock(kWidth, kHeight);
        cairo_t* rcr = rock.Cr();
        Polygon(rcr, wall);
        SetLinear(rcr, 0, 60, 0, kHeight, {{0.0, Hex(0x6f8e86)}, {0.35, Hex(0x48665e)}, {1.0, Hex(0x22363a)}});
        cairo_fill(rcr);
        // Ledges: dark cracks with a lit edge above.
        Rng rng(seed);
        for (int i = 0; i < 22; ++i) {
            const double y = rng.Range(130, 560);
            const double x0 = side < 0 ? rng.Range(0, 240) : rng.Range(520, 780);
            cairo_move_to(rcr, x0, y);
            cairo_curve_to(rcr, x0 + 20, y + rng.Range(-6, 6), x0 + 40, y + rng.Range(-6, 6), x0 + rng.Range(50, 90),
                           y + rng.Range(-4, 8));
            cairo_set_line_width(rcr, rng.Range(1.5, 3.5));
            cairo_set_source_rgba(rcr, 0.06, 0.1, 0.1, 0.55);
            cairo_stroke(rcr);
        }
        MaskWith(rock, ShapeMask(kWidth, kHeight, [&](cairo_t* m) { Polygon(m, wall); }));
        NoiseShade(rock, seed + 2, 40, 0.14);
        Bevel(rock, BevelStyle{4.0, 5.0, 0.35, 0.45, 225.0, 50.0});
        DropShadow(img, rock, side * -8, 6, 10, Hex(0x0a1a20, 0.5));
        Paste(img, rock, 0, 0);
        // Moss on the crests.
        Rng moss(seed + 3);
        for (int i = 0; i < 70; ++i) {
            const double t = moss.Range(0.0, 1.0);
            const double x = outer + (inner - outer) * t;
            const double y = 200 - 60 * t + 26 * (Fbm(x / 70.0, 0.5, seed, 4) - 0.5) + moss.Range(0, 14);
            Ellipse(cr, x, y, moss.Range(6, 16), moss.Range(3, 7));
            cairo_set_source_rgba(cr, moss.Range(0.25, 0.4), moss.Range(0.5, 0.7), moss.Range(0.25, 0.35), 0.85);
            cairo_fill(cr);
        }
    };
    cliff(-1, 221);
    cliff(1, 231);
    // The dry channel: a dark worn groove down the back of the gorge, streaked
    // where the water once ran.
    cairo_rectangle(cr, kGorgeX - 66, kLipY - 6, 132, kHeight - kLipY);
    SetLinear(cr, kGorgeX - 66, 0, kGorgeX + 66, 0,
              {{0.0, Hex(0x1a2a2e, 0.0)},
               {0.15, Hex(0x2a4244)},
               {0.5, Hex(0x304a4a)},
               {0.85, Hex(0x223a3c)},
               {1.0, Hex(0x1a2a2e, 0.0)}});
    cairo_fill(cr);
    Rng streaks("waterfall_bk channel");
    for (int i = 0; i < 40; ++i) {
        cairo_rectangle(cr, streaks.Range(kGorgeX - 56, kGorgeX + 56), kLipY, streaks.Range(1, 3),
                        kHeight - kLipY - 40);
        cairo_set_source_rgba(cr, 0.55, 0.7, 0.68, streaks.Range(0.05, 0.15));
        cairo_fill(cr);
    }
    // The basin: still water at the foot of the fall.
    Ellipse(cr, kGorgeX, 572, 250, 42);
    SetLinear(cr, 0, 530, 0, 614, {{0.0, Hex(0x6fb0b8)}, {1.0, Hex(0x1e4a58)}});
    cairo_fill(cr);
    Rng glints("waterfall_bk glints");
    for (int i = 0; i < 40; ++i) {
        const double x = glints.Range(kGorgeX - 200, kGorgeX + 200), y = glints.Range(548, 600);
        cairo_rectangle(cr, x, y, glints.Range(6, 20), 1.2);
        cairo_set_source_rgba(cr, 1, 1, 1, glints.Range(0.15, 0.4));
        cairo_fill(cr);
    }
    WritePng(img, path);
}

// In front: ferns and boulders at both bottom corners, a strip of 800 x 160.
void Front(const std::string& path)
{
    Image img(kWidth, 160);
    cairo_t* cr = img.Cr();
    Rng rng("waterfall_front");
    for (int i = 0; i < 9; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? rng.Range(-20, 190) : rng.Range(590, 820);
        Stone(img, StoneOutline(x, rng.Range(130, 170), rng.Range(30, 60), rng.Range(22, 40), 260 + i), Hex(0x4a5e58),
              270 + i);
    }
    for (int i = 0; i < 18; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? rng.Range(0, 170) : rng.Range(620, 800);
        const double lean = left ? -1 : 1;
        for (int f = 0; f < 9; ++f) {
            const double a = -M_PI / 2 + lean * (f - 4) * 0.16 + rng.Range(-0.1, 0.1);
            const double len = rng.Range(40, 90);
            cairo_move_to(cr, x, 160);
            cairo_curve_to(cr, x + std::cos(a) * len * 0.4, 160 + std::sin(a) * len * 0.6, x + std::cos(a) * len * 0.9,
                           160 + std::sin(a) * len * 0.9, x + std::cos(a) * len + lean * 14, 160 + std::sin(a) * len);
            cairo_set_line_width(cr, rng.Range(3, 6));
            cairo_set_source_rgba(cr, rng.Range(0.15, 0.3), rng.Range(0.45, 0.65), rng.Range(0.25, 0.35), 1);
            cairo_stroke(cr);
        }
    }
    WritePng(img, path);
}

struct Piece {
    const char* name;
    FrameRect cell; // on the atlas
    Point pos;      // on the screen
};

// The stones of the story on one atlas, 560 x 400; each head and rock fits
// the 140 x 200 window through which the scene slides it out of sight.
const Piece kPieces[] = {
    {"WaterfallHead0", {0, 0, 140, 200}, {kGorgeX - 140, kLipY - 8}},
    {"WaterfallHead1", {140, 0, 280, 200}, {kGorgeX, kLipY - 8}},
    {"WaterfallRock0", {0, 200, 140, 320}, {kGorgeX, 420}},
    {"WaterfallRock1", {140, 200, 280, 320}, {kGorgeX - 140, 420}},
    {"WaterfallRock2", {280, 200, 420, 320}, {kGorgeX - 70, 330}},
    {"Pillar", {420, 0, 520, 300}, {690, 266}},
    {"RockHead0", {0, 320, 80, 400}, {110, 100}},
    {"RockHead1", {80, 320, 160, 400}, {210, 84}},
    {"RockHead2", {160, 320, 240, 400}, {480, 82}},
    {"RockHead3", {240, 320, 320, 400}, {610, 100}},
    {"RockForehead", {320, 320, 520, 400}, {kGorgeX - 100, kLipY - 70}},
};

void Props(const std::string& folder)
{
    Image atlas(560, 400);
    for (size_t i = 0; i < sizeof kPieces / sizeof kPieces[0]; ++i) {
        const Piece& p = kPieces[i];
        const double w = p.cell.W(), h = p.cell.H();
        Image piece(p.cell.W(), p.cell.H());
        const std::string name = p.name;
        if (name.rfind("WaterfallHead", 0) == 0) {
            Stone(piece, StoneOutline(w / 2, h / 2 + 4, w / 2 - 8, h / 2 - 10, 300 + i, 0.08), Hex(0x7a8c84), 310 + i);
            Face(piece.Cr(), w / 2, h / 2 - 4, h * 0.62);
        } else if (name.rfind("WaterfallRock", 0) == 0) {
            Stone(piece, StoneOutline(w / 2, h / 2 + 4, w / 2 - 6, h / 2 - 10, 320 + i), Hex(0x5e726c), 330 + i);
        } else if (name == "Pillar") {
            cairo_t* cr = piece.Cr();
            RoundedRect(cr, 18, 26, w - 36, h - 40, 6);
            SetLinear(cr, 18, 0, w - 18, 0, {{0.0, Hex(0x54686a)}, {0.45, Hex(0xa8b8b0)}, {1.0, Hex(0x3a4c50)}});
            cairo_fill(cr);
            RoundedRect(cr, 6, 6, w - 12, 28, 5);
            RoundedRect(cr, 8, h - 24, w - 16, 22, 5);
            SetLinear(cr, 0, 0, w, 0, {{0.0, Hex(0x4a5c5e)}, {0.45, Hex(0xb8c8c0)}, {1.0, Hex(0x34464a)}});
            cairo_fill(cr);
            // Four runes, where the four lights kindle.
            for (int r = 0; r < 4; ++r) {
                const double cy = 54 + r * 70;
                cairo_set_line_width(cr, 3);
                cairo_set_source_rgba(cr, 0.1, 0.2, 0.22, 0.8);
                Circle(cr, w / 2, cy, 13);
                cairo_stroke(cr);
                cairo_move_to(cr, w / 2, cy - 18);
                cairo_line_to(cr, w / 2, cy + 18);
                cairo_move_to(cr, w / 2 - 9, cy - 9 + r * 5);
                cairo_line_to(cr, w / 2 + 9, cy + 9 - r * 5);
                cairo_stroke(cr);
            }
            NoiseShade(piece, 340, 14, 0.12);
            Bevel(piece, BevelStyle{2.0, 6.0, 0.4, 0.5, 225.0, 50.0});
        } else if (name == "RockForehead") {
            std::vector<Point> brow;
            for (int k = 0; k <= 20; ++k) {
                const double t = k / 20.0;
                brow.push_back({8 + t * (w - 16), 30 - 22 * std::sin(t * M_PI) + 6 * Fbm(t * 5, 1, 350, 3)});
            }
            for (int k = 20; k >= 0; --k) {
                const double t = k / 20.0;
                brow.push_back({8 + t * (w - 16), 62 + 10 * std::sin(t * M_PI) + 6 * Fbm(t * 5, 2, 351, 3)});
            }
            Stone(piece, brow, Hex(0x6c8078), 352);
        } else {
            // A small stone head on the crest: a rounded block with a face.
            Stone(piece, StoneOutline(w / 2, h / 2 + 2, w / 2 - 6, h / 2 - 6, 360 + i, 0.1), Hex(0x8a968c), 370 + i);
            Face(piece.Cr(), w / 2, h / 2 - 2, h * 0.5);
        }
        Paste(atlas, piece, p.cell.x1, p.cell.y1);
    }
    WritePng(atlas, folder + "waterfall_props.png");

    std::string lua = GeneratedHeader("waterfallscene") +
                      "-- The stones of world 2 on \"waterfall_props.png\": where each stands on the screen.\n";
    for (const Piece& p : kPieces)
        lua += std::string(p.name) + " = { Image = \"waterfall_props.png\", SrcRect = " + ToLua(p.cell) + ", Pos = {" +
               Number(p.pos.x) + ", " + Number(p.pos.y) + "} }\n";
    WriteTextFile(folder + "waterfall_bk_ex.lua", lua);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Backdrop(folder + "waterfall_bk.png");
        Front(folder + "waterfall_front.png");
        Props(folder);
    });
}
