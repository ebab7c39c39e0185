// The wall blocks: "walls.lua" (table "walls", 50 frames of 36 × 36 in a grid
// of 10 × 5, two clear texels apart (media/art/BoardSheets.h); frame k is wall
// type 41 + k) and "walls_list.lua", the five wall
// looks a level can pick. Every look has the same layout, one design per
// column (plain slab, two bricks, four bricks, cracked, ring rune, diamond
// rune, studs, cobbles, emblem, panel) and a shade of the material per row.
#include <cmath>
#include <string>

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
// Frame k of a sheet takes its design from its column (k % kCols) and its shade from its row (k /
// kCols), so these three counts fix both the sheet grid and the frame numbering.
constexpr int kCols = board::kWallCols, kRows = board::kWallRows, kFrames = board::kWallFrames;

// One wall look: its sheet file, its three tones and how its grain and carvings are rendered.
struct Material {
    const char* file;
    Rgba light, base, dark;
    // Pixel coordinates are divided by these before sampling noise, so a larger value stretches
    // the grain along that axis; wood's 14 by 2.2 gives long horizontal streaks.
    double grainX, grainY; // noise scale along x and y: wood is long-grained
    double roughness;      // strength of the noise shading
    Rgba groove;           // carved lines and mortar
    bool moss = false;
    bool glowingVeins = false; // carvings glow instead of being dark
};

// The array order is the index a level picks and the index the emblem switch in Features reads;
// main walks exactly five entries.
const Material kMaterials[] = {
    {"walls01.png", Hex(0xc4cad4), Hex(0x8a909c), Hex(0x454a56), 5, 5, 0.22, Hex(0x2a2e38)},
    {"walls02.png", Hex(0xd8a468), Hex(0x9c6634), Hex(0x4e2c12), 14, 2.2, 0.30, Hex(0x2e1808)},
    {"walls03.png", Hex(0xf2d6a0), Hex(0xcfa468), Hex(0x7a5428), 9, 3, 0.18, Hex(0x5a3a18)},
    {"walls04.png", Hex(0xb8c2b0), Hex(0x7c8a78), Hex(0x3a4636), 5, 5, 0.24, Hex(0x262e22), true},
    {"walls05.png", Hex(0x8a7aa8), Hex(0x4a3c66), Hex(0x1c1428), 6, 6, 0.26, Hex(0xd07aff), false, true},
};

// The enum order is the column order: WallFrame casts the column index straight to a Design, so
// reordering this moves designs between columns.
enum Design { kSlab, kTwoBricks, kFourBricks, kCracked, kRingRune, kDiamondRune, kStuds, kCobbles, kEmblem, kPanel };

struct Stone {
    double x, y, rx, ry;
};

// Cobbles: five stones heaped in the cell, the middle one on top.
std::vector<Stone> Cobbles(Rng& rng)
{
    // The centre stone is listed last so it is drawn over the four corner stones.
    const Point centres[] = {{11, 11}, {25, 10}, {10, 25}, {25, 25}, {18, 18}};
    std::vector<Stone> stones;
    for (const Point& c : centres)
        stones.push_back({c.x + rng.Range(-1, 1), c.y + rng.Range(-1, 1), rng.Range(8, 9.5), rng.Range(7.5, 9)});
    return stones;
}

void BlockPath(cairo_t* cr, Design design, Rng& rng)
{
    // For cobbles the block's silhouette is the union of the stones, leaving gaps at the corners;
    // every other design fills the same rounded square.
    if (design == kCobbles) {
        for (const Stone& s : Cobbles(rng))
            Ellipse(cr, s.x, s.y, s.rx, s.ry);
        return;
    }
    // The 2-texel margin inside the cell leaves room for the drop shadow and rim.
    RoundedRect(cr, 2, 2, 32, 32, 4.5);
}

