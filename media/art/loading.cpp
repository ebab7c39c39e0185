// The loading screen: an evening valley under the title "Orvanthe", and the
// progress bar. The screen picture is (0, 0)-(800, 600); the game draws the
// filled bar from (224, 627)-(578, 658) of the same picture over the empty
// groove at (224, 502).
#include <cmath>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/GildedText.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Landscape.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/Typeface.h"

using namespace art;

namespace {

// Paints the loading picture in layers on one 800 x 664 image, back to front: sky, ridges and
// hills, fireflies, title, the empty groove, and last the full bar in the 64-pixel strip below the
// screen. Each step draws over the ones before it, so the order in the recipe is the stacking
// order. Bar crops the finished groove from the screen area, so it must run after Groove. The
// picture is written once as a JPEG into the folder that RunRecipe passes in.
constexpr int kWidth = 800, kHeight = 664;
// The bar is 354 x 31 pixels, so its copy at kBarSourceY spans rows 627 to 658.
constexpr int kBarX1 = 224, kBarY1 = 502, kBarX2 = 578, kBarY2 = 533; // where the bar shows
constexpr int kBarSourceY = 627;                                      // where its picture lies

void Sky(Image& img)
{
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    SetLinear(cr, 0, 0, 0, 460,
              {{0.0, Hex(0x0d0a2b)},
               {0.45, Hex(0x2b1a57)},
               {0.75, Hex(0x6b3270)},
               {0.92, Hex(0xc25e63)},
               {1.0, Hex(0xf0a060)}});
    cairo_fill(cr);
    // The moon and its halo.
    Circle(cr, 612, 150, 150);
    SetRadial(cr, 612, 150, 0, 612, 150, 150,
              {{0.0, Hex(0xfff2d0, 0.55)}, {0.25, Hex(0xffd9a8, 0.2)}, {1.0, Hex(0xffd9a8, 0.0)}});
    cairo_fill(cr);
    Circle(cr, 612, 150, 34);
    SetRadial(cr, 600, 138, 4, 612, 150, 34, {{0.0, Hex(0xfffbef)}, {0.8, Hex(0xffeccb)}, {1.0, Hex(0xf5d7a8)}});
    cairo_fill(cr);
    // The stars, trees and fireflies each use their own Rng seeded with a fixed string, so
    // changing one layer's draws does not move another's.
    Rng rng("loading_bk stars");
    for (int i = 0; i < 170; ++i) {
        double x = rng.Range(0, kWidth), y = rng.Range(0, 330);
        double r = rng.Range(0.4, 1.3);
        // Stars fade toward the horizon: the factor is 1 at y 0 and about 0.21 at y 330, the
        // lowest a star can be.
        double a = rng.Range(0.3, 0.95) * (1.0 - y / 420.0);
        Circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, a);
        cairo_fill(cr);
        // Radii run from 0.4 to 1.3, so only the largest stars get a 10-pixel cross of fainter
        // lines.
        if (r > 1.15) { // a few twinkle
            cairo_set_line_width(cr, 0.6);
            cairo_set_source_rgba(cr, 1, 0.95, 0.85, a * 0.6);
            cairo_move_to(cr, x - 5, y);
            cairo_line_to(cr, x + 5, y);
            cairo_move_to(cr, x, y - 5);
            cairo_line_to(cr, x, y + 5);
            cairo_stroke(cr);
        }
    }
}

// Only adds to the current path, and the caller fills it. A pine is four triangles whose bases
// rise from 0.15 to 0.75 of the height while they narrow from 0.42 to 0.15 of it, over a trunk
// 0.06 wide. Any other tree is a trunk under three overlapping circles.
void Tree(cairo_t* cr, double x, double ground, double height, bool pine)
{
    if (pine) {
        for (int tier = 0; tier < 4; ++tier) {
            double t = tier / 4.0;
            double w = height * (0.42 - t * 0.09);
            double yb = ground - height * (0.15 + t * 0.2);
            Polygon(cr, {{x - w / 2, yb}, {x, yb - height * 0.38}, {x + w / 2, yb}});
        }
        cairo_rectangle(cr, x - height * 0.03, ground - height * 0.2, height * 0.06, height * 0.2);
    } else {
        cairo_rectangle(cr, x - height * 0.04, ground - height * 0.45, height * 0.08, height * 0.45);
        Circle(cr, x, ground - height * 0.65, height * 0.3);
        Circle(cr, x - height * 0.2, ground - height * 0.5, height * 0.2);
        Circle(cr, x + height * 0.22, ground - height * 0.52, height * 0.21);
    }
}

