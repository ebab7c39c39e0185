// World 5's cave, the last world and the episode map's background: a hall of
// violet stone with a sealed door in its far wall, six iron braziers on two
// ledges, a waterfall in a cleft, and crystals in the dark. The recipe paints
// the hall ("cave_bk.jpg") and the layers the scene puts over it: the rocky
// floor and walls ("stone_layer.png"), the stalactites ("ceiling_layer.png"),
// the floor's lip before the rising pillar ("cave_floor.png"), the props
// (door, pillar, closed book, a brazier's shadow: "cave_props.png"), the big
// open book of the finale ("cave_bigbook.png") with the medal of the last
// world ("cave_medal.png"), the 31 page pictures of the small book
// ("book01.png".."book31.png": the book lying open while its leaves turn),
// and the file that places them, "cave_bk_ex.lua". The big book's text, the
// player's values and the medal stand where "intro_text.gui" (written by hand
// in media/data) places them, on the pages as this recipe draws them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Plane.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"
#include "tools/imagegen/Typeface.h"

using namespace art;

namespace {

constexpr int kW = 800, kH = 600;

// The places the scene's parts share: the door in the far wall, the pillar
// that rises in the doorway with the book on it, and the six braziers (the
// left ledge first, top to bottom, then the right one). The pillar stands low
// enough that the closed book on it shows below the prompt the game puts over
// the middle of the screen (down to y 360) while the pillar rises; it reaches
// down to the screen's foot.
constexpr int kDoorX = 300, kDoorY = 150, kDoorW = 200, kDoorH = 300;
constexpr int kPillarX = 328, kPillarY = 408, kPillarW = 144, kPillarH = kH - kPillarY;
// The small book's pages lie open on the pillar's top slab.
constexpr int kBookX = 336, kBookY = kPillarY - 110, kPage = 128;
// The closed book's picture: its height, and how far below the open pages'
// corner it lies, so that it rests on the slab where they do.
constexpr int kClosedBookH = 52, kClosedBookTop = 68;
constexpr int kFloorY = 500;
const Point kBraziers[6] = {{70, 150}, {150, 320}, {66, 488}, {730, 150}, {650, 320}, {734, 488}};
constexpr int kShadowW = 96, kShadowH = 128;

// Where each prop lies in "cave_props.png" (512 x 512).
constexpr FrameRect kDoorRect{0, 0, kDoorW, kDoorH};
constexpr FrameRect kPillarRect{200, 0, 200 + kPillarW, kPillarH};
constexpr FrameRect kClosedBookRect{352, 0, 352 + kPage, kClosedBookH};
constexpr FrameRect kShadowRect{352, 128, 352 + kShadowW, 128 + kShadowH};

// The big book: 534 x 400, shown at one and a half times that size centred on
// the screen, so each of its points lands at 400 + 1.5 (x - 267), 300 + 1.5 (y - 200).
constexpr int kBigW = 534, kBigH = 400;

const Rgba kInk = Hex(0x2a1408);

// ---- Stone ----

// Fills the current path with violet rock: a gradient, faces of lighter stone
// and cracks, shaded along a noise field afterwards by the caller.
void RockFill(cairo_t* cr, const char* key, double x0, double y0, double x1, double y1, Rgba light, Rgba dark,
              int faces)
{
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetLinear(cr, x0, y0, x1, y1, {{0.0, light}, {1.0, dark}});
    cairo_fill(cr);
    Rng rng(key);
    for (int i = 0; i < faces; ++i) {
        const double x = rng.Range(x0 - 20, x1), y = rng.Range(y0 - 20, y1), w = rng.Range(20, 90),
                     h = rng.Range(16, 60);
        Polygon(cr, {{x, y}, {x + w, y + rng.Range(-8, 8)}, {x + w * 0.9, y + h}, {x + w * 0.1, y + h * 1.1}});
        cairo_set_source_rgba(cr, 0.62, 0.5, 0.78, rng.Range(0.05, 0.14));
        cairo_fill(cr);
    }
    for (int i = 0; i < faces / 2; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            x += rng.Range(-10, 10);
            y += rng.Range(6, 20);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, rng.Range(0.8, 2.0));
        cairo_set_source_rgba(cr, 0.05, 0.02, 0.08, 0.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// ---- The hall ----

// The glow of a lit brazier on the wall around it; a shadow covers it until
// its fire burns.
void BrazierGlow(cairo_t* cr, Point at)
{
    Circle(cr, at.x, at.y - 10, 70);
    SetRadial(cr, at.x, at.y - 14, 0, at.x, at.y - 10, 70,
              {{0.0, Hex(0xffc070, 0.55)}, {0.45, Hex(0xe07030, 0.22)}, {1.0, Hex(0x801020, 0.0)}});
    cairo_fill(cr);
}

// An iron bowl on a stone ledge; the fire burns just above its rim.
void Brazier(cairo_t* cr, Point at)
{
    // The ledge.
    Polygon(cr, {{at.x - 34, at.y + 22}, {at.x + 34, at.y + 22}, {at.x + 28, at.y + 34}, {at.x - 28, at.y + 34}});
    SetLinear(cr, 0, at.y + 22, 0, at.y + 34, {{0.0, Hex(0x6a5680)}, {1.0, Hex(0x2a1e38)}});
    cairo_fill(cr);
    // The stem and the bowl.
    cairo_rectangle(cr, at.x - 4, at.y + 8, 8, 14);
    cairo_set_source_rgb(cr, 0.16, 0.12, 0.14);
    cairo_fill(cr);
    cairo_move_to(cr, at.x - 20, at.y);
    cairo_curve_to(cr, at.x - 18, at.y + 12, at.x + 18, at.y + 12, at.x + 20, at.y);
    cairo_close_path(cr);
    SetLinear(cr, at.x - 20, 0, at.x + 20, 0, {{0.0, Hex(0x1a1418)}, {0.4, Hex(0x5a4a48)}, {1.0, Hex(0x1a1418)}});
    cairo_fill(cr);
    Ellipse(cr, at.x, at.y, 20, 4);
    cairo_set_source_rgb(cr, 0.08, 0.05, 0.06);
    cairo_fill(cr);
}

void Crystals(Image& img, const char* key, int count, double x0, double x1, double y0, double y1, Rgba colour)
{
    Image shards(kW, kH);
    cairo_t* cr = shards.Cr();
    Rng rng(key);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(x0, x1), y = rng.Range(y0, y1), h = rng.Range(14, 46), lean = rng.Range(-0.35, 0.35);
        for (int k = 0; k < 3; ++k) {
            const double hx = x + (k - 1) * h * 0.16, hh = h * (k == 1 ? 1.0 : 0.6);
            const double tip = hx + std::sin(lean + (k - 1) * 0.3) * hh;
            Polygon(cr, {{hx - hh * 0.14, y}, {tip, y - hh}, {hx + hh * 0.14, y}});
            SetLinear(cr, hx - hh * 0.14, 0, hx + hh * 0.14, 0,
                      {{0.0, Lighten(colour, 0.45)}, {0.5, colour}, {1.0, Darken(colour, 0.35)}});
            cairo_fill(cr);
        }
    }
    Glow(img, shards, 9, WithAlpha(Lighten(colour, 0.2), 0.75), 1.5);
    Paste(img, shards, 0, 0);
}

void Hall(Image& img)
{
    cairo_t* cr = img.Cr();
    // The far wall.
    cairo_rectangle(cr, 0, 0, kW, kH);
    RockFill(cr, "cave_bk wall", 0, 0, kW, kFloorY, Hex(0x3a2a58), Hex(0x1a1028), 60);
    // Behind the door, a passage full of pale light.
    cairo_move_to(cr, kDoorX + 8, kDoorY + kDoorH);
    cairo_line_to(cr, kDoorX + 8, kDoorY + 90);
    cairo_arc(cr, kDoorX + kDoorW / 2.0, kDoorY + 100, kDoorW / 2.0 - 8, M_PI, 2 * M_PI);
    cairo_line_to(cr, kDoorX + kDoorW - 8, kDoorY + kDoorH);
    cairo_close_path(cr);
    SetRadial(cr, 400, 240, 10, 400, 300, 190,
              {{0.0, Hex(0xfff4d8)}, {0.35, Hex(0xc8b0f0)}, {0.8, Hex(0x5a3c90)}, {1.0, Hex(0x2a1a48)}});
    cairo_fill(cr);
    // The floor, lit from the doorway.
    cairo_move_to(cr, 0, kFloorY + 10);
    for (int x = 0; x <= kW; x += 10)
        cairo_line_to(cr, x, kFloorY + 6 * Fbm(x / 60.0, 3.5, 511, 3));
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    RockFill(cr, "cave_bk floor", 0, kFloorY, 0, kH, Hex(0x4a3a62), Hex(0x20142e), 30);
    Ellipse(cr, 400, kFloorY + 40, 260, 60);
    SetRadial(cr, 400, kFloorY + 30, 0, 400, kFloorY + 40, 260,
              {{0.0, Hex(0xe8d8ff, 0.35)}, {1.0, Hex(0xe8d8ff, 0.0)}});
    cairo_fill(cr);
    // The cleft at the top left, and the water falling down it into a pool.
    cairo_move_to(cr, 192, 0);
    cairo_curve_to(cr, 184, 60, 200, 140, 190, 236);
    cairo_line_to(cr, 236, 236);
    cairo_curve_to(cr, 230, 140, 244, 60, 234, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.05, 0.03, 0.09);
    cairo_fill(cr);
    {
        Image water(kW, kH);
        cairo_t* wcr = water.Cr();
        Rng rng("cave_bk water");
        for (int i = 0; i < 40; ++i) {
            const double x = rng.Range(200, 226);
            cairo_rectangle(wcr, x, 0, rng.Range(1, 3), 240);
            cairo_set_source_rgba(wcr, 0.65, 0.8, 1.0, rng.Range(0.15, 0.5));
            cairo_fill(wcr);
        }
        Glow(img, water, 5, Hex(0x90b0ff, 0.5), 1.2);
        Paste(img, water, 0, 0);
    }
    Ellipse(cr, 213, 244, 50, 11);
    SetRadial(cr, 213, 244, 0, 213, 244, 50,
              {{0.0, Hex(0xd8ecff, 0.9)}, {0.5, Hex(0x8ab8e8, 0.7)}, {1.0, Hex(0x2a3a68, 0.6)}});
    cairo_fill(cr);
    // A mark of the five worlds over the door, worn into the rock.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        Circle(cr, 400 + std::cos(a) * 26, 112 + std::sin(a) * 26, 5);
    }
    cairo_set_source_rgba(cr, 0.85, 0.7, 0.4, 0.45);
    cairo_fill(cr);
    Circle(cr, 400, 112, 32);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.85, 0.7, 0.4, 0.35);
    cairo_stroke(cr);

