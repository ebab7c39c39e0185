// The figures picture and "figures.lua": 80 frames of 36 × 36 in a grid of
// 12 × 7, two clear texels apart (media/art/BoardSheets.h). Row 0: the six figures (frames 0..5) and their highlighted forms
// (6..11); row s (1..5): the same for state s: 1 light figure, 2 blast 3 × 3,
// 3 line blast, 4 time bonus, 5 colour bomb. Row 6: 72 bottom item, 73 unused,
// 74 chain, 75 double chain, 76 fixed item, 77..79 ice layers 1, 2 and frozen.
#include <cmath>
#include <functional>

#include "media/art/BoardSheets.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;

namespace {

using board::kCell;
// Every shape below is placed relative to this point, half of the 36-texel cell, so figures and
// emblems share one centre.
constexpr double kC = 18.0; // the cell's centre

// Three stops from highlight to shadow: Body's radial gradient runs light, base, dark, and Facets
// tints each facet from base toward light or dark.
struct Palette {
    Rgba light, base, dark;
};

// The six figures: each has its own shape as well as its own colour.
struct Figure {
    const char* name;
    Palette colours;
    // Builds a path without painting it; callers fill, stroke or clip it, or draw it through a
    // scaled context as ColourBomb does.
    std::function<void(cairo_t*)> outline; // the body's path
    // Where given, these are the sharp corners of the same polygon the outline rounds, so facets
    // reach past the rounded edge and Body clips them to the outline.
    std::vector<Point> facets;             // corner points for cut facets; empty: a smooth stone
};

// A rhombus 30.8 tall and 27.2 wide around the centre; the amber figure calls it twice, once
// inside its outline lambda and once for its facets.
std::vector<Point> Diamond() { return {{kC, 2.6}, {31.6, kC}, {kC, 33.4}, {4.4, kC}}; }

std::vector<Figure> Figures()
{
    // The order here fixes each figure's place: main puts figure i at frame 12 * state + i, and
    // ColourBomb puts figure i's dot at the i-th slot of its ring.
    return {
        {"ruby heart",
         {Hex(0xff9aa8), Hex(0xe3203c), Hex(0x6a0414)},
         [](cairo_t* cr) { Heart(cr, kC, 18.8, 13.6); },
         {}},
        {"emerald",
         {Hex(0xb4f7a4), Hex(0x2cb44a), Hex(0x0a531c)},
         [](cairo_t* cr) { RoundedPolygon(cr, RegularPolygon(kC, 20.6, 16.8, 3), 3.6); },
         RegularPolygon(kC, 20.6, 16.8, 3)},
        {"sapphire drop",
         {Hex(0xa8d0ff), Hex(0x2a6cf0), Hex(0x0b2470)},
         [](cairo_t* cr) { Drop(cr, kC, 18.6, 15.4); },
         {}},
        {"topaz star",
         {Hex(0xfff4a6), Hex(0xffc414), Hex(0x9a5a00)},
         [](cairo_t* cr) { RoundedPolygon(cr, StarPoints(kC, 19.2, 16.4, 7.6, 5), 1.8); },
         StarPoints(kC, 19.2, 16.4, 7.6, 5)},
        {"amethyst",
         {Hex(0xe4b8ff), Hex(0xa244e2), Hex(0x44107a)},
         [](cairo_t* cr) { RoundedPolygon(cr, RegularPolygon(kC, kC, 15.0, 6), 2.6); },
         RegularPolygon(kC, kC, 15.0, 6)},
        {"amber rhomb",
         {Hex(0xffd4a4), Hex(0xff7a18), Hex(0x8e3000)},
         [](cairo_t* cr) { RoundedPolygon(cr, Diamond(), 2.6); },
         Diamond()},
    };
}

void FillPath(cairo_t* cr, const std::function<void(cairo_t*)>& path)
{
    // cairo_fill and cairo_stroke consume the current path, so each use starts a fresh path and
    // adds the outline again; painting is left to the caller.
    cairo_new_path(cr);
    path(cr);
}

// Plain mean of the vertices; Facets only reaches it through Body, which skips figures whose facet
// list is empty.
Point Centroid(const std::vector<Point>& pts)
{
    Point c;
    for (const Point& p : pts) {
        c.x += p.x;
        c.y += p.y;
    }
    c.x /= pts.size();
    c.y /= pts.size();
    return c;
}

// Cut facets: a fan of quads from each edge to a smaller "table" in the middle,
// each lit by how much it faces the light from the upper left.
void Facets(cairo_t* cr, const std::vector<Point>& pts, const Palette& p)
{
    Point c = Centroid(pts);
    // The table is each vertex scaled to 46% of its distance from the centre, then moved 0.8 left
    // and 0.9 up toward the light; a vertex 16.8 above the centre ends up about 7.7 above it,
    // minus the shift.
    std::vector<Point> table;
    for (const Point& v : pts)
        table.push_back({c.x + (v.x - c.x) * 0.46 - 0.8, c.y + (v.y - c.y) * 0.46 - 0.9});
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        // The facet's direction is that of the edge's midpoint from the centre; with y growing
        // downward, facing is its dot product with the up-left diagonal. An edge straight above
        // gives 1/√2 ≈ 0.71 and is mixed 39% toward light; one at the lower right gives −1 and is
        // mixed 55% toward dark.
        double mx = (a.x + b.x) / 2 - c.x, my = (a.y + b.y) / 2 - c.y;
        double len = std::hypot(mx, my);
        double facing = (-mx - my) / (len * std::sqrt(2.0)); // -1..1 toward the light
        Rgba colour = facing > 0 ? Mix(p.base, p.light, facing * 0.55) : Mix(p.base, p.dark, -facing * 0.55);
        // Vertices go a, b, then the table corners in reverse order so the quad does not cross
        // itself.
        Polygon(cr, {a, b, table[(i + 1) % n], table[i]});
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 1);
        cairo_fill(cr);
    }
    // The table is filled after the fan so it covers the inner ends of all the quads.
    Polygon(cr, table);
    SetLinear(cr, c.x - 8, c.y - 8, c.x + 6, c.y + 6,
              {{0.0, Lighten(p.light, 0.3)}, {1.0, Mix(p.base, p.light, 0.35)}});
    cairo_fill(cr);
    // Thin light lines along the facet edges.
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    // Each corner is joined to its table corner, then the table's outline is added; one stroke
    // draws all of them in 28% white.
    for (size_t i = 0; i < n; ++i) {
        cairo_move_to(cr, pts[i].x, pts[i].y);
        cairo_line_to(cr, table[i].x, table[i].y);
    }
    Polygon(cr, table);
    cairo_stroke(cr);
}

