#pragma once

#include <string>
#include <vector>

#include "tools/imagegen/Image.h"

namespace art {

// How one bitmap font looks. Sizes are pixels of the 800 × 600 screen.
struct FontStyle {
    std::string name;   // file base name, lower case: "<name>.fnt", "<name>.png"
    std::string face;   // a DejaVu file name or a full path
    double size = 16;   // pixel size (the em)
    double outline = 0; // dark outline width around every glyph
    double outlineAlpha = 0.85;
    double shadowX = 0, shadowY = 0; // soft dark shadow offset; 0, 0 for none
    double shadowAlpha = 0.5;
    int spacing = 0; // extra advance after every glyph
    int firstCode = 32, lastCode = 126;
};

struct BakedGlyph {
    int code = 0;
    int x = 0, y = 0, w = 0, h = 0; // in the picture; w is also the advance
};

struct BakedFont {
    Image picture{1, 1};
    std::vector<BakedGlyph> glyphs; // ascending codes
    int lineHeight = 0;
    int cursor[4] = {0, 0, 0, 0}; // a text cursor bar, x1 y1 x2 y2, for text edits
};

// Rasterises the glyphs (white, with the style's outline and shadow) and packs
// them into one picture with a clear gutter around every glyph.
BakedFont BakeFont(const FontStyle& style);
// The ".fnt" script: "Image", "CharList" {{code, x, y, w, h}, ...} and "CursorRect".
std::string FontScript(const FontStyle& style, const BakedFont& font);
// Writes "<folder><name>.png" and "<folder><name>.fnt".
void WriteFont(const FontStyle& style, const std::string& folder);

} // namespace art