    for (const Point& at : kBraziers)
        BrazierGlow(cr, at);
    NoiseShade(img, 512, 50, 0.09);
    for (const Point& at : kBraziers)
        Brazier(cr, at);
    Crystals(img, "cave_bk crystals left", 10, 8, 40, 200, 470, Hex(0x9a6aff));
    Crystals(img, "cave_bk crystals right", 10, 760, 792, 200, 470, Hex(0x9a6aff));
    Crystals(img, "cave_bk crystals floor", 8, 250, 560, kFloorY + 30, kFloorY + 80, Hex(0x7aa0ff));
}

// The rocky rim of the hall, in front of the far wall: side walls, the
// boulders of the floor's edge. The middle stays clear.
Image StoneLayer()
{
    Image img(kW, kH);
    cairo_t* cr = img.Cr();
    // Left and right walls leaning in.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 30, 0);
    for (int y = 0; y <= kH; y += 12)
        cairo_line_to(cr, 26 + 10 * Fbm(y / 50.0, 1.0, 521, 3) + (y > 420 ? (y - 420) * 0.3 : 0), y);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    cairo_move_to(cr, kW, 0);
    cairo_line_to(cr, kW - 30, 0);
    for (int y = 0; y <= kH; y += 12)
        cairo_line_to(cr, kW - 26 - 10 * Fbm(y / 50.0, 2.0, 522, 3) - (y > 420 ? (y - 420) * 0.3 : 0), y);
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    RockFill(cr, "stone_layer walls", 0, 0, kW, kH, Hex(0x2e2040), Hex(0x120a1c), 40);
    // Boulders along the floor's front edge, leaving the doorway's path open.
    Rng rng("stone_layer boulders");
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(0, kW);
        if (x > 250 && x < 550)
            x = x < 400 ? x - 200 : x + 200;
        const double r = rng.Range(22, 48);
        Ellipse(cr, x, kH - r * 0.3, r * 1.3, r);
        RockFill(cr, "stone_layer boulder", x - r, kH - r, x + r, kH, Hex(0x3e2e54), Hex(0x140c20), 3);
    }
    NoiseShade(img, 523, 30, 0.1);
    Bevel(img, {3.0, 5.0, 0.35, 0.4, 225, 50});
    return img;
}

