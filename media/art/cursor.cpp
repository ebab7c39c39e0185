// The mouse pointer: a gilded arrow with a violet jewel that glints, as an
// animated strip of 8 frames. The hot spot is a frame's top-left corner, so
// the arrow's tip sits at (1, 1). The frames stand apart, with clear texels
// right of and below each one: drawn larger than its texels (full screen on a
// bigger desktop), a frame's edge would otherwise pick up the arrow of the
// next frame as a thin line beside the pointer.
#include <cmath>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;

namespace {

constexpr int kCell = 32, kFrames = 8, kGap = 2, kStride = kCell + kGap;

const std::vector<Point> kArrow = {{1, 1},       {1, 22.5},    {6.2, 17.6}, {10.2, 26.4},
                                   {14.2, 24.6}, {10.4, 16.2}, {17.6, 16.2}};

Image Frame(int frame)
{
    Image img(kCell, kCell);
    Image mask = ShapeMask(kCell, kCell, [](cairo_t* cr) { Polygon(cr, kArrow); });
    DropShadow(img, mask, 1.6, 2.2, 1.3, Hex(0x000000, 0.55));
    cairo_t* cr = img.Cr();
    cairo_new_path(cr);
    Polygon(cr, kArrow);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgb(cr, 0.22, 0.10, 0.04);
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, 0, 14, 24, {{0.0, Hex(0xfffbe6)}, {0.45, Hex(0xffdb7a)}, {1.0, Hex(0xd08a2a)}});
    cairo_fill(cr);
    // The jewel.
    cairo_new_path(cr);
    RoundedPolygon(cr, RegularPolygon(5.6, 13.2, 3.2, 4), 0.6);
    SetRadial(cr, 4.8, 12.2, 0.3, 5.6, 13.2, 3.4, {{0.0, Hex(0xf6e8ff)}, {0.5, Hex(0xa468f0)}, {1.0, Hex(0x4a1890)}});
    cairo_fill(cr);
    // Its glint grows and fades once per cycle.
    double t = std::sin(M_PI * frame / kFrames);
    if (t > 0.05) {
        Image glint = ShapeMask(kCell, kCell, [&](cairo_t* c) {
            Polygon(c, StarPoints(5.6, 13.2, 2.0 + 6.0 * t, 0.8, 4, M_PI / 4 * frame / kFrames));
        });
        Glow(img, glint, 1.6, Hex(0xf0dcff, t), 2.5);
        Paste(img, glint, 0, 0, t);
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Image strip(kStride * kFrames, kStride);
        SpriteScript cursor;
        cursor.name = "cursor";
        cursor.image = "cursor.png";
        cursor.hasAnimation = true;
        for (int f = 0; f < kFrames; ++f) {
            Paste(strip, Frame(f), f * kStride, 0);
            cursor.framesList.push_back({f * kStride, 0, f * kStride + kCell, kCell});
        }
        WritePng(strip, folder + "cursor.png");
        cursor.loop = true;
        cursor.speed = 8;
        WriteTextFile(folder + "cursor.lua",
                      GeneratedHeader("media/art/cursor.cpp") +
                          "-- The mouse pointer; its hot spot is the top-left corner of a frame.\n" + ToLua(cursor));
    });
}
