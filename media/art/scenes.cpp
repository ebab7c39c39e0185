// The small pictures the worlds' layouts share (each world's own pictures
// have a recipe of their own): a strip of grass for the waving mesh layer, a
// sheet of four leaves, a bird in four wing beats, and a glowing mote.
#include <cmath>
#include <functional>
#include <string>

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Landscape.h"
#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Rng.h"
#include "tools/imagegen/Shapes.h"

using namespace art;

namespace {

// A strip of grass tufts, 256 x 64: the bottom of the strip is the ground.
void Grass(const std::string& path)
{
    Image img(256, 64);
    cairo_t* cr = img.Cr();
    Rng rng("scene_grass blades");
    for (int i = 0; i < 140; ++i) {
        const double x = rng.Range(0, 256), h = rng.Range(20, 62), bend = rng.Range(-10, 10);
        cairo_move_to(cr, x - 2, 64);
        cairo_curve_to(cr, x, 64 - h * 0.5, x + bend * 0.5, 64 - h * 0.8, x + bend, 64 - h);
        cairo_curve_to(cr, x + bend * 0.5 + 1, 64 - h * 0.8, x + 2, 64 - h * 0.5, x + 2, 64);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, rng.Range(0.15, 0.35), rng.Range(0.45, 0.7), rng.Range(0.12, 0.25), 1);
        cairo_fill(cr);
    }
    WritePng(img, path);
}

// Four leaves of 32 x 32 side by side, each with its stalk at the top middle.
void Leaves(const std::string& path)
{
    Image img(128, 32);
    cairo_t* cr = img.Cr();
    const uint32_t colours[4] = {0x5aa03a, 0x7ab84a, 0x3f8030, 0xa0b040};
    for (int i = 0; i < 4; ++i) {
        Leaf(cr, i * 32 + 16, 17, 14, 0);
        const Rgba c = Hex(colours[i]);
        SetLinear(cr, 0, 2, 0, 32, {{0.0, Lighten(c, 0.3)}, {1.0, Darken(c, 0.3)}});
        cairo_fill(cr);
        cairo_move_to(cr, i * 32 + 16, 1);
        cairo_line_to(cr, i * 32 + 16, 28);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 0.2, 0.3, 0.1, 0.7);
        cairo_stroke(cr);
    }
    WritePng(img, path);
}

// A bird seen from the side in four wing beats of 32 x 24.
void Bird(const std::string& path)
{
    Image img(128, 24);
    cairo_t* cr = img.Cr();
    const double wing[4] = {-9, -3, 4, -3};
    for (int i = 0; i < 4; ++i) {
        const double x = i * 32 + 16, y = 14;
        Ellipse(cr, x, y, 8, 3);
        cairo_set_source_rgb(cr, 0.15, 0.12, 0.18);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, x, y - 1);
            cairo_curve_to(cr, x + side * 4, y + wing[i] - 2, x + side * 10, y + wing[i], x + side * 14, y + wing[i]);
            cairo_curve_to(cr, x + side * 9, y + wing[i] + 2, x + side * 4, y + 1, x, y + 1);
            cairo_fill(cr);
        }
    }
    WritePng(img, path);
}

// A soft round light of 16 x 16.
void Mote(const std::string& path)
{
    Image img(16, 16);
    cairo_t* cr = img.Cr();
    Circle(cr, 8, 8, 8);
    SetRadial(cr, 8, 8, 0, 8, 8, 8, {{0.0, Hex(0xffffff)}, {0.3, Hex(0xfff0b0, 0.8)}, {1.0, Hex(0xffd060, 0.0)}});
    cairo_fill(cr);
    WritePng(img, path);
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Grass(folder + "scene_grass.png");
        Leaves(folder + "scene_leaves.png");
        Bird(folder + "scene_bird.png");
        Mote(folder + "scene_mote.png");
    });
}
