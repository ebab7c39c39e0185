// The board's field: "field01.jpg" (the background of plain cells, 19 × 14
// cells of 36), and "field.lua" with two tables:
// - "border": 19 frames of a gilded rim around the board's outline. Frames
//   0..8 fill a position next to cells on several sides (frame 0 a hole with
//   cells all round), 9..14 are strips along one side, 15..18 outer corners;
// - "field": the tiles of cells still to clear (frame n - 1 for a cell that
//   must be cleared n - 1 more times) and, as frame 3, the 44 × 44 glow that
//   blinks over the last ones.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;

namespace {

constexpr int kCell = 36, kCols = 19, kRows = 14;
constexpr int kStrip = 15;       // rim and its shadow, from the board's edge outward
constexpr double kRimEnd = 10.0; // where the metal ends and the shadow begins
constexpr int kGutter = 2;

// The board's cells around one outside position, in its own coordinates (0..36).
struct Neighbours {
    bool left = false, top = false, right = false, bottom = false;
    bool leftTop = false, rightTop = false, leftBottom = false, rightBottom = false;
};

struct Box {
    double x1, y1, x2, y2;
};

std::vector<Box> Cells(const Neighbours& n)
{
    std::vector<Box> boxes;
    const double c = kCell;
    if (n.left)
        boxes.push_back({-c, 0, 0, c});
    if (n.top)
        boxes.push_back({0, -c, c, 0});
    if (n.right)
        boxes.push_back({c, 0, 2 * c, c});
    if (n.bottom)
        boxes.push_back({0, c, c, 2 * c});
    if (n.leftTop)
        boxes.push_back({-c, -c, 0, 0});
    if (n.rightTop)
        boxes.push_back({c, -c, 2 * c, 0});
    if (n.leftBottom)
        boxes.push_back({-c, c, 0, 2 * c});
    if (n.rightBottom)
        boxes.push_back({c, c, 2 * c, 2 * c});
    return boxes;
}

// The rim's look at distance d from the nearest cell, (ux, uy) pointing away from it:
// a rounded gilded bar lit from the upper left, dark edges, a soft shadow outside.
Rgba Rim(double d, double ux, double uy, bool plug)
{
    if (d < 1.0)
        return Hex(0x2a1406);
    if (d < kRimEnd - 0.9) {
        double s = std::clamp((d - 1.0) / (kRimEnd - 1.9) * 2 - 1, -0.97, 0.97); // across the bar, -1..1
        double slope = s / std::sqrt(1 - s * s) * 0.9;                           // of a half-cylinder
        double nx = slope * ux, ny = slope * uy, nz = 1;
        double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        double shade = (nx * -0.55 + ny * -0.62 + nz * 0.56) / len; // toward the light
        Rgba c = shade < 0.3 ? Mix(Hex(0x4a2608), Hex(0xa86a22), std::clamp((shade + 0.6) / 0.9, 0.0, 1.0))
                             : Mix(Hex(0xa86a22), Hex(0xffe7a0), std::clamp((shade - 0.3) / 0.55, 0.0, 1.0));
        if (shade > 0.9)
            c = Mix(c, Hex(0xffffff), std::min(1.0, (shade - 0.9) * 6));
        return c;
    }
    if (d < kRimEnd)
        return Hex(0x2a1406);
    if (plug)
        return Mix(Hex(0x3a220e), Hex(0x160a04), std::clamp((d - kRimEnd) / 8, 0.0, 1.0));
    double t = std::clamp((d - kRimEnd) / (kStrip - kRimEnd), 0.0, 1.0);
    return Rgba{0, 0, 0, 0.5 * (1 - t) * (1 - t)};
}

// The rim for one outside position, 36 × 36, supersampled 4 × 4.
Image BorderCell(const Neighbours& n, bool plug = false)
{
    Image img(kCell, kCell);
    std::vector<Box> cells = Cells(n);
    img.BeginPixels();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    double best = std::numeric_limits<double>::max(), ux = 0, uy = 0;
                    for (const Box& c : cells) {
                        double qx = std::clamp(px, c.x1, c.x2), qy = std::clamp(py, c.y1, c.y2);
                        double d = std::hypot(px - qx, py - qy);
                        if (d < best) {
                            best = d;
                            ux = d > 0 ? (px - qx) / d : 0;
                            uy = d > 0 ? (py - qy) / d : 0;
                        }
                    }
                    if (cells.empty())
                        continue;
                    Rgba c = Rim(best, ux, uy, plug);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            if (a > 0)
                img.Put(x, y, {r / a, g / a, b / a, a / 16});
        }
    img.EndPixels();
    return img;
}

struct Frame {
    Image picture;
    FrameRect rect;
};