// A figure's body without shadow: the cut or smooth stone with its shine.
Image Body(const Figure& f)
{
    Image body(kCell, kCell);
    cairo_t* cr = body.Cr();
    FillPath(cr, f.outline);
    // The gradient starts at (12, 11), up and left of the centre, so the lightest part of every
    // stone sits toward the light.
    SetRadial(cr, 12, 11, 1, kC, kC, 17, {{0.0, f.colours.light}, {0.45, f.colours.base}, {1.0, f.colours.dark}});
    cairo_fill(cr);
    if (!f.facets.empty()) {
        // The clip keeps the facets, built from unrounded corners, inside the rounded outline;
        // save and restore lift the clip again before the bevel and shine.
        cairo_save(cr);
        FillPath(cr, f.outline);
        cairo_clip(cr);
        Facets(cr, f.facets, f.colours);
        cairo_restore(cr);
    }
    // The bevel comes after the facets so it shades the finished stone, and before the shine and
    // rim so those stay crisp.
    Bevel(body, {1.3, 5.0, 0.55, 0.5, 225, 48});
    // A soft shine at the upper left and a glint at the lower right.
    Image shine(kCell, kCell);
    cairo_t* scr = shine.Cr();
    Ellipse(scr, 13, 11.5, 6.5, 4.2);
    SetRadial(scr, 13, 11.5, 0, 13, 11.5, 6.5, {{0.0, Hex(0xffffff, 0.85)}, {1.0, Hex(0xffffff, 0.0)}});
    cairo_fill(scr);
    Circle(scr, 24, 25, 1.6);
    cairo_set_source_rgba(scr, 1, 1, 1, 0.5);
    cairo_fill(scr);
    MaskWith(shine, body);
    Paste(body, shine, 0, 0);
    // A crisp dark rim.
    FillPath(cr, f.outline);
    cairo_set_line_width(cr, 1.1);
    Rgba rim = Darken(f.colours.dark, 0.35);
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 0.9);
    cairo_stroke(cr);
    return body;
}

