#include "tools/imagegen/Landscape.h"

#include "tools/imagegen/Noise.h"
#include "tools/imagegen/Shapes.h"

namespace art {

void Ridge(Image& img, uint64_t seed, double base, double amplitude, double scale, Rgba top, Rgba bottom)
{
    cairo_t* cr = img.Cr();
    const int width = img.Width(), height = img.Height();
    cairo_move_to(cr, 0, height);
    for (int x = 0; x <= width; x += 4)
        cairo_line_to(cr, x, base + amplitude * Fbm(x / scale, 0.5, seed, 5));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    SetLinear(cr, 0, base - amplitude, 0, base + 200, {{0.0, top}, {1.0, bottom}});
    cairo_fill(cr);
}

} // namespace art
