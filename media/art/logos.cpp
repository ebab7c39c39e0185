// The three pictures of the splash before the main menu, each the whole
// 800 x 600 screen on a dark ground that the fades carry from and to black:
// the studio's mark (a fern frond whose stem ends in a quill's nib), the
// engine's mark (a cut gem), and the game's crest (five crystals, one for
// each world, round a star) with its name.
#include <cmath>
#include <string>
#include <vector>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/Typeface.h"

using namespace art;

namespace {

constexpr int kW = 800, kH = 600;

// A dark ground, lighter round (cx, cy), falling to black at the corners.
void Ground(Image& img, Rgba centre, Rgba edge, double cx, double cy)
{
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    SetRadial(cr, cx, cy, 0, cx, cy, 520, {{0.0, centre}, {0.6, edge}, {1.0, Hex(0x000000)}});
    cairo_fill(cr);
}

// The outline of text with extra space between its letters, centred on cx.
void SpacedText(cairo_t* cr, const Typeface& face, double size, const std::string& text, double cx, double y,
                double spacing)
{
    double width = -spacing;
    for (char c : text)
        width += face.Advance(cr, size, std::string(1, c)) + spacing;
    double x = cx - width / 2;
    for (char c : text) {
        const std::string letter(1, c);
        face.TextPath(cr, size, letter, x, y);
        x += face.Advance(cr, size, letter) + spacing;
    }
}

void FillGold(cairo_t* cr, double top, double bottom)
{
    SetLinear(cr, 0, top, 0, bottom,
              {{0.0, Hex(0xfff4c8)}, {0.4, Hex(0xffd468)}, {0.6, Hex(0xe8a032)}, {1.0, Hex(0xa85a18)}});
    cairo_fill(cr);
}

// ---- logo1.jpg: the studio ----

// The frond's stem, rising from the nib at y 372 to the curl at y 186.
constexpr double kStemBase = 372, kStemTop = 186;
double StemX(double y) { return 400 + 12 * std::sin((kStemBase - y) / (kStemBase - kStemTop) * M_PI * 0.9); }

// A narrow leaflet from its base on the stem, pointing up and turned by the angle.
void Pinna(cairo_t* cr, double x, double y, double length, double angle)
{
    const double w = length * 0.3;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, w, -length * 0.3, w * 0.6, -length * 0.8, 0, -length);
    cairo_curve_to(cr, -w * 0.6, -length * 0.8, -w, -length * 0.3, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void FernPath(cairo_t* cr)
{
    // The stem, narrowing as it rises.
    for (double y = kStemBase; y > kStemTop; y -= 2) {
        const double t = (kStemBase - y) / (kStemBase - kStemTop);
        Circle(cr, StemX(y), y, 3.6 - t * 1.6);
    }
    // The curl at the top: a spiral from the stem's end, thinning as it winds in.
    const double r0 = 18, sx = StemX(kStemTop), sy = kStemTop - r0;
    for (int i = 0; i <= 80; ++i) {
        const double t = i / 80.0, a = M_PI / 2 + t * 2 * M_PI * 1.2, r = r0 * (1 - t * 0.8);
        Circle(cr, sx + std::cos(a) * r, sy + std::sin(a) * r, 2.0 * (1 - t * 0.6));
    }
    // Leaflets in pairs along the stem, shorter toward the curl.
    for (int i = 0; i < 8; ++i) {
        const double t = i / 8.0, y = kStemBase - 28 - t * 150, length = 46 * (1 - t * 0.7);
        for (int side = -1; side <= 1; side += 2)
            Pinna(cr, StemX(y), y, length, side * (1.3 - t * 0.4));
    }
    // The nib: a pointed tip with its slit.
    const double cx = 400, base = kStemBase;
    Polygon(cr, {{cx - 9, base - 4}, {cx + 9, base - 4}, {cx + 6, base + 22}, {cx, base + 40}, {cx - 6, base + 22}});
}

void Studio(Image& img)
{
    Ground(img, Hex(0x1a2a24), Hex(0x0a100e), 400, 280);
    Image mask = ShapeMask(kW, kH, FernPath);
    Glow(img, mask, 22, Hex(0xf0c060, 0.35), 1.5);
    cairo_t* cr = img.Cr();
    Image fern(kW, kH);
    cairo_t* fcr = fern.Cr();
    FernPath(fcr);
    cairo_set_fill_rule(fcr, CAIRO_FILL_RULE_WINDING);
    FillGold(fcr, 130, 420);
    // The nib's slit, cut out.
    cairo_set_operator(fcr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(fcr, 399.2, 372, 1.6, 26);
    cairo_fill(fcr);
    Circle(fcr, 400, 380, 2.6);
    cairo_fill(fcr);
    Bevel(fern, {1.5, 6.0, 0.6, 0.45, 225, 50});
    Paste(img, fern, 0, 0);

    Typeface serif("DejaVuSerif-Bold.ttf"), sans("DejaVuSans.ttf");
    cairo_new_path(cr);
    SpacedText(cr, serif, 46, "QUILLFERN", 400, 484, 9);
    FillGold(cr, 448, 486);
    cairo_new_path(cr);
    SpacedText(cr, sans, 15, "STUDIO", 400, 522, 11);
    cairo_set_source_rgba(cr, 0.95, 0.86, 0.62, 0.9);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 400 + side * 60, 516.5);
        cairo_line_to(cr, 400 + side * 180, 516.5);
    }
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.9, 0.75, 0.45, 0.6);
    cairo_stroke(cr);
}