Image WithShadow(const Image& content)
{
    Image img(kCell, kCell);
    // The shadow is cast from the content's own shape into the blank image, then the content is
    // pasted over it.
    DropShadow(img, content, 0.8, 1.8, 1.2, Hex(0x000000, 0.6));
    Paste(img, content, 0, 0);
    return img;
}

// A white emblem with a dark edge, drawn over a figure to show its bonus.
void Emblem(Image& img, const std::function<void(cairo_t*)>& path, double lineWidth = 1.3)
{
    // The same path serves as the shadow mask and as the drawn shape, so the shadow always matches
    // the emblem.
    Image mask = ShapeMask(kCell, kCell, path);
    DropShadow(img, mask, 0.4, 0.9, 1.0, Hex(0x000000, 0.75));
    cairo_t* cr = img.Cr();
    FillPath(cr, path);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.05, 0.95);
    // The dark edge is stroked first and the fill painted over it, so the fill hides the stroke's
    // inner half and only about half of lineWidth shows outside the shape.
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, 10, 0, 26, {{0.0, Hex(0xffffff)}, {1.0, Hex(0xe6e0f0)}});
    cairo_fill(cr);
}

// The light figure's mark: a radial disk fading to full transparency at radius 10, then two
// four-pointed stars, the second turned by π/4, together forming an eight-ray sparkle. No outlined
// emblem is used.
void LightCore(Image& img)
{
    cairo_t* cr = img.Cr();
    Circle(cr, kC, kC, 10);
    SetRadial(cr, kC, kC, 0, kC, kC, 10,
              {{0.0, Hex(0xffffff, 0.95)}, {0.35, Hex(0xfffbe0, 0.6)}, {1.0, Hex(0xfff0b0, 0.0)}});
    cairo_fill(cr);
    Polygon(cr, StarPoints(kC, kC, 9.5, 1.4, 4));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    Polygon(cr, StarPoints(kC, kC, 5.5, 1.0, 4, M_PI / 4));
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
    cairo_fill(cr);
}

// Passed to Emblem as the path for the blast state (2).
void BlastEmblem(cairo_t* cr) { RoundedPolygon(cr, StarPoints(kC, kC, 9.6, 4.6, 8, M_PI / 8), 0.6); }

void ArrowsEmblem(cairo_t* cr)
{
    // A cross of two double-headed arrows.
    const double arm = 10.2, half = 1.9, head = 4.2, headLen = 4.2;
    // One closed polygon of 24 points: each of the four arms adds six points along its shaft, out
    // to the head's width, to the tip and back. Rotating by 90° puts the next arm's first point at
    // (half, half) in this arm's frame, so consecutive arms meet at the shaft's inner corners and
    // the points trace the whole cross.
    std::vector<Point> pts;
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2;
        auto rot = [&](double x, double y) {
            return Point{kC + x * std::cos(a) - y * std::sin(a), kC + x * std::sin(a) + y * std::cos(a)};
        };
        pts.push_back(rot(half, -half));
        pts.push_back(rot(arm - headLen, -half));
        pts.push_back(rot(arm - headLen, -head));
        pts.push_back(rot(arm, 0));
        pts.push_back(rot(arm - headLen, head));
        pts.push_back(rot(arm - headLen, half));
    }
    RoundedPolygon(cr, pts, 0.5);
}