// Stalactites from the roof, their tips set with glowing crystal.
Image CeilingLayer()
{
    Image img(kW, 160);
    cairo_t* cr = img.Cr();
    cairo_move_to(cr, 0, 0);
    Rng rng("ceiling_layer stalactites");
    double x = 0;
    while (x < kW) {
        const double w = rng.Range(18, 50), h = rng.Range(24, x > 250 && x < 550 ? 70 : 140);
        cairo_line_to(cr, x, rng.Range(8, 20));
        cairo_line_to(cr, x + w * 0.5, h);
        x += w;
    }
    cairo_line_to(cr, kW, 0);
    cairo_close_path(cr);
    RockFill(cr, "ceiling_layer rock", 0, 0, 0, 140, Hex(0x241832), Hex(0x3a2a50), 24);
    NoiseShade(img, 531, 20, 0.1);
    Bevel(img, {2.0, 4.0, 0.4, 0.4, 225, 50});
    Image tips(kW, 160);
    cairo_t* tcr = tips.Cr();
    Rng tipRng("ceiling_layer crystals");
    for (int i = 0; i < 16; ++i) {
        const double tx = tipRng.Range(20, kW - 20), ty = tipRng.Range(10, 40);
        Polygon(tcr, {{tx - 5, ty}, {tx, ty + tipRng.Range(14, 30)}, {tx + 5, ty}});
        cairo_set_source_rgba(tcr, 0.7, 0.55, 1.0, 1.0);
        cairo_fill(tcr);
    }
    Glow(img, tips, 6, Hex(0xb890ff, 0.8), 1.4);
    Paste(img, tips, 0, 0);
    return img;
}