// ---- logo2.jpg: the engine ----

void Engine(Image& img)
{
    Ground(img, Hex(0x122034), Hex(0x060a14), 400, 260);
    cairo_t* cr = img.Cr();
    // A faint grid of points, the engine's screen.
    for (int y = 12; y < kH; y += 24)
        for (int x = 16; x < kW; x += 24) {
            Circle(cr, x, y, 0.9);
            cairo_set_source_rgba(cr, 0.5, 0.8, 1.0, 0.08);
            cairo_fill(cr);
        }
    // The gem: a table on top, a girdle, and facets meeting at the point below.
    const double cx = 400, top = 150, girdle = 196, point = 350, table = 52, half = 96;
    const std::vector<Point> outline = {
        {cx - table, top}, {cx + table, top}, {cx + half, girdle}, {cx, point}, {cx - half, girdle}};
    Image shape = ShapeMask(kW, kH, [&](cairo_t* c) { Polygon(c, outline); });
    Glow(img, shape, 26, Hex(0x40c0ff, 0.45), 1.4);
    const Point crown[] = {{cx - half, girdle}, {cx - table, top}, {cx, top}, {cx + table, top}, {cx + half, girdle}};
    const Rgba light = Hex(0xd8f6ff), mid = Hex(0x52b8e8), dark = Hex(0x124a86), deep = Hex(0x082a58);
    // The crown's facets, between the table and the girdle.
    const Rgba crownColours[4] = {mid, light, Hex(0xa0e4ff), dark};
    const Point girdlePoints[4] = {{cx - half, girdle}, {cx - 32, girdle}, {cx + 32, girdle}, {cx + half, girdle}};
    for (int i = 0; i < 4; ++i) {
        const Point a = crown[i], b = crown[i + 1];
        Polygon(cr,
                {a, b, i < 2 ? girdlePoints[i + 1] : girdlePoints[i], i < 2 ? girdlePoints[i] : girdlePoints[i - 1]});
        cairo_set_source_rgb(cr, crownColours[i].r, crownColours[i].g, crownColours[i].b);
        cairo_fill(cr);
    }
    // The pavilion's facets, from the girdle down to the point.
    const Rgba pavilion[3] = {dark, mid, deep};
    for (int i = 0; i < 3; ++i) {
        Polygon(cr, {girdlePoints[i], girdlePoints[i + 1], {cx, point}});
        SetLinear(cr, 0, girdle, 0, point, {{0.0, Lighten(pavilion[i], 0.2)}, {1.0, Darken(pavilion[i], 0.3)}});
        cairo_fill(cr);
    }
    // The edges of the facets, fine and bright.
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1.0, 0.8);
    Polygon(cr, outline);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - half, girdle);
    cairo_line_to(cr, cx + half, girdle);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, girdlePoints[i].x, girdlePoints[i].y);
        cairo_line_to(cr, cx, point);
        cairo_move_to(cr, girdlePoints[i].x, girdlePoints[i].y);
        cairo_line_to(cr, crown[i < 2 ? 1 : 3].x, top);
    }
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, girdlePoints[1].x, girdle);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, girdlePoints[2].x, girdle);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1.0, 0.45);
    cairo_stroke(cr);
    // A glint on the table's corner.
    Image glint(kW, kH);
    cairo_t* gcr = glint.Cr();
    Circle(gcr, cx - table + 8, top + 4, 2.5);
    cairo_set_source_rgb(gcr, 1, 1, 1);
    cairo_fill(gcr);
    Glow(img, glint, 6, Hex(0xffffff, 0.9), 3);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_move_to(cr, cx - table + 8 - 18, top + 4);
    cairo_line_to(cr, cx - table + 8 + 18, top + 4);
    cairo_move_to(cr, cx - table + 8, top + 4 - 12);
    cairo_line_to(cr, cx - table + 8, top + 4 + 12);
    cairo_stroke(cr);

    Typeface sans("DejaVuSans-Bold.ttf"), plain("DejaVuSans.ttf");
    cairo_new_path(cr);
    SpacedText(cr, sans, 52, "VELTRANE", 400, 462, 12);
    SetLinear(cr, 0, 422, 0, 464,
              {{0.0, Hex(0xffffff)}, {0.5, Hex(0xc8dcee)}, {0.52, Hex(0x8aa4c0)}, {1.0, Hex(0xd8e8f6)}});
    cairo_fill(cr);
    cairo_new_path(cr);
    SpacedText(cr, plain, 15, "2D GAME ENGINE", 400, 500, 8);
    cairo_set_source_rgba(cr, 0.5, 0.85, 1.0, 0.9);
    cairo_fill(cr);
}