void ClockEmblem(Image& img)
{
    // A white disk of radius 7.6 with Emblem's dark edge and shadow forms the clock face.
    Emblem(img, [](cairo_t* cr) { Circle(cr, kC, kC, 7.6); });
    cairo_t* cr = img.Cr();
    cairo_set_source_rgb(cr, 0.15, 0.08, 0.1);
    // Four ticks at 0°, 90°, 180° and 270°, from radius 5.6 to 6.8, stroked with the default cap
    // before the round cap is set for the hands.
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        cairo_move_to(cr, kC + 5.6 * std::cos(a), kC + 5.6 * std::sin(a));
        cairo_line_to(cr, kC + 6.8 * std::cos(a), kC + 6.8 * std::sin(a));
    }
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.5);
    // A long hand of 5 straight up and a short hand to (3.6, 1.4), about 3.9 long, both from the
    // centre.
    cairo_move_to(cr, kC, kC);
    cairo_line_to(cr, kC, kC - 5.0);
    cairo_move_to(cr, kC, kC);
    cairo_line_to(cr, kC + 3.6, kC + 1.4);
    cairo_stroke(cr);
    Circle(cr, kC, kC, 1.1);
    cairo_set_source_rgb(cr, 0.8, 0.15, 0.1);
    cairo_fill(cr);
}

// The colour bomb: a dark glass orb glowing in the figure's colour, the
// figure's own shape small in its heart, and a ring of the six colours.
Image ColourBomb(const Figure& f, const std::vector<Figure>& all)
{
    Image img(kCell, kCell);
    // The orb's mask only casts the shadow; the orb itself is drawn straight onto img.
    Image orb = ShapeMask(kCell, kCell, [](cairo_t* cr) { Circle(cr, kC, kC, 14.2); });
    DropShadow(img, orb, 0.8, 1.8, 1.2, Hex(0x000000, 0.6));
    cairo_t* cr = img.Cr();
    Circle(cr, kC, kC, 14.2);
    SetRadial(
        cr, kC, kC, 2, kC, kC, 14.2,
        {{0.0, f.colours.light}, {0.35, f.colours.base}, {0.8, Darken(f.colours.dark, 0.3)}, {1.0, Hex(0x0a0410)}});
    cairo_fill(cr);
    // The dots follow the order of all, starting 30° past straight up and spaced 360° /
    // all.size(); with six figures that puts the first at −60° and one every 60°, on a radius of
    // 10.6.
    for (size_t i = 0; i < all.size(); ++i) {
        double a = -M_PI / 2 + 2 * M_PI * i / all.size() + M_PI / 6;
        Circle(cr, kC + 10.6 * std::cos(a), kC + 10.6 * std::sin(a), 1.9);
        Rgba c = all[i].colours.light;
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill(cr);
    }
    Image core(kCell, kCell);
    cairo_t* ccr = core.Cr();
    // Translating to the centre, scaling and translating back shrinks the outline to 45% around
    // the cell's centre rather than toward the corner.
    cairo_translate(ccr, kC, kC);
    cairo_scale(ccr, 0.45, 0.45);
    cairo_translate(ccr, -kC, -kC);
    f.outline(ccr);
    cairo_set_source_rgb(ccr, 1, 1, 1);
    cairo_fill(ccr);
    // The white core glows in a lightened copy of the figure's colour before the core itself is
    // pasted on top.
    Glow(img, core, 1.8, Lighten(f.colours.light, 0.5), 2.5);
    Paste(img, core, 0, 0);
    Image shine(kCell, kCell);
    cairo_t* scr = shine.Cr();
    Ellipse(scr, 13, 10.5, 6.5, 3.8);
    SetRadial(scr, 13, 10.5, 0, 13, 10.5, 6.5, {{0.0, Hex(0xffffff, 0.8)}, {1.0, Hex(0xffffff, 0.0)}});
    cairo_fill(scr);
    Paste(img, shine, 0, 0);
    // The dark rim is stroked last, over the dots, core and shine.
    Circle(cr, kC, kC, 14.2);
    cairo_set_line_width(cr, 1.1);
    cairo_set_source_rgba(cr, 0.02, 0.0, 0.04, 0.9);
    cairo_stroke(cr);
    return img;
}

