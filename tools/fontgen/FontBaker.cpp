/*
 * Bakes a range of character codes into one bitmap-font picture and describes it in a text script.
 * BakeFont measures the face once for the line height and once per glyph for its cell width, lets
 * Pack place every cell plus a final cursor-bar cell, then draws each cell in an image of its own
 * (shadow, outline, white fill) and pastes it at its packed place. FontScript turns the resulting
 * BakedFont into the ".fnt" text, and WriteFont runs both and writes the picture and the script
 * side by side.
 */
#include "tools/fontgen/FontBaker.h"

#include <algorithm>
#include <cmath>

#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Plane.h"
#include "tools/imagegen/SpriteScript.h"
#include "tools/imagegen/Typeface.h"

namespace art {

namespace {

constexpr int kGutter = 2; // clear pixels around every glyph: the engine filters linearly

// One packed rectangle: w and h are set from measurement, and x and y are filled in by Pack.
struct Cell {
    int code = 0; // -1: the cursor bar
    int w = 0, h = 0;
    int x = 0, y = 0;
};

// Where the glyph cells go: rows of equal height in the narrowest
// power-of-two width that keeps the picture no taller than wide.
int Pack(std::vector<Cell>& cells, int rowHeight, int& width)
{
    // Rows wrap as soon as a cell plus its gutter would pass the width, and every row is rowHeight
    // tall. For example, 20 cells 10 wide with rowHeight 20 fit 5 per row at width 64, giving
    // height 90, which is taller than wide. At width 128 they fit 10 per row, giving height 46,
    // which is returned. The 4096 limit stops the doubling even if the picture is still taller
    // than wide.
    for (width = 64;; width *= 2) {
        int x = kGutter, y = kGutter;
        for (Cell& c : cells) {
            if (x + c.w + kGutter > width) {
                x = kGutter;
                y += rowHeight + kGutter;
            }
            c.x = x;
            c.y = y;
            x += c.w + kGutter;
        }
        int height = y + rowHeight + kGutter;
        if (height <= width || width >= 4096)
            return height;
    }
}

// Spells out the backslash and the blank by name for the script's trailing comment. Any other code
// becomes its single character.
std::string CharComment(int code)
{
    if (code == '\\')
        return "backslash";
    if (code == ' ')
        return "blank";
    return std::string(1, static_cast<char>(code));
}

} // namespace

BakedFont BakeFont(const FontStyle& style)
{
    // The 4 × 4 probe image is never drawn into. Its context only serves to measure the face at
    // the style's size.
    Typeface face(style.face);
    Image probe(4, 4);
    cairo_t* pcr = probe.Cr();
    face.Use(pcr, style.size);
    cairo_font_extents_t extents;
    cairo_font_extents(pcr, &extents);
    int ascent = static_cast<int>(std::ceil(extents.ascent));
    int descent = static_cast<int>(std::ceil(extents.descent));
    int pad = static_cast<int>(std::ceil(style.outline));
    int shadowDown = static_cast<int>(std::ceil(std::max(0.0, style.shadowY)));

    BakedFont font;
    // The line height includes room for the outline above and below and for a downward shadow. For
    // example, ascent 12, descent 4, outline 1.5 (pad 2) and shadowY 1.2 (shadowDown 2) give 22.
    // An upward shadow adds nothing.
    font.lineHeight = ascent + descent + 2 * pad + shadowDown;

    // A glyph's cell is its advance, widened only where the outline would
    // reach past the glyph's own side bearings, so outlined text keeps the
    // face's spacing. A soft shadow may be cut at the cell's right edge.
    std::vector<Cell> cells;
    std::vector<int> penX;
    for (int code = style.firstCode; code <= style.lastCode; ++code) {
        std::string text(1, static_cast<char>(code));
        // The face is set again inside a save/restore pair, so each measurement leaves the probe
        // context as it found it.
        cairo_save(pcr);
        face.Use(pcr, style.size);
        cairo_text_extents_t ink;
        cairo_text_extents(pcr, text.c_str(), &ink);
        cairo_restore(pcr);
        int advance = static_cast<int>(std::lround(ink.x_advance));
        int left = 0, right = 0;
        // Glyphs without ink, such as the blank, get no widening. For the others, for example,
        // outline 2 and left bearing 0.5 give 2 extra pixels on the left.
        if (ink.width > 0) {
            left = std::max(0, static_cast<int>(std::ceil(style.outline - ink.x_bearing)));
            double rightBearing = ink.x_advance - (ink.x_bearing + ink.width);
            right = std::max(0, static_cast<int>(std::ceil(style.outline - rightBearing)));
        }
        // penX holds one entry per code, in code order, so it is indexed by code minus firstCode.
        // The cursor cell appended later has no entry.
        penX.push_back(left);
        cells.push_back({code, advance + left + right + style.spacing, font.lineHeight});
    }
    // The cursor cell is last, so it never shifts the glyph cells' order.
    cells.push_back({-1, 2, font.lineHeight});
    int width = 0;
    int height = Pack(cells, font.lineHeight, width);
    font.picture = Image(width, height);

    for (const Cell& c : cells) {
        Image glyph(c.w, c.h);
        cairo_t* cr = glyph.Cr();
        if (c.code < 0) {
            // The bar is drawn only over ascent plus descent. The cursor rectangle below, however,
            // spans the whole cell.
            cairo_rectangle(cr, 0, pad, c.w, c.h - 2 * pad - shadowDown);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            font.cursor[0] = c.x;
            font.cursor[1] = c.y;
            font.cursor[2] = c.x + c.w;
            font.cursor[3] = c.y + c.h;
        } else {
            std::string text(1, static_cast<char>(c.code));
            double pen = penX[c.code - style.firstCode], baseline = pad + ascent;
            if (style.shadowX != 0 || style.shadowY != 0) {
                Image shadow(c.w, c.h);
                cairo_t* scr = shadow.Cr();
                // The shadow is filled and then stroked one pixel wider than the outline, so after
                // the blur it reaches past the outlined glyph. It is pasted first, so the glyph
                // lies over it.
                face.TextPath(scr, style.size, text, pen + style.shadowX, baseline + style.shadowY);
                cairo_set_source_rgb(scr, 0, 0, 0);
                cairo_set_line_width(scr, 2 * style.outline + 1);
                cairo_set_line_join(scr, CAIRO_LINE_JOIN_ROUND);
                cairo_fill_preserve(scr);
                cairo_stroke(scr);
                Blur(shadow, 1.0);
                Paste(glyph, shadow, 0, 0, style.shadowAlpha);
            }
            face.TextPath(cr, style.size, text, pen, baseline);
            if (style.outline > 0) {
                cairo_set_source_rgba(cr, 0, 0, 0, style.outlineAlpha);
                // Cairo strokes centre on the path, so half of this width lies outside the letter.
                // The white fill that follows covers the inner half.
                cairo_set_line_width(cr, 2 * style.outline);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
            }
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            // Glyphs are pushed in ascending code order. The cursor cell, which is last, never
            // adds a glyph.
            font.glyphs.push_back({c.code, c.x, c.y, c.w, c.h});
        }
        Paste(font.picture, glyph, c.x, c.y);
    }
    return font;
}

std::string FontScript(const FontStyle& style, const BakedFont& font)
{
    std::string out = GeneratedHeader("media/cmake/fonts.cmake (" + style.face + ", " + Number(style.size) + " px)");
    out += "-- Glyphs are white: the text takes the colour set on the font's picture.\n";
    out += "Image = \"" + style.name + ".png\"\n";
    out += "CharList = {\n";
    for (const BakedGlyph& g : font.glyphs)
        out += "  {" + std::to_string(g.code) + ", " + std::to_string(g.x) + ", " + std::to_string(g.y) + ", " +
               std::to_string(g.w) + ", " + std::to_string(g.h) + "},  -- " + CharComment(g.code) + "\n";
    out += "}\n";
    out += "-- A text cursor bar in the same picture, for the \"CursorRect\" of text edits.\n";
    out += "CursorRect = {" + std::to_string(font.cursor[0]) + ", " + std::to_string(font.cursor[1]) + ", " +
           std::to_string(font.cursor[2]) + ", " + std::to_string(font.cursor[3]) + "}\n";
    return out;
}

// The folder is joined to the names as given, so it must already end with a separator.
void WriteFont(const FontStyle& style, const std::string& folder)
{
    BakedFont font = BakeFont(style);
    WritePng(font.picture, folder + style.name + ".png");
    WriteTextFile(folder + style.name + ".fnt", FontScript(style, font));
}

} // namespace art