// The floor's lip across the doorway, in front of the pillar's foot.
Image FloorLip()
{
    Image img(kW, 100);
    cairo_t* cr = img.Cr();
    cairo_move_to(cr, 240, 100);
    for (int x = 240; x <= 560; x += 8)
        cairo_line_to(cr, x, 38 + 6 * Fbm(x / 40.0, 4.5, 541, 3));
    cairo_line_to(cr, 560, 100);
    cairo_close_path(cr);
    RockFill(cr, "cave_floor lip", 240, 30, 240, 100, Hex(0x4a3a62), Hex(0x1a1028), 10);
    NoiseShade(img, 542, 20, 0.08);
    return img;
}

// ---- The props ----

void Door(Image& sheet)
{
    Image door(kDoorW, kDoorH);
    cairo_t* cr = door.Cr();
    auto arch = [](cairo_t* c, double inset) {
        cairo_move_to(c, inset, kDoorH);
        cairo_line_to(c, inset, 100);
        cairo_arc(c, kDoorW / 2.0, 100, kDoorW / 2.0 - inset, M_PI, 2 * M_PI);
        cairo_line_to(c, kDoorW - inset, kDoorH);
        cairo_close_path(c);
    };
    arch(cr, 0);
    SetLinear(cr, 0, 0, kDoorW, 0, {{0.0, Hex(0x2a1e3a)}, {0.5, Hex(0x5a4872)}, {1.0, Hex(0x22182e)}});
    cairo_fill(cr);
    // Two leaves of stone bound in gold, a seal where they meet.
    arch(cr, 12);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 0.85, 0.68, 0.32, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, kDoorW / 2.0, 14);
    cairo_line_to(cr, kDoorW / 2.0, kDoorH);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.1, 0.06, 0.14, 0.9);
    cairo_stroke(cr);
    for (int row = 0; row < 4; ++row)
        for (int side = 0; side < 2; ++side) {
            RoundedRect(cr, 26 + side * 84, 110 + row * 46, 64, 34, 4);
            cairo_set_source_rgba(cr, 0.1, 0.06, 0.16, 0.35);
            cairo_fill(cr);
        }
    Circle(cr, kDoorW / 2.0, 150, 22);
    SetRadial(cr, kDoorW / 2.0 - 6, 144, 2, kDoorW / 2.0, 150, 22,
              {{0.0, Hex(0xfff0b0)}, {0.5, Hex(0xd0a040)}, {1.0, Hex(0x6a4a18)}});
    cairo_fill(cr);
    Polygon(cr, StarPoints(kDoorW / 2.0, 150, 13, 5, 5));
    cairo_set_source_rgba(cr, 0.45, 0.2, 0.7, 0.9);
    cairo_fill(cr);
    NoiseShade(door, 551, 16, 0.1);
    Bevel(door, {2.5, 6.0, 0.5, 0.45, 225, 50});
    Paste(sheet, door, kDoorRect.x1, kDoorRect.y1);
}

