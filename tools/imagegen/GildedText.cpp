/*
 * Paints gilded text onto img in layers, from back to front. A warm glow and a drop shadow come
 * first, both from the text's mask, then a dark stroked rim, then gradient-filled letters bevelled
 * on a separate image, and finally a white band that fades downward, masked to the letters. The
 * mask is returned for further drawing.
 */
#include "tools/imagegen/GildedText.h"

#include "tools/imagegen/Effects.h"
#include "tools/imagegen/Rgba.h"
#include "tools/imagegen/Shapes.h"

namespace art {

Image GildedText(Image& img, const Typeface& face, const std::string& text, double size, double cx, double baseline)
{
    // k is 1 at size 100, and the offsets, blurs and gradient stops are scaled by it.
    const double k = size / 100.0;
    const int width = img.Width(), height = img.Height();
    auto path = [&](cairo_t* cr) { face.CentredTextPath(cr, size, text, cx, baseline); };
    Image mask = ShapeMask(width, height, path);
    Glow(img, mask, 14 * k, Hex(0xffb060, 0.5), 1.3);
    DropShadow(img, mask, 3 * k, 6 * k, 4, Hex(0x12061e, 0.85));
    // A dark rim, then the gilded letters.
    cairo_t* cr = img.Cr();
    cairo_new_path(cr);
    path(cr);
    // The rim's width is fixed at 7 rather than scaled by k. Its inner half is covered by the
    // letters pasted afterwards.
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.23, 0.09, 0.05);
    cairo_stroke(cr);
    Image letters(width, height);
    cairo_t* lcr = letters.Cr();
    path(lcr);
    SetLinear(lcr, 0, baseline - 76 * k, 0, baseline + 8 * k,
              {{0.0, Hex(0xfff6c8)}, {0.38, Hex(0xffd860)}, {0.55, Hex(0xf0a028)}, {1.0, Hex(0xb05a14)}});
    cairo_fill(lcr);
    // The bevel lights only the letters' own image, so the rim and the glow beneath them stay
    // unshaded.
    Bevel(letters, {2.0 * k, 9.0, 0.7, 0.45, 225, 45});
    Paste(img, letters, 0, 0);
    // A thin shine along the upper half of the letters.
    Image shine(width, height);
    cairo_t* scr = shine.Cr();
    cairo_rectangle(scr, 0, baseline - 80 * k, width, 36 * k);
    SetLinear(scr, 0, baseline - 80 * k, 0, baseline - 44 * k, {{0.0, Hex(0xffffff, 0.5)}, {1.0, Hex(0xffffff, 0.0)}});
    cairo_fill(scr);
    // Masking keeps the shine's band only inside the letters' shape.
    MaskWith(shine, mask);
    Paste(img, shine, 0, 0);
    return mask;
}

} // namespace art