// A carved line: a dark groove with a light lower edge (or a glowing vein).
void Carve(cairo_t* cr, const Material& m, double width)
{
    // Strokes whatever path the caller has just built, then discards it. The path is copied
    // because each stroke clears it and it is needed twice: once for the offset highlight, once
    // for the groove.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    if (!m.glowingVeins) {
        cairo_save(cr);
        // The light copy sits 0.6 down-right under the groove, so only a thin lit lower edge
        // shows; glowing veins skip it since a light edge would dull the glow.
        cairo_translate(cr, 0.6, 0.8);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, width);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, m.groove.r, m.groove.g, m.groove.b, m.glowingVeins ? 0.95 : 0.85);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// Adds a random walk of `steps` segments of 4.2 texels to the current path without stroking it,
// each turning up to 0.9 radians from the last. Clamping to 5..31 keeps the crack inside the
// block's rounded face, at the cost of shorter segments along an edge.
void Crack(cairo_t* cr, Rng& rng, double x, double y, int steps)
{
    cairo_move_to(cr, x, y);
    double angle = rng.Range(0, 2 * M_PI);
    for (int i = 0; i < steps; ++i) {
        angle += rng.Range(-0.9, 0.9);
        x = std::clamp(x + 4.2 * std::cos(angle), 5.0, 31.0);
        y = std::clamp(y + 4.2 * std::sin(angle), 5.0, 31.0);
        cairo_line_to(cr, x, y);
    }
}

void Features(Image& block, const Material& m, Design design, Rng& rng, int materialIndex)
{
    cairo_t* cr = block.Cr();
    // Clears any path left from the fill so only the feature lines reach Carve.
    cairo_new_path(cr);
    switch (design) {
    case kSlab:
        break;
    case kTwoBricks:
        cairo_move_to(cr, 3, 18);
        cairo_line_to(cr, 33, 18);
        Carve(cr, m, 1.6);
        break;
    case kFourBricks:
        cairo_move_to(cr, 3, 18);
        cairo_line_to(cr, 33, 18);
        cairo_move_to(cr, 14, 3);
        cairo_line_to(cr, 14, 18);
        cairo_move_to(cr, 23, 18);
        cairo_line_to(cr, 23, 33);
        Carve(cr, m, 1.5);
        break;
    case kCracked:
        // Both cracks start in the middle 12..24 square and land in one path, so a single Carve
        // strokes them together.
        Crack(cr, rng, rng.Range(12, 24), rng.Range(12, 24), 4);
        Crack(cr, rng, rng.Range(12, 24), rng.Range(12, 24), 3);
        Carve(cr, m, 1.1);
        break;
    case kRingRune:
        Circle(cr, 18, 18, 8);
        cairo_move_to(cr, 18, 12);
        cairo_line_to(cr, 18, 24);
        Carve(cr, m, 1.6);
        break;
    case kDiamondRune:
        Polygon(cr, {{18, 9}, {27, 18}, {18, 27}, {9, 18}});
        Circle(cr, 18, 18, 2.2);
        Carve(cr, m, 1.5);
        break;
    // Studs are filled in place with their own highlight rather than carved; only the bar between
    // them goes through Carve.
    case kStuds: {
        for (Point p : {Point{8, 8}, Point{28, 8}, Point{8, 28}, Point{28, 28}}) {
            Circle(cr, p.x, p.y, 2.4);
            SetRadial(cr, p.x - 0.8, p.y - 0.8, 0.2, p.x, p.y, 2.4, {{0.0, Hex(0xf0f0f0)}, {1.0, Hex(0x505058)}});
            cairo_fill(cr);
        }
        cairo_move_to(cr, 12, 18);
        cairo_line_to(cr, 24, 18);
        Carve(cr, m, 1.4);
        break;
    }
    case kCobbles:
        break;
    case kEmblem: {
        // Each look carves its own sign: a leaf, a wave, a sun, a fern, a star.
        switch (materialIndex) {
        case 0:
            Leaf(cr, 18, 18, 9, M_PI / 5);
            break;
        case 1:
            cairo_move_to(cr, 8, 15);
            cairo_curve_to(cr, 12, 10, 16, 20, 20, 15);
            cairo_curve_to(cr, 24, 10, 28, 20, 29, 15);
            cairo_move_to(cr, 8, 22);
            cairo_curve_to(cr, 12, 17, 16, 27, 20, 22);
            cairo_curve_to(cr, 24, 17, 28, 27, 29, 22);
            break;
        case 2:
            Circle(cr, 18, 18, 4.5);
            // Eight rays 45 degrees apart, each running from radius 7 to 10 so they stand clear of
            // the 4.5 disc.
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                cairo_move_to(cr, 18 + 7 * std::cos(a), 18 + 7 * std::sin(a));
                cairo_line_to(cr, 18 + 10 * std::cos(a), 18 + 10 * std::sin(a));
            }
            break;
        case 3:
            cairo_move_to(cr, 18, 28);
            cairo_line_to(cr, 18, 8);
            // Four leaflet pairs climb the stem from y 11 to 24.5, each leaving the stem 3 texels
            // lower than its tip; the tips draw in by one texel per pair, from 12 and 24 out to 15
            // and 21.
            for (int i = 0; i < 4; ++i) {
                double y = 11 + i * 4.5;
                cairo_move_to(cr, 18, y + 3);
                cairo_line_to(cr, 12 + i, y);
                cairo_move_to(cr, 18, y + 3);
                cairo_line_to(cr, 24 - i, y);
            }
            break;
        default:
            Polygon(cr, StarPoints(18, 18.5, 10, 4.2, 5));
            break;
        }
        Carve(cr, m, 1.5);
        break;
    }
    case kPanel:
        RoundedRect(cr, 7, 7, 22, 22, 2.5);
        Carve(cr, m, 1.6);
        break;
    }
}