void Pillar(Image& sheet)
{
    Image pillar(kPillarW, kPillarH);
    cairo_t* cr = pillar.Cr();
    const double w = kPillarW;
    // The top slab, the shaft with its flutes, the base.
    RoundedRect(cr, 0, 0, w, 22, 4);
    cairo_rectangle(cr, 18, 18, w - 36, kPillarH - 40);
    RoundedRect(cr, 6, kPillarH - 28, w - 12, 28, 4);
    SetLinear(cr, 0, 0, w, 0, {{0.0, Hex(0x3a2c4e)}, {0.45, Hex(0x9a88b4)}, {1.0, Hex(0x2a1e38)}});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, 28 + i * (w - 56) / 4.0 - 3, 28, 6, kPillarH - 60);
        cairo_set_source_rgba(cr, 0.1, 0.06, 0.16, 0.4);
        cairo_fill(cr);
    }
    // Gold bands.
    for (double y : {22.0, kPillarH - 34.0}) {
        cairo_rectangle(cr, 16, y, w - 32, 6);
        SetLinear(cr, 16, 0, w - 16, 0, {{0.0, Hex(0x8a6020)}, {0.5, Hex(0xffe090)}, {1.0, Hex(0x8a6020)}});
        cairo_fill(cr);
    }
    NoiseShade(pillar, 561, 14, 0.08);
    Bevel(pillar, {2.0, 5.0, 0.4, 0.4, 225, 50});
    Paste(sheet, pillar, kPillarRect.x1, kPillarRect.y1);
}

// The small book closed, seen from the front above, lying on the pillar.
void ClosedBook(Image& sheet)
{
    Image book(kPage, kClosedBookH);
    cairo_t* cr = book.Cr();
    Polygon(cr, {{14, 24}, {114, 24}, {122, 50}, {6, 50}});
    cairo_set_source_rgb(cr, 0.93, 0.87, 0.72);
    cairo_fill(cr);
    Polygon(cr, {{16, 4}, {112, 4}, {120, 42}, {8, 42}});
    SetLinear(cr, 0, 4, 0, 42, {{0.0, Hex(0x7a2a4a)}, {1.0, Hex(0x3a0e24)}});
    cairo_fill(cr);
    Polygon(cr, StarPoints(64, 23, 10, 4, 5));
    cairo_set_source_rgb(cr, 0.95, 0.78, 0.36);
    cairo_fill(cr);
    Polygon(cr, {{16, 4}, {112, 4}, {120, 42}, {8, 42}});
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0.85, 0.65, 0.3);
    cairo_stroke(cr);
    Bevel(book, {1.5, 4.0, 0.4, 0.3, 225, 50});
    Paste(sheet, book, kClosedBookRect.x1, kClosedBookRect.y1);
}

void Shadow(Image& sheet)
{
    Image shadow(kShadowW, kShadowH);
    cairo_t* cr = shadow.Cr();
    Ellipse(cr, kShadowW / 2.0, kShadowH / 2.0, kShadowW / 2.0, kShadowH / 2.0);
    SetRadial(cr, kShadowW / 2.0, kShadowH / 2.0, 0, kShadowW / 2.0, kShadowH / 2.0, kShadowW / 2.0,
              {{0.0, Hex(0xffffff, 0.9)}, {0.6, Hex(0xffffff, 0.75)}, {1.0, Hex(0xffffff, 0.0)}});
    cairo_fill(cr);
    Paste(sheet, shadow, kShadowRect.x1, kShadowRect.y1);
}

// ---- The small book, open: 31 pictures of its leaves turning ----