// The hovered group: the same picture brighter, with a light halo.
Image Highlighted(const Image& normal, const Palette& p)
{
    Image img(kCell, kCell);
    // The halo is cast from the normal picture's own shape before the brightened copy covers it.
    Glow(img, normal, 1.7, Lighten(p.light, 0.75), 3.2);
    Image bright = normal.Clone();
    bright.BeginPixels();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Each colour channel becomes c × 1.18 + 0.04, capped at 1: 0.5 becomes 0.63 and 0.85
            // reaches 1.0. Alpha is kept, and fully clear pixels are left untouched.
            Rgba c = bright.Peek(x, y);
            // Brighter and a little more saturated, not paler.
            if (c.a > 0)
                bright.Put(x, y,
                           {std::min(1.0, c.r * 1.18 + 0.04), std::min(1.0, c.g * 1.18 + 0.04),
                            std::min(1.0, c.b * 1.18 + 0.04), c.a});
        }
    bright.EndPixels();
    Paste(img, bright, 0, 0);
    return img;
}

Image BonusFigure(const Figure& f, int state, const std::vector<Figure>& all)
{
    // State 5 replaces the figure's body entirely; states 1 to 4 draw their mark over the shadowed
    // body, and any other state returns the plain shadowed body.
    if (state == 5)
        return ColourBomb(f, all);
    Image img = WithShadow(Body(f));
    switch (state) {
    case 1:
        LightCore(img);
        break;
    case 2:
        Emblem(img, BlastEmblem);
        break;
    case 3:
        Emblem(img, ArrowsEmblem, 1.2);
        break;
    case 4:
        ClockEmblem(img);
        break;
    default:
        break;
    }
    return img;
}

// Frame 72: a small treasure chest that must be brought to the floor.
Image Chest()
{
    Image content(kCell, kCell);
    cairo_t* cr = content.Cr();
    RoundedRect(cr, 5, 15, 26, 16, 2.5);
    SetLinear(cr, 0, 15, 0, 31, {{0.0, Hex(0xa8642a)}, {1.0, Hex(0x5a2c10)}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 16);
    // The lid is a Bézier arch from (5, 16) to (31, 16) with both control points at y 5; closing
    // the path adds its flat base.
    cairo_curve_to(cr, 5, 5, 31, 5, 31, 16);
    cairo_close_path(cr);
    SetLinear(cr, 0, 6, 0, 16, {{0.0, Hex(0xc47c3a)}, {1.0, Hex(0x804016)}});
    cairo_fill(cr);
    // Gold bands, a lock plate and studs.
    cairo_set_source_rgb(cr, 0.95, 0.75, 0.25);
    for (double x : {9.0, 25.0}) {
        cairo_rectangle(cr, x, 8.5, 2.6, 22.5);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 5, 15, 26, 2.2);
    cairo_fill(cr);
    RoundedRect(cr, 15, 14, 6, 8, 1.2);
    SetLinear(cr, 0, 14, 0, 22, {{0.0, Hex(0xfff0a0)}, {1.0, Hex(0xc88a20)}});
    cairo_fill(cr);
    Circle(cr, kC, 17.6, 1.1);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.02);
    cairo_fill(cr);
    cairo_rectangle(cr, 17.5, 17.6, 1, 2.6);
    cairo_fill(cr);
    Bevel(content, {1.0, 3.5, 0.45, 0.45, 225, 50});
    // The outline is stroked after the bevel so it is not bevelled. The lid's arch is left open
    // here, and the box's top edge runs just beneath it.
    cairo_new_path(cr);
    RoundedRect(cr, 5, 15, 26, 16, 2.5);
    cairo_move_to(cr, 5, 16);
    cairo_curve_to(cr, 5, 5, 31, 5, 31, 16);
    cairo_set_line_width(cr, 1.1);
    cairo_set_source_rgba(cr, 0.18, 0.07, 0.02, 0.95);
    cairo_stroke(cr);
    Image img(kCell, kCell);
    // Glow first, then the shadow over it, then the chest, so the golden glow shows only beyond
    // the shadow.
    Glow(img, content, 2.2, Hex(0xffd860, 0.7), 1.8);
    DropShadow(img, content, 0.8, 1.8, 1.2, Hex(0x000000, 0.6));
    Paste(img, content, 0, 0);
    return img;
}

