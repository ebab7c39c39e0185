#pragma once
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

class Sprite;

// One slot of a font's glyph table: the glyph's rectangle in the font image,
// and -1 as the index when the code has no glyph.
struct FontGlyph {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    int mIndex = -1;
};

// A bitmap font read from a ".fnt" script: one image and, for each byte
// code, the rectangle of its glyph. A glyph's width is also its advance.
class Font {
public:
    explicit Font(const std::string& file);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads "Image" and "CharList"; a file that is missing or wrong is
    // reported ("wrong file") and leaves a font that draws nothing.
    void Load(const std::string& file);

    // Game code colours the text by colouring the image before drawing at a point.
    Sprite* GetImage() const { return mImage; }
    bool HasChar(unsigned char code) const;
    int GetFirst() const { return mFirst; }
    int GetLast() const { return mLast; }
    int GetCount() const { return mCount; }

    // The summed width of the glyphs and the height of the last one; line
    // feeds are not treated specially.
    void GetTextSize(std::string_view text, Vector2& size) const;
    // On one line from the point, in the image's current colour.
    void DrawText(const Vector2& point, std::string_view text);
    // In the area with line feeds, aligned by the flags (8 centre, 2 right,
    // 4 middle, 32 bottom), in the colour; nothing is clipped.
    void DrawText(const Rect& area, std::string_view text, int flags, const Colour& colour);
    // Word-wrapped to the area's width, then drawn as above.
    void DrawTextWrapped(const Rect& area, std::string_view text, int flags, const Colour& colour);
    // The text of the last word wrap.
    const std::string& GetWrapBuffer() const { return mWrapBuffer; }

private:
    const FontGlyph* Glyph(unsigned char code) const;
    void DrawGlyph(const FontGlyph& glyph, float x, float y);

    std::vector<FontGlyph> mGlyphs;
    Sprite* mImage = nullptr;
    int mFirst = 0;
    int mLast = 0;
    int mCount = 0;
    std::string mWrapBuffer;
    std::string mWrapLine;
};