void Land(Image& img)
{
    Ridge(img, 11, 372, 60, 260, Hex(0x5a3a78), Hex(0x9a5a7a));
    Ridge(img, 23, 410, 42, 180, Hex(0x3b2560), Hex(0x5d3568));
    // Mist in the valley.
    cairo_t* cr = img.Cr();
    // A band of mist from row 380 to row 500, clear at both edges and strongest, at alpha 0.22, at
    // row 440.
    cairo_rectangle(cr, 0, 380, kWidth, 120);
    SetLinear(cr, 0, 380, 0, 500, {{0.0, Hex(0xe8a0a0, 0.0)}, {0.5, Hex(0xe8a0a0, 0.22)}, {1.0, Hex(0xe8a0a0, 0.0)}});
    cairo_fill(cr);
    Ridge(img, 37, 462, 30, 150, Hex(0x24163f), Hex(0x1c1233));
    // Foreground hills with trees on both sides, leaving the middle open for the bar.
    Rgba dark = Hex(0x100a1e);
    Rng rng("loading_bk trees");
    cairo_set_source_rgba(cr, dark.r, dark.g, dark.b, 1);
    cairo_move_to(cr, 0, kHeight);
    cairo_line_to(cr, 0, 470);
    // Toward the middle the hill sinks to about row 560 to 590, below the bar's rows 502 to 533.
    cairo_curve_to(cr, 120, 455, 200, 520, 300, 560);
    cairo_curve_to(cr, 380, 590, 420, 590, 500, 560);
    cairo_curve_to(cr, 600, 520, 680, 450, 800, 465);
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Nine trees on each side, each step 22 pixels further in, its ground 6.5 lower and 4 shorter.
    // At i = 8 the left tree stands near x 188 on ground 530 and is 38 to 88 tall.
    for (int i = 0; i < 9; ++i) {
        double x = 12 + i * 22 + rng.Range(-6, 6);
        Tree(cr, x, 478 + i * 6.5, rng.Range(70, 120) - i * 4, rng.Uniform() < 0.6);
        // Fill after each tree, because Tree only builds the path.
        cairo_fill(cr);
        double xr = 788 - i * 22 + rng.Range(-6, 6);
        Tree(cr, xr, 474 + i * 6.5, rng.Range(70, 125) - i * 4, rng.Uniform() < 0.6);
        cairo_fill(cr);
    }
}

void Fireflies(Image& img)
{
    Rng rng("loading_bk fireflies");
    // The dots go on their own layer so Glow can spread a halo from them; then the sharp dots are
    // pasted over the halo.
    Image lights(kWidth, kHeight);
    cairo_t* cr = lights.Cr();
    for (int i = 0; i < 26; ++i) {
        double x = rng.Range(30, 770), y = rng.Range(420, 590);
        // This box reaches past the bar on every side. Skipped dots are not redrawn, so fewer than
        // 26 may appear.
        if (x > 200 && x < 600 && y > 480 && y < 555)
            continue; // keep the bar clear
        Circle(cr, x, y, rng.Range(1.0, 2.0));
        cairo_set_source_rgba(cr, 1.0, 0.95, 0.6, 1.0);
        cairo_fill(cr);
    }
    Glow(img, lights, 5, Hex(0xffd36a, 0.9), 3.0);
    Paste(img, lights, 0, 0);
}

void Title(Image& img)
{
    Typeface serif("DejaVuSerif-Bold.ttf");
    const double baseline = 262;
    GildedText(img, serif, "Orvanthe", 112, 400, baseline);
    cairo_t* cr = img.Cr();

    // A flourish under the title with a jewel in the middle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // side takes only -1 and +1, mirroring the flourish, which ends 215 pixels from the centre
    // with a dot 3 further out.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 400 + side * 24, baseline + 30);
        cairo_curve_to(cr, 400 + side * 90, baseline + 22, 400 + side * 150, baseline + 44, 400 + side * 215,
                       baseline + 26);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1.0, 0.82, 0.42, 0.9);
        cairo_stroke(cr);
        Circle(cr, 400 + side * 218, baseline + 25, 3.2);
        cairo_fill(cr);
    }
    // The mask uses the same four-sided shape, radius 13, as the jewel drawn below, so the purple
    // glow sits right under it.
    Image jewel = ShapeMask(kWidth, kHeight,
                            [&](cairo_t* c) { RoundedPolygon(c, RegularPolygon(400, baseline + 30, 13, 4), 2); });
    Glow(img, jewel, 6, Hex(0xc080ff, 0.8), 1.5);
    cairo_new_path(cr);
    RoundedPolygon(cr, RegularPolygon(400, baseline + 30, 13, 4), 2);
    SetRadial(cr, 396, baseline + 25, 1, 400, baseline + 30, 14,
              {{0.0, Hex(0xf4e0ff)}, {0.4, Hex(0xa060e8)}, {1.0, Hex(0x4a1a90)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 1.0);
    cairo_stroke(cr);

    Typeface italic("DejaVuSerif-Italic.ttf");
    cairo_new_path(cr);
    italic.CentredTextPath(cr, 22, "a journey through five worlds", 400, baseline + 76);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.78, 0.85);
    cairo_fill(cr);
}