// A page of the small book, lying open: two pages of tiny writing and a leaf
// standing up at `turn` (0 flat on the right, 1 flat on the left). The
// writing on each page is a line of the story, too small to read here.
Image BookPage(int index, double turn, const Typeface& face, const std::vector<std::string>& words)
{
    Image img(kPage, kPage);
    cairo_t* cr = img.Cr();
    // The cover under the pages.
    Polygon(cr, {{4, 40}, {124, 40}, {128, 112}, {0, 112}});
    SetLinear(cr, 0, 40, 0, 112, {{0.0, Hex(0x6a2040)}, {1.0, Hex(0x2e0a1e)}});
    cairo_fill(cr);
    // The two open pages.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? 64 : 8;
        Polygon(cr, {{x0 + (side ? 0 : 2), 36}, {x0 + 54 + (side ? 2 : 0), 36}, {x0 + 56, 104}, {x0, 104}});
        SetLinear(cr, side ? 64 : 8, 0, side ? 120 : 64, 0,
                  side ? std::vector<Stop>{{0.0, Hex(0xc8b890)}, {0.3, Hex(0xf4ead0)}, {1.0, Hex(0xe8dcb8)}}
                       : std::vector<Stop>{{0.0, Hex(0xe8dcb8)}, {0.7, Hex(0xf4ead0)}, {1.0, Hex(0xc8b890)}});
        cairo_fill(cr);
        cairo_save(cr);
        cairo_rectangle(cr, x0 + 4, 38, 48, 64);
        cairo_clip(cr);
        cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.75);
        for (int line = 0; line < 9; ++line) {
            const std::string& word = words[(index * 18 + side * 9 + line) % words.size()];
            face.TextPath(cr, 5.0, word, x0 + 6, 46 + line * 6.6);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // A gold initial on the left page.
    Circle(cr, 16, 44, 4);
    cairo_set_source_rgb(cr, 0.85, 0.6, 0.2);
    cairo_fill(cr);
    // The turning leaf: its far edge swings over the spine.
    if (turn > 0.0 && turn < 1.0) {
        const double a = turn * M_PI;
        const double edge = 64 + std::cos(a) * 56, lift = std::sin(a) * 30;
        Polygon(cr, {{64, 36}, {edge, 36 - lift}, {edge, 104 - lift * 0.6}, {64, 104}});
        const double shade = 0.75 + 0.25 * std::sin(a);
        cairo_set_source_rgb(cr, 0.96 * shade, 0.92 * shade, 0.82 * shade);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.8);
        cairo_set_source_rgba(cr, 0.4, 0.3, 0.2, 0.6);
        cairo_stroke(cr);
    }
    // The spine's shade.
    cairo_rectangle(cr, 60, 36, 8, 68);
    SetLinear(cr, 60, 0, 68, 0, {{0.0, Hex(0x000000, 0.0)}, {0.5, Hex(0x3a2010, 0.35)}, {1.0, Hex(0x000000, 0.0)}});
    cairo_fill(cr);
    return img;
}

// ---- The big book and the medal ----