// ---- logo3.jpg: the game ----

void Crest(Image& img)
{
    Ground(img, Hex(0x2a1a52), Hex(0x0e0a24), 400, 240);
    cairo_t* cr = img.Cr();
    Rng rng("logo3 stars");
    for (int i = 0; i < 140; ++i) {
        const double x = rng.Range(0, kW), y = rng.Range(0, kH);
        Circle(cr, x, y, rng.Range(0.4, 1.2));
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, rng.Range(0.15, 0.6));
        cairo_fill(cr);
    }
    const double cx = 400, cy = 220, ring = 92;
    // The star in the middle, with its light.
    Image star = ShapeMask(kW, kH, [&](cairo_t* c) { RoundedPolygon(c, StarPoints(cx, cy, 46, 18, 8), 2); });
    Glow(img, star, 24, Hex(0xffc860, 0.7), 1.6);
    Image starArt(kW, kH);
    cairo_t* scr = starArt.Cr();
    RoundedPolygon(scr, StarPoints(cx, cy, 46, 18, 8), 2);
    SetRadial(scr, cx - 8, cy - 8, 2, cx, cy, 46, {{0.0, Hex(0xfffbe8)}, {0.5, Hex(0xffd468)}, {1.0, Hex(0xc07a20)}});
    cairo_fill(scr);
    Bevel(starArt, {1.5, 6.0, 0.6, 0.4, 225, 50});
    Paste(img, starArt, 0, 0);
    // The gold ring.
    Image ringArt(kW, kH);
    cairo_t* rcr = ringArt.Cr();
    cairo_arc(rcr, cx, cy, ring + 7, 0, 2 * M_PI);
    cairo_new_sub_path(rcr);
    cairo_arc_negative(rcr, cx, cy, ring - 7, 2 * M_PI, 0);
    FillGold(rcr, cy - ring, cy + ring);
    Bevel(ringArt, {1.5, 7.0, 0.6, 0.45, 225, 50});
    DropShadow(img, ringArt, 2, 4, 3, Hex(0x000000, 0.7));
    Paste(img, ringArt, 0, 0);
    // The five worlds' crystals set in the ring: the tree, the waterfall, the
    // statue, the island and the cave.
    const uint32_t colours[5] = {0x6ad860, 0x50d8d0, 0xf0b040, 0x58a8ff, 0xb070ff};
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5, x = cx + std::cos(a) * ring, y = cy + std::sin(a) * ring;
        const Rgba c = Hex(colours[i]);
        Image gem = ShapeMask(kW, kH, [&](cairo_t* g) { RoundedPolygon(g, RegularPolygon(x, y, 17, 6), 2); });
        Glow(img, gem, 8, WithAlpha(c, 0.8), 1.5);
        RoundedPolygon(cr, RegularPolygon(x, y, 17, 6), 2);
        SetRadial(cr, x - 5, y - 6, 1, x, y, 18, {{0.0, Lighten(c, 0.8)}, {0.45, c}, {1.0, Darken(c, 0.55)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgb(cr, 0.55, 0.33, 0.08);
        cairo_stroke(cr);
        RoundedPolygon(cr, RegularPolygon(x, y, 8, 6), 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
    }

    // The name, gilded with a dark rim, and a line under it.
    Typeface serif("DejaVuSerif-Bold.ttf"), plain("DejaVuSerif.ttf");
    const double baseline = 430;
    auto name = [&](cairo_t* c) { serif.CentredTextPath(c, 84, "Orvanthe", cx, baseline); };
    Image letters = ShapeMask(kW, kH, name);
    Glow(img, letters, 14, Hex(0xffb060, 0.45), 1.2);
    cairo_new_path(cr);
    name(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.23, 0.09, 0.05);
    cairo_stroke(cr);
    Image gold(kW, kH);
    cairo_t* lcr = gold.Cr();
    name(lcr);
    FillGold(lcr, baseline - 64, baseline + 6);
    Bevel(gold, {1.8, 8.0, 0.7, 0.45, 225, 45});
    Paste(img, gold, 0, 0);
    cairo_new_path(cr);
    plain.CentredTextPath(cr, 21, "a journey through five worlds", cx, baseline + 50);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.78, 0.85);
    cairo_fill(cr);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Image studio(kW, kH), engine(kW, kH), crest(kW, kH);
        Studio(studio);
        Engine(engine);
        Crest(crest);
        WriteJpeg(studio, folder + "logo1.jpg", 92);
        WriteJpeg(engine, folder + "logo2.jpg", 92);
        WriteJpeg(crest, folder + "logo3.jpg", 92);
    });
}