// Copies the frame into the sheet and repeats its edge pixels into the gutter,
// so that filtering at a scaled draw never blends in its neighbours.
void PasteExtruded(Image& sheet, const Image& frame, int x, int y)
{
    int w = frame.Width(), h = frame.Height();
    for (int e = 1; e <= kGutter / 2; ++e) {
        Paste(sheet, frame.Crop(0, 0, 1, h), x - e, y);
        Paste(sheet, frame.Crop(w - 1, 0, 1, h), x + w - 1 + e, y);
        Paste(sheet, frame.Crop(0, 0, w, 1), x, y - e);
        Paste(sheet, frame.Crop(0, h - 1, w, 1), x, y + h - 1 + e);
    }
    Paste(sheet, frame, x, y);
}

// Packs the frames left to right in rows of the given width, in order.
Image Sheet(std::vector<Frame>& frames, int width)
{
    int x = kGutter, y = kGutter, rowHeight = 0;
    for (Frame& f : frames) {
        if (x + f.picture.Width() + kGutter > width) {
            x = kGutter;
            y += rowHeight + kGutter;
            rowHeight = 0;
        }
        f.rect = {x, y, x + f.picture.Width(), y + f.picture.Height()};
        x += f.picture.Width() + kGutter;
        rowHeight = std::max(rowHeight, f.picture.Height());
    }
    Image sheet(width, y + rowHeight + kGutter);
    for (const Frame& f : frames)
        PasteExtruded(sheet, f.picture, f.rect.x1, f.rect.y1);
    return sheet;
}

std::vector<Frame> BorderFrames()
{
    auto cell = [](bool l, bool t, bool r, bool b) {
        Neighbours n;
        n.left = l;
        n.top = t;
        n.right = r;
        n.bottom = b;
        return BorderCell(n);
    };
    auto corner = [](bool lt, bool rt, bool lb, bool rb) {
        Neighbours n;
        n.leftTop = lt;
        n.rightTop = rt;
        n.leftBottom = lb;
        n.rightBottom = rb;
        return BorderCell(n);
    };
    const int s = kStrip, e = kCell - kStrip;
    Neighbours all;
    all.left = all.top = all.right = all.bottom = true;
    std::vector<Frame> frames;
    auto add = [&frames](Image picture) { frames.push_back({std::move(picture), {}}); };
    add(BorderCell(all, true));                                // 0: a hole, cells on all four sides
    add(cell(true, false, false, true));                       // 1: left and bottom
    add(cell(false, false, true, true));                       // 2: right and bottom
    add(cell(false, true, true, false));                       // 3: top and right
    add(cell(true, true, false, false));                       // 4: left and top
    add(cell(false, true, true, true));                        // 5: open to the left
    add(cell(true, false, true, true));                        // 6: open to the top
    add(cell(true, true, false, true));                        // 7: open to the right
    add(cell(true, true, true, false));                        // 8: open to the bottom
    add(cell(false, true, false, false).Crop(0, 0, kCell, s)); // 9: below a cell
    add(cell(false, false, false, true).Crop(0, e, kCell, s)); // 10: above a cell (drawn at the bottom)
    add(cell(false, false, true, false).Crop(e, 0, s, kCell)); // 11: left of a cell (drawn at the right)
    add(cell(true, false, false, false).Crop(0, 0, s, kCell)); // 12: right of a cell
    add(cell(false, true, false, false).Crop(0, 0, kCell, s)); // 13: below a cell, above another
    add(cell(true, false, false, false).Crop(0, 0, s, kCell)); // 14: right of a cell, left of another
    add(corner(false, false, false, true).Crop(e, e, s, s));   // 15: the board's top-left corner
    add(corner(false, false, true, false).Crop(0, e, s, s));   // 16: top-right
    add(corner(false, true, false, false).Crop(e, 0, s, s));   // 17: bottom-left
    add(corner(true, false, false, false).Crop(0, 0, s, s));   // 18: bottom-right
    return frames;
}

// The slate of one plain cell at local (x, y): recessed, with a dark joint.
Rgba Slate(double x, double y, int col, int row, uint64_t seed)
{
    double gx = col * kCell + x, gy = row * kCell + y;
    // Soft light in the middle of the board, darker toward its edges.
    double dx = (gx - kCols * kCell / 2.0) / (kCols * kCell / 2.0),
           dy = (gy - kRows * kCell / 2.0) / (kRows * kCell / 2.0);
    double light = 1.0 - 0.28 * (dx * dx * 0.7 + dy * dy);
    Rgba base = (col + row) % 2 ? Hex(0x20253e) : Hex(0x252a46);
    base = Mix(base, Hex(0x34294e), 0.3 + 0.3 * Fbm(gx / 90.0, gy / 90.0, seed + 5, 3));
    double n = Fbm(gx / 7.0, gy / 7.0, seed, 4);
    Rgba c = n > 0 ? Lighten(base, n * 0.10) : Darken(base, -n * 0.18);
    c = Darken(c, 1.0 - std::clamp(light, 0.0, 1.0));
    double edge = std::min({x, y, kCell - x, kCell - y});
    if (edge < 1.0)
        return Mix(Hex(0x0c0e20), c, 0.15);
    if (edge < 3.2) {
        // The recess: shaded on its top and left, lit on its bottom and right.
        bool shaded = (x < 3.2 && x <= y + 0.01 && x <= kCell - y) || (y < 3.2 && y <= x && y <= kCell - x);
        return shaded ? Darken(c, 0.35) : Lighten(c, 0.12);
    }
    return c;
}