Image BigBook(const Typeface& title)
{
    Image img(kBigW, kBigH);
    cairo_t* cr = img.Cr();
    // The cover, a border of leather round the pages.
    RoundedRect(cr, 0, 4, kBigW, kBigH - 8, 18);
    SetLinear(cr, 0, 0, 0, kBigH, {{0.0, Hex(0x5a1838)}, {1.0, Hex(0x2a0818)}});
    cairo_fill(cr);
    RoundedRect(cr, 6, 10, kBigW - 12, kBigH - 20, 14);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.9, 0.7, 0.3, 0.8);
    cairo_stroke(cr);
    // The pages, curving down to the spine.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? kBigW / 2.0 : 18, x1 = side ? kBigW - 18 : kBigW / 2.0;
        cairo_move_to(cr, x0, 22);
        cairo_curve_to(cr, (x0 + x1) / 2, side ? 14 : 30, (x0 + x1) / 2, side ? 30 : 14, x1, 22);
        cairo_line_to(cr, x1, kBigH - 20);
        cairo_curve_to(cr, (x0 + x1) / 2, kBigH - (side ? 28 : 12), (x0 + x1) / 2, kBigH - (side ? 12 : 28), x0,
                       kBigH - 20);
        cairo_close_path(cr);
        SetLinear(cr, x0, 0, x1, 0,
                  side ? std::vector<Stop>{{0.0, Hex(0xb8a47c)}, {0.12, Hex(0xf2e6c8)}, {1.0, Hex(0xe6d6b0)}}
                       : std::vector<Stop>{{0.0, Hex(0xe6d6b0)}, {0.88, Hex(0xf2e6c8)}, {1.0, Hex(0xb8a47c)}});
        cairo_fill(cr);
    }
    NoiseShade(img, 571, 30, 0.05);
    // The left page's heading and its ornaments.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.45, 0.12, 0.2);
    title.CentredTextPath(cr, 16, "The Book of Orvanthe", 144, 60);
    cairo_fill(cr);
    cairo_move_to(cr, 60, 74);
    cairo_line_to(cr, 228, 74);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.7, 0.5, 0.2, 0.9);
    cairo_stroke(cr);
    Polygon(cr, RegularPolygon(144, 74, 5, 4));
    cairo_fill(cr);
    // A vine drawn down the right page's outer edge.
    cairo_move_to(cr, 500, 40);
    for (int i = 0; i < 8; ++i)
        cairo_curve_to(cr, 508, 60 + i * 40, 492, 70 + i * 40, 500, 80 + i * 40);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        Leaf(cr, i % 2 ? 508 : 492, 60 + i * 40, 6, i % 2 ? 0.8 : -0.8);
        cairo_set_source_rgba(cr, 0.35, 0.45, 0.2, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return img;
}

// The medal of the last world: a gold disc with the five worlds' stones.
Image Medal()
{
    Image img(96, 96);
    cairo_t* cr = img.Cr();
    Polygon(cr, StarPoints(48, 48, 46, 38, 16));
    cairo_set_source_rgb(cr, 0.75, 0.52, 0.18);
    cairo_fill(cr);
    Circle(cr, 48, 48, 36);
    SetRadial(cr, 38, 36, 4, 48, 48, 36, {{0.0, Hex(0xfff4c0)}, {0.5, Hex(0xe8b040)}, {1.0, Hex(0x8a5a10)}});
    cairo_fill(cr);
    const uint32_t stones[5] = {0x50b040, 0x40a0e0, 0xe08040, 0x40c0c0, 0xa060f0};
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        Circle(cr, 48 + std::cos(a) * 20, 48 + std::sin(a) * 20, 6);
        SetRadial(cr, 46 + std::cos(a) * 20, 46 + std::sin(a) * 20, 1, 48 + std::cos(a) * 20, 48 + std::sin(a) * 20, 6,
                  {{0.0, Lighten(Hex(stones[i]), 0.6)}, {1.0, Hex(stones[i])}});
        cairo_fill(cr);
    }
    Polygon(cr, StarPoints(48, 48, 9, 4, 5));
    cairo_set_source_rgb(cr, 1.0, 0.95, 0.8);
    cairo_fill(cr);
    Bevel(img, {1.5, 5.0, 0.5, 0.4, 225, 50});
    return img;
}

// ---- The data files ----

std::string Sprite(const std::string& name, const std::string& image, const FrameRect& rect, int x, int y,
                   const std::string& more = "")
{
    return name + " = { Image = \"" + image + "\", SrcRect = " + ToLua(rect) + ", Pos = {" + std::to_string(x) + ", " +
           std::to_string(y) + "}" + more + " }\n";
}

std::string Pair(double x, double y) { return "{" + Number(x) + ", " + Number(y) + "}"; }