// Inset 2 pixels at the sides and 3 at top and bottom, giving 350 x 25. The radius of 12.5 is half
// that height, so the ends are round. Groove and Bar share this path, so the fill lines up with
// the trough.
void BarPath(cairo_t* cr) { RoundedRect(cr, kBarX1 + 2, kBarY1 + 3, kBarX2 - kBarX1 - 4, kBarY2 - kBarY1 - 6, 12.5); }

void Groove(Image& img)
{
    cairo_t* cr = img.Cr();
    // A gilded frame around the bar's place.
    cairo_new_path(cr);
    // Three nested shapes: the gold frame 7 pixels wider and 5 taller than the bar on each side,
    // then a dark rim 3 and 1 pixels out, then the trough itself.
    RoundedRect(cr, kBarX1 - 7, kBarY1 - 5, kBarX2 - kBarX1 + 14, kBarY2 - kBarY1 + 10, 19);
    SetLinear(cr, 0, kBarY1 - 5, 0, kBarY2 + 5, {{0.0, Hex(0xffe9a8)}, {0.5, Hex(0xc8872c)}, {1.0, Hex(0x6d3c12)}});
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, kBarX1 - 3, kBarY1 - 1, kBarX2 - kBarX1 + 6, kBarY2 - kBarY1 + 2, 15.5);
    cairo_set_source_rgb(cr, 0.16, 0.07, 0.10);
    cairo_fill(cr);
    cairo_new_path(cr);
    BarPath(cr);
    SetLinear(cr, 0, kBarY1, 0, kBarY2, {{0.0, Hex(0x07030c)}, {1.0, Hex(0x2a1736)}});
    cairo_fill(cr);

    Typeface serif("DejaVuSerif-Bold.ttf");
    cairo_new_path(cr);
    // The label's baseline is row 488, 14 pixels above the groove.
    serif.CentredTextPath(cr, 17, "Loading", 400, kBarY1 - 14);
    cairo_set_source_rgba(cr, 1.0, 0.88, 0.62, 0.95);
    cairo_fill(cr);
}

// The full bar, drawn over a copy of the groove below the screen picture.
void Bar(Image& img)
{
    // This copies the groove before the bar is drawn, so the strip shows the empty groove under
    // the fill.
    Image groove = img.Crop(kBarX1, kBarY1, kBarX2 - kBarX1, kBarY2 - kBarY1);
    cairo_t* cr = img.Cr();
    // Clears the strip below the screen, which the foreground hill also painted, down to the
    // image's bottom.
    cairo_rectangle(cr, 0, 600, kWidth, kHeight - 600);
    cairo_set_source_rgb(cr, 0.06, 0.04, 0.09);
    cairo_fill(cr);
    Paste(img, groove, kBarX1, kBarSourceY);
    // dy is 125. Moving the origin down by it lets BarPath and both gradients keep screen
    // coordinates while drawing at rows 627 to 658.
    int dy = kBarSourceY - kBarY1;
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    cairo_new_path(cr);
    BarPath(cr);
    SetLinear(cr, kBarX1, 0, kBarX2, 0, {{0.0, Hex(0xf5a23a)}, {0.5, Hex(0xffd35a)}, {1.0, Hex(0xfff1a0)}});
    cairo_fill(cr);
    // Rounded light along the top, shade along the bottom.
    cairo_new_path(cr);
    BarPath(cr);
    // Spans the bar's inner rows 505 to 530: white at the top, clear from 0.4 to 0.7, then a brown
    // shade at the bottom.
    SetLinear(
        cr, 0, kBarY1 + 3, 0, kBarY2 - 3,
        {{0.0, Hex(0xffffff, 0.65)}, {0.4, Hex(0xffffff, 0.1)}, {0.7, Hex(0x000000, 0.0)}, {1.0, Hex(0x7a3000, 0.45)}});
    cairo_fill(cr);
    // Restores the context, which undoes the move of the origin.
    cairo_restore(cr);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Image img(kWidth, kHeight);
        Sky(img);
        Land(img);
        Fireflies(img);
        Title(img);
        Groove(img);
        Bar(img);
        WriteJpeg(img, folder + "loading_bk.jpg", 93);
    });
}