Image Background()
{
    Image img(kCols * kCell, kRows * kCell);
    uint64_t seed = HashName("field01");
    img.BeginPixels();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    img.Put(col * kCell + x, row * kCell + y, Slate(x + 0.5, y + 0.5, col, row, seed));
    img.EndPixels();
    // A faint engraved pattern of rings gives the board its own look.
    cairo_t* cr = img.Cr();
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.55, 0.6, 0.95, 0.06);
    for (int ring = 1; ring < 9; ++ring) {
        Circle(cr, kCols * kCell / 2.0, kRows * kCell / 2.0, ring * 44.0);
        cairo_stroke(cr);
    }
    return img;
}

// A tile of a cell to clear: a gilded plate with a carved ornament, the more
// layers the richer. Opaque, like the slate it replaces.
Image Tile(int layers)
{
    Image img(kCell, kCell);
    uint64_t seed = HashName("field tile") + layers;
    img.BeginPixels();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            img.Put(x, y, Slate(x + 0.5, y + 0.5, 9, 7, seed));
    img.EndPixels();
    if (layers == 0)
        return img;
    Image plate(kCell, kCell);
    cairo_t* cr = plate.Cr();
    RoundedRect(cr, 2.5, 2.5, 31, 31, 3.5);
    if (layers == 1)
        SetLinear(cr, 0, 0, 36, 36, {{0.0, Hex(0xffd77a)}, {0.5, Hex(0xd69a36)}, {1.0, Hex(0x8a5416)}});
    else
        SetLinear(cr, 0, 0, 36, 36, {{0.0, Hex(0xffb0a0)}, {0.5, Hex(0xd05a6a)}, {1.0, Hex(0x6e1a3a)}});
    cairo_fill(cr);
    NoiseShade(plate, seed, 5.0, 0.12);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgba(cr, 0.25, 0.08, 0.02, 0.55);
    Polygon(cr, {{18, 8}, {28, 18}, {18, 28}, {8, 18}});
    cairo_stroke(cr);
    if (layers >= 2) {
        Polygon(cr, {{18, 12.5}, {23.5, 18}, {18, 23.5}, {12.5, 18}});
        cairo_stroke(cr);
    }
    Circle(cr, 18, 18, 2.2);
    cairo_fill(cr);
    Bevel(plate, {1.4, 5.0, 0.55, 0.5, 225, 50});
    Paste(img, plate, 0, 0);
    return img;
}

// Frame 3: the glow that pulses over the last cells to clear, 44 × 44.
Image BlinkGlow()
{
    Image img(44, 44);
    Image ring = ShapeMask(44, 44, [](cairo_t* cr) {
        RoundedRect(cr, 4, 4, 36, 36, 4);
        RoundedRect(cr, 7, 7, 30, 30, 3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    });
    Glow(img, ring, 2.2, Hex(0xfff0b0, 0.9), 1.6);
    Paste(img, ring, 0, 0, 0.85);
    cairo_t* cr = img.Cr();
    RoundedRect(cr, 7, 7, 30, 30, 3);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.75, 0.18);
    cairo_fill(cr);
    return img;
}

SpriteScript Table(const char* name, const char* image, const std::vector<Frame>& frames)
{
    SpriteScript s;
    s.name = name;
    s.image = image;
    s.hasAnimation = true;
    for (const Frame& f : frames)
        s.framesList.push_back(f.rect);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        WriteJpeg(Background(), folder + "field01.jpg", 93);

        std::vector<Frame> border = BorderFrames();
        WritePng(Sheet(border, 8 * (kCell + kGutter) + kGutter), folder + "field_border.png");

        std::vector<Frame> tiles;
        for (int layers = 0; layers < 3; ++layers)
            tiles.push_back({Tile(layers), {}});
        tiles.push_back({BlinkGlow(), {}});
        WritePng(Sheet(tiles, 4 * (kCell + kGutter) + 8 + kGutter), folder + "field_tiles.png");

        WriteTextFile(folder + "field.lua",
                      GeneratedHeader("media/art/field.cpp") +
                          "-- The rim around the board's outline: 0 a hole, 1..8 positions with cells on two or\n"
                          "-- three sides, 9..14 strips along one side, 15..18 the outer corners.\n" +
                          ToLua(Table("border", "field_border.png", border)) +
                          "-- Tiles of cells still to clear (frame n - 1 for a cell cleared n - 1 more times);\n"
                          "-- frame 3 (44 x 44) is the glow blinking over the last cells.\n" +
                          ToLua(Table("field", "field_tiles.png", tiles)));
    });
}