Image WallFrame(const Material& m, int materialIndex, int frame)
{
    Design design = static_cast<Design>(frame % kCols);
    int shade = frame / kCols;
    // Both generators are seeded by name, so a frame comes out the same on every run whatever
    // other frames or sheets are made.
    Rng rng(std::string(m.file) + " frame " + std::to_string(frame));
    // A separate seed keeps the grain independent of how many draws the design used.
    uint64_t seed = HashName(std::string(m.file) + " grain " + std::to_string(frame));

    Image block(kCell, kCell);
    cairo_t* cr = block.Cr();
    cairo_new_path(cr);
    BlockPath(cr, design, rng);
    // The rows are lighter and darker shades of the material, so that
    // neighbouring walls of one level do not look cloned.
    const double shades[kRows] = {0.0, 0.10, -0.10, 0.18, -0.16};
    // Negative entries darken by their magnitude: frame 27 is column 7 (cobbles) in row 2, so its
    // base is darkened by 0.10.
    Rgba base = shades[shade] >= 0 ? Lighten(m.base, shades[shade]) : Darken(m.base, -shades[shade]);
    SetLinear(cr, 2, 2, 34, 34, {{0.0, Mix(base, m.light, 0.35)}, {1.0, Mix(base, m.dark, 0.35)}});
    cairo_fill(cr);
    if (design == kCobbles) {
        // Each stone shaded and outlined on its own, later ones over earlier ones.
        Rng stonesRng(std::string(m.file) + " frame " + std::to_string(frame));
        for (const Stone& s : Cobbles(stonesRng)) {
            Ellipse(cr, s.x, s.y, s.rx, s.ry);
            SetRadial(cr, s.x - 3, s.y - 3, 1, s.x, s.y, s.rx,
                      {{0.0, Mix(base, m.light, 0.4)}, {0.7, base}, {1.0, Mix(base, m.dark, 0.5)}});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.0);
            cairo_set_source_rgba(cr, m.groove.r, m.groove.g, m.groove.b, 0.8);
            cairo_stroke(cr);
        }
    }
    block.BeginPixels();
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            Rgba c = block.Peek(x, y);
            // Only painted texels get grain, so the clear margin and the gaps between cobbles stay
            // transparent.
            if (c.a <= 0)
                continue;
            // Positive noise pulls toward the light tone, negative toward the dark. With roughness
            // 0.22 and a raw noise of 0.3, n is 0.48 and the mix is 0.48 × 0.22 × 1.6 ≈ 0.17.
            double n = Fbm(x / m.grainX, y / m.grainY, seed, 4) * 1.6;
            c = n > 0 ? Mix(c, m.light, std::min(1.0, n * m.roughness * 1.6))
                      : Mix(c, m.dark, std::min(1.0, -n * m.roughness * 1.6));
            if (m.moss) {
                // The (14 - y) / 24 term biases moss to the top: +0.5 at y 2, -0.83 at y 34. Past
                // the 0.12 threshold the blend rises three times as fast, capped at 0.85.
                double moss = Fbm(x / 5.0, y / 5.0, seed + 99, 3) + (14 - y) / 24.0;
                if (moss > 0.12)
                    c = Mix(c, Mix(Hex(0x4a8a2a), Hex(0x8cc040), std::clamp(moss, 0.0, 1.0)),
                            std::min(0.85, (moss - 0.12) * 3));
            }
            block.Put(x, y, c);
        }
    block.EndPixels();
    // Carvings go on after the grain pass so the noise does not mottle them.
    Features(block, m, design, rng, materialIndex);
    Bevel(block, {1.6, 5.5, 0.55, 0.55, 225, 48});

    Image img(kCell, kCell);
    // The glow is painted first, under the block, so only the part spilling past its edge stays
    // visible.
    if (m.glowingVeins)
        Glow(img, block, 1.6, Hex(0xa060ff, 0.55), 1.4);
    DropShadow(img, block, 0.8, 1.8, 1.2, Hex(0x000000, 0.6));
    Paste(img, block, 0, 0);
    cairo_t* icr = img.Cr();
    cairo_new_path(icr);
    // Cobbles skip the square rim since their outline is the stones, each already stroked.
    if (design != kCobbles) {
        RoundedRect(icr, 2, 2, 32, 32, 4.5);
        cairo_set_line_width(icr, 1.0);
        Rgba rim = Darken(m.dark, 0.4);
        cairo_set_source_rgba(icr, rim.r, rim.g, rim.b, 0.9);
        cairo_stroke(icr);
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        std::string list;
        for (int i = 0; i < 5; ++i) {
            const Material& m = kMaterials[i];
            // All five sheets share one grid, so a frame number points at the same design and
            // shade in every look.
            Image sheet(kCols * board::kStep, kRows * board::kStep);
            for (int f = 0; f < kFrames; ++f) {
                const FrameRect at = board::SheetFrame(f, kCols);
                Paste(sheet, WallFrame(m, i, f), at.x1, at.y1);
            }
            WritePng(sheet, folder + m.file);
            // `list` grows in material order, so its position matches the look's index in
            // kMaterials.
            list += std::string("  \"") + m.file + "\",\n";
        }
        SpriteScript walls;
        walls.name = "walls";
        walls.image = kMaterials[0].file;
        walls.hasAnimation = true;
        // This frame list must come from the same count and columns as SheetFrame above, or the
        // script's rectangles would miss the pasted frames.
        walls.framesList = board::SheetFrames(kFrames, kCols);
        WriteTextFile(folder + "walls.lua",
                      GeneratedHeader("media/art/walls.cpp") +
                          "-- 50 frames of 36 x 36, 10 a row, two clear texels apart; frame k is\n"
                          "-- wall type 41 + k.\n" +
                          ToLua(walls));
        WriteTextFile(folder + "walls_list.lua",
                      GeneratedHeader("media/art/walls.cpp") +
                          "-- The wall looks a level can pick (by index from 0): stone, wood, sandstone,\n"
                          "-- mossy stone, dark crystal. All share the frame layout of walls.lua.\n"
                          "walls_list = {\n" +
                          list + "}\n");
    });
}