std::string ExFile()
{
    std::string s = GeneratedHeader("media/art/cavescene.cpp");
    s += "-- Where the cave's parts stand (see the recipe for what each shows).\n";
    s += "-- The top-left corner of the small book's pages.\n";
    s += "book_pos = " + Pair(kBookX, kBookY) + "\n";
    s += "-- The rocky rim in front of the far wall, drawn in every stage.\n";
    s += Sprite("stone_layer", "stone_layer.png", {0, 0, kW, kH}, 0, 0);
    s += "-- The shadow over each brazier until its fire burns.\n";
    for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "shadow_%02d", i + 1);
        s += Sprite(name, "cave_props.png", kShadowRect, static_cast<int>(kBraziers[i].x) - kShadowW / 2,
                    static_cast<int>(kBraziers[i].y) - kShadowH / 2 - 12);
    }
    s += Sprite("door", "cave_props.png", kDoorRect, kDoorX, kDoorY);
    s += Sprite("ceiling_layer", "ceiling_layer.png", {0, 0, kW, 160}, 0, 0);
    s += "-- The big book of the finale, drawn centred where it flies.\n";
    s += Sprite("BigBook", "cave_bigbook.png", {0, 0, kBigW, kBigH}, 0, 0);
    s += "-- The floor's lip before the pillar's foot.\n";
    s += Sprite("pillar_layer", "cave_floor.png", {0, 0, kW, 100}, 0, kFloorY);
    s += "-- The pillar rising from the floor in three seconds; the scene waits for its\n"
         "-- clip to end (Type 2 holds the last key), then knocks.\n";
    const std::string screen = std::to_string(0) + ", 0, " + std::to_string(kW) + ", " + std::to_string(kH);
    s += Sprite("pillar_01", "cave_props.png", kPillarRect, kPillarX, kPillarY,
                ",\n  DrawClip = { Type = 2, {" + std::to_string(kPillarX) + ", " + std::to_string(kH) + ", " + screen +
                    ", 0}, {" + std::to_string(kPillarX) + ", " + std::to_string(kPillarY) + ", " + screen + ", 3} }");
    s += "-- The pillar standing.\n";
    s += Sprite("pillar_02", "cave_props.png", kPillarRect, kPillarX, kPillarY,
                ", DrawClip = { Type = 2, {" + std::to_string(kPillarX) + ", " + std::to_string(kPillarY) + ", " +
                    screen + ", 0} }");
    s += "-- The closed book riding up on the pillar.\n";
    const int bookTop = kBookY + kClosedBookTop, bookStart = bookTop + kH - kPillarY;
    s += Sprite("book_01", "cave_props.png", kClosedBookRect, kBookX, bookTop,
                ",\n  DrawClip = { Type = 2, {" + std::to_string(kBookX) + ", " + std::to_string(bookStart) + ", " +
                    screen + ", 0}, {" + std::to_string(kBookX) + ", " + std::to_string(bookTop) + ", " + screen +
                    ", 3} }");
    return s;
}

// The captions of the story file (media/data/intro_text.gui): the small
// book's pages are written with them.
std::vector<std::string> StoryLines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    const std::string key = "Caption = \"";
    while (std::getline(in, line)) {
        const size_t at = line.find(key);
        if (at == std::string::npos)
            continue;
        const size_t from = at + key.size(), to = line.find('"', from);
        if (to != std::string::npos && to > from)
            lines.push_back(line.substr(from, to - from));
    }
    if (lines.empty())
        throw std::runtime_error(path + " holds no story");
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        const std::vector<std::string> words = StoryLines(ORV_STORY_FILE);
        {
            Image hall(kW, kH);
            Hall(hall);
            WriteJpeg(hall, folder + "cave_bk.jpg", 90);
        }
        WritePng(StoneLayer(), folder + "stone_layer.png");
        WritePng(CeilingLayer(), folder + "ceiling_layer.png");
        WritePng(FloorLip(), folder + "cave_floor.png");
        {
            Image sheet(512, 512);
            Door(sheet);
            Pillar(sheet);
            ClosedBook(sheet);
            Shadow(sheet);
            WritePng(sheet, folder + "cave_props.png");
        }
        const Typeface serif("DejaVuSerif.ttf");
        const Typeface title("DejaVuSerif-BoldItalic.ttf");
        // Pages 1..21: a leaf turns every four pictures; 22..30 three more
        // turns; 31 lies flat.
        for (int n = 1; n <= 31; ++n) {
            const int i = n - 1;
            const double turn = i < 21 ? (i % 4) / 4.0 : ((i - 21) % 3) / 3.0;
            char name[16];
            std::snprintf(name, sizeof name, "book%02d.png", n);
            WritePng(BookPage(i, n == 31 ? 0.0 : turn, serif, words), folder + name);
        }
        WritePng(BigBook(title), folder + "cave_bigbook.png");
        WritePng(Medal(), folder + "cave_medal.png");
        WriteTextFile(folder + "cave_bk_ex.lua", ExFile());
    });
}