// One chain of steel links along a line, drawn onto cr.
void ChainLinks(Image& img, Point from, Point to, int links)
{
    cairo_t* cr = img.Cr();
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    for (int i = 0; i < links; ++i) {
        // Link i is centred at (i + 0.5) / links of the way along. The six links of Chains span a
        // diagonal of about 53.7, so centres lie about 9 apart and the 11.6-long links overlap,
        // each drawn over the one before.
        double t = (i + 0.5) / links;
        double x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
        bool edgeOn = i % 2 == 1; // every other link is seen from its side
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_new_path(cr);
        if (edgeOn) {
            RoundedRect(cr, -5.6, -1.8, 11.2, 3.6, 1.8);
        } else {
            Ellipse(cr, 0, 0, 5.8, 4.1);
            cairo_new_sub_path(cr);
            Ellipse(cr, 0, 0, 3.3, 1.6);
            // The even-odd rule cuts the inner ellipse out as the link's hole; cairo_restore
            // resets the rule before the next link.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        }
        // In the rotated frame the gradient runs across the link, from its top edge at −4.1 to its
        // bottom at 4.1.
        SetLinear(cr, 0, -4.1, 0, 4.1, {{0.0, Hex(0xf6f8fc)}, {0.45, Hex(0xa8b0be)}, {1.0, Hex(0x444a58)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.14, 0.95);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void Padlock(Image& img)
{
    cairo_t* cr = img.Cr();
    cairo_new_path(cr);
    // With y growing downward, the angles π to 2π sweep through the top, giving an upward shackle;
    // a 2.8 dark stroke under a 1.4 light one leaves 0.7 of dark on each side.
    cairo_arc(cr, kC, 16.4, 3.6, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 2.8);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.16);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgb(cr, 0.85, 0.87, 0.92);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 12.6, 16.2, 10.8, 8.6, 1.6);
    SetLinear(cr, 0, 16, 0, 25, {{0.0, Hex(0xffe58a)}, {1.0, Hex(0xb8741a)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.9);
    cairo_set_source_rgb(cr, 0.25, 0.12, 0.02);
    cairo_stroke(cr);
    Circle(cr, kC, 19.6, 1.2);
    cairo_rectangle(cr, 17.5, 19.6, 1.0, 2.8);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.02);
    cairo_fill(cr);
}

Image Chains(bool doubled)
{
    Image content(kCell, kCell);
    // The chain runs one texel past each corner so the links reach fully across the cell; the
    // second chain crosses it on the other diagonal and the padlock covers the crossing.
    ChainLinks(content, {-1, 37}, {37, -1}, 6);
    if (doubled)
        ChainLinks(content, {-1, -1}, {37, 37}, 6);
    Padlock(content);
    Image img(kCell, kCell);
    DropShadow(img, content, 0.6, 1.4, 1.0, Hex(0x000000, 0.65));
    Paste(img, content, 0, 0);
    return img;
}

// Frame 76: a fixed item, a frost crystal on a stone; it spreads ice.
Image FrostCrystal()
{
    Image content(kCell, kCell);
    cairo_t* cr = content.Cr();
    cairo_new_path(cr);
    RoundedPolygon(cr, {{4, 33}, {7, 25}, {14, 23}, {24, 23}, {31, 26}, {33, 33}}, 2.5);
    SetLinear(cr, 0, 23, 0, 33, {{0.0, Hex(0x8a94a8)}, {1.0, Hex(0x3a4050)}});
    cairo_fill(cr);
    struct Shard {
        double x, base, height, width, lean;
    } shards[] = {{11.5, 26, 14, 6, -0.30}, {24.5, 26, 13, 6, 0.32}, {kC, 26.5, 23, 8, 0.0}};
    for (const Shard& s : shards) {
        cairo_save(cr);
        // The shard is turned about its base point, so it leans without leaving the stone.
        cairo_translate(cr, s.x, s.base);
        cairo_rotate(cr, s.lean);
        // A pentagon whose straight sides reach 72% of the height before closing to the tip.
        std::vector<Point> pts = {{-s.width / 2, 0},
                                  {-s.width / 2, -s.height * 0.72},
                                  {0, -s.height},
                                  {s.width / 2, -s.height * 0.72},
                                  {s.width / 2, 0}};
        cairo_new_path(cr);
        Polygon(cr, pts);
        SetLinear(cr, -s.width / 2, 0, s.width / 2, 0,
                  {{0.0, Hex(0xe8fbff)}, {0.5, Hex(0x8ad8f4)}, {1.0, Hex(0x3a8ec0)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.8);
        cairo_set_source_rgba(cr, 0.08, 0.2, 0.35, 0.95);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, -s.height);
        cairo_line_to(cr, 0, 0);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Image img(kCell, kCell);
    Glow(img, content, 2.0, Hex(0xaef0ff, 0.8), 1.8);
    DropShadow(img, content, 0.8, 1.6, 1.2, Hex(0x000000, 0.55));
    Paste(img, content, 0, 0);
    return img;
}

// Frames 77..79: ice over a figure, from a thin frost to a solid block.
Image Ice(int layer)
{
    Image img(kCell, kCell);
    // The layer seeds both the generator and the frost noise, so cracks and frost come out the
    // same on every run.
    Rng rng("figures ice " + std::to_string(layer));
    // The layer indexes this table, so it must be 0, 1 or 2; thicker ice is more opaque.
    const double alpha[] = {0.26, 0.42, 0.58};
    double a = alpha[layer];
    Image block(kCell, kCell);
    cairo_t* cr = block.Cr();
    RoundedRect(cr, 1.5, 1.5, 33, 33, 5);
    SetLinear(cr, 0, 0, 36, 36, {{0.0, Hex(0xe8fcff, a + 0.12)}, {1.0, Hex(0x7ac8f0, a)}});
    cairo_fill(cr);
    // Frost: noisy white along the edges, thicker on thicker ice.
    uint64_t seed = HashName("ice frost") + layer;
    block.BeginPixels();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            Rgba c = block.Peek(x, y);
            // Only pixels inside the rounded block get frost, which keeps it within the block's
            // outline.
            if (c.a <= 0)
                continue;
            double edge = std::min({x - 1.5, y - 1.5, 34.5 - x, 34.5 - y});
            // At the very edge, layer 0 gives 0.6 before noise and fades out 3 texels in; layer 2
            // gives 1.6 and stays at least 1 for 3 texels. The mix toward white then uses at most
            // 0.5 for layer 0 and 0.9 for layer 2.
            double frost =
                std::clamp((3.0 + 2.5 * layer - edge) / 5.0 + 0.35 * Fbm(x / 4.0, y / 4.0, seed, 3), 0.0, 1.0);
            // The white's alpha is c.a + 0.45, capped at 1, so frost makes the ice more opaque as
            // well as paler.
            c = Mix(c, Rgba{1, 1, 1, std::min(1.0, c.a + 0.45)}, frost * (0.5 + 0.2 * layer));
            block.Put(x, y, c);
        }
    block.EndPixels();
    // A diagonal sheen and, on thicker ice, cracks.
    cairo_save(cr);
    RoundedRect(cr, 1.5, 1.5, 33, 33, 5);
    cairo_clip(cr);
    Polygon(cr, {{4, 14}, {14, 4}, {19, 4}, {4, 19}});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35 + 0.1 * layer);
    cairo_fill(cr);
    Polygon(cr, {{4, 22}, {22, 4}, {24, 4}, {4, 24}});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    // Layers 0, 1 and 2 get 0, 2 and 4 cracks, each three random steps of up to 7 from a start
    // between 10 and 26, kept inside the block by the clip.
    for (int crack = 0; crack < layer * 2; ++crack) {
        double x = rng.Range(10, 26), y = rng.Range(10, 26);
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 3; ++s) {
            x += rng.Range(-7, 7);
            y += rng.Range(-7, 7);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    if (layer == 2)
        Bevel(block, {1.5, 4.0, 0.6, 0.2, 225, 50});
    Paste(img, block, 0, 0);
    cairo_t* icr = img.Cr();
    RoundedRect(icr, 1.5, 1.5, 33, 33, 5);
    cairo_set_line_width(icr, 1.0);
    // The outline is stroked after the paste and brightens with the layer: 0.55, 0.70 and 0.85
    // alpha.
    cairo_set_source_rgba(icr, 1, 1, 1, 0.55 + 0.15 * layer);
    cairo_stroke(icr);
    return img;
}

void Place(Image& sheet, const Image& frame, int index)
{
    // Only the top-left corner of the grid slot is used, so each 36 × 36 picture is pasted
    // unscaled.
    const FrameRect at = board::SheetFrame(index, board::kFigureCols);
    Paste(sheet, frame, at.x1, at.y1);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Image sheet(board::kFigureCols * board::kStep, board::kFigureRows * board::kStep);
        std::vector<Figure> figures = Figures();
        // Figure i in state s lands at 12s + i and its highlight at 12s + 6 + i; the sapphire drop
        // in state 3 gives frames 38 and 44. Frame 73 is never drawn and stays clear.
        for (int state = 0; state <= 5; ++state)
            for (size_t i = 0; i < figures.size(); ++i) {
                Image normal = state == 0 ? WithShadow(Body(figures[i])) : BonusFigure(figures[i], state, figures);
                Place(sheet, normal, 12 * state + int(i));
                Place(sheet, Highlighted(normal, figures[i].colours), 12 * state + 6 + int(i));
            }
        Place(sheet, Chest(), 72);
        Place(sheet, Chains(false), 74);
        Place(sheet, Chains(true), 75);
        Place(sheet, FrostCrystal(), 76);
        for (int layer = 0; layer < 3; ++layer)
            Place(sheet, Ice(layer), 77 + layer);
        WritePng(sheet, folder + "figures.png");

        SpriteScript script;
        script.name = "figures";
        script.image = "figures.png";
        script.hasAnimation = true;
        // The rectangles come from board::SheetFrames with the same column count Place gives
        // board::SheetFrame, so the script lists each frame at the slot it was pasted into.
        script.framesList = board::SheetFrames(board::kFigureFrames, board::kFigureCols);
        WriteTextFile(folder + "figures.lua",
                      GeneratedHeader("media/art/figures.cpp") +
                          "-- 80 frames of 36 x 36, 12 a row, two clear texels apart: 0..5 the figures, 6..11\n"
                          "-- highlighted; 12s..12s+11 the same in state s (1 light, 2 blast, 3 line blast,\n"
                          "-- 4 time bonus, 5 colour bomb); 72 bottom item, 74 chain, 75 double chain, 76 fixed\n"
                          "-- item, 77..79 ice.\n" +
                          ToLua(script));
    });
}
