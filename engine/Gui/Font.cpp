/*
 * Loads a font script through Lua, takes the image sprite and the glyph list, and builds a table
 * of glyph slots indexed by code minus the first code. Drawing walks the text byte by byte, skips
 * bytes with no glyph, and advances by each glyph's width. Wrapping builds its lines in
 * mWrapBuffer and passes them to the area DrawText, which places the block by the alignment flags
 * and restores the image colour afterwards.
 */
#include "engine/Gui/Font.h"

#include "engine/Gui/GuiAlign.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/PictureName.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"

#include <algorithm>

namespace {

constexpr const char* kWrongFile = "wrong file";

struct GlyphEntry {
    int code;
    float x, y, w, h;
};

} // namespace

Font::Font(const std::string& file) { Load(file); }

void Font::Load(const std::string& file)
{
    LuaScript script;
    script.DoFile(file, true);
    {
        LuaStackGuard guard(script);
        // A value that names no picture is reported as such; only a missing
        // one makes the file a wrong one.
        if (script.GetGlobal("Image").IsNil()) {
            ReportAssert(kEngineModule, kWrongFile, __FILE__, __LINE__);
        } else if (std::optional<std::string> image = ReadPictureName(script.GetGlobals(), "Image")) {
            if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
                mImage = sprites->CreateSprite(*image);
        }
    }

    LuaStackGuard guard(script);
    LuaObject list = script.GetGlobal("CharList");
    if (!list.IsTable()) {
        ReportAssert(kEngineModule, kWrongFile, __FILE__, __LINE__);
        return;
    }
    mGlyphs.clear();
    mCount = 0;
    std::vector<GlyphEntry> entries;
    bool outOfRange = false;
    ForEachValue(list, [&](const LuaObject& value) {
        float code = 0, x = 0, y = 0, w = 0, h = 0;
        if (!value.IsTable() || !value.GetFloats5(code, x, y, w, h))
            return;
        // Text is bytes: a code that no byte can be would only size the table.
        if (!(code > -1.0f && code < 256.0f)) {
            outOfRange = true;
            return;
        }
        entries.push_back({static_cast<int>(code), x, y, w, h});
    });
    if (outOfRange)
        ReportAssert(kEngineModule, kWrongFile, __FILE__, __LINE__);
    if (entries.empty())
        return;

    // First and last come from the list as written, not from the smallest and largest code: codes
    // 65, 66, 32 give first 65 and last 32, so count is -32, which is reported, and no table is
    // built.
    mFirst = entries.front().code;
    mLast = entries.back().code;
    int count = mLast - mFirst + 1;
    // Fewer slots than entries means duplicate codes or codes out of order: codes 65, 65 give one
    // slot for two entries.
    if (count < static_cast<int>(entries.size()))
        ReportAssert(kEngineModule, kWrongFile, __FILE__, __LINE__);
    if (count <= 0)
        return;
    mCount = count;
    // Every slot starts with index -1, so codes between first and last that have no entry stay
    // empty.
    mGlyphs.assign(static_cast<size_t>(mCount), FontGlyph{});
    // The first entry of a code gives its glyph.
    for (const GlyphEntry& e : entries) {
        int slot = e.code - mFirst;
        // Codes outside first..last, from an unordered list, are dropped, and a later duplicate
        // finds its slot already taken.
        if (slot < 0 || slot >= mCount || mGlyphs[slot].mIndex != -1)
            continue;
        // The slot number stored as index is never -1, which marks the slot as filled.
        mGlyphs[slot] = FontGlyph{e.x, e.y, e.w, e.h, slot};
    }
}

const FontGlyph* Font::Glyph(unsigned char code) const
{
    // Codes below mFirst wrap to slots past the table: with first 32, code 10 gives 234, and count
    // is at most 256 - 32 = 224, so the byte is rejected. With count 0 nothing is ever indexed.
    unsigned slot = static_cast<unsigned char>(code - mFirst);
    if (static_cast<int>(slot) >= mCount || mGlyphs[slot].mIndex == -1)
        return nullptr;
    return &mGlyphs[slot];
}

bool Font::HasChar(unsigned char code) const { return code >= mFirst && code <= mLast && Glyph(code); }

void Font::GetTextSize(std::string_view text, Vector2& size) const
{
    size = Vector2();
    for (char c : text) {
        if (const FontGlyph* glyph = Glyph(static_cast<unsigned char>(c))) {
            size.x += glyph->w;
            size.y = glyph->h;
        }
    }
}

void Font::DrawGlyph(const FontGlyph& g, float x, float y)
{
    mImage->DrawSrcCoords(ClampToInt(x), ClampToInt(y), ClampToInt(g.x), ClampToInt(g.y), ClampToInt(g.x + g.w),
                          ClampToInt(g.y + g.h));
}

void Font::DrawText(const Vector2& point, std::string_view text)
{
    if (!mImage)
        return;
    float advance = 0.0f;
    for (char c : text) {
        if (const FontGlyph* glyph = Glyph(static_cast<unsigned char>(c))) {
            DrawGlyph(*glyph, static_cast<float>(ClampToInt(advance + point.x)),
                      static_cast<float>(ClampToInt(point.y)));
            advance += glyph->w;
        }
    }
}

void Font::DrawText(const Rect& area, std::string_view text, int flags, const Colour& colour)
{
    if (!mImage)
        return;
    Vector2 whole;
    GetTextSize(text, whole);
    // Every line is spaced by the height of the last glyph found in the whole text; text with no
    // glyph gives height 0.
    const float lineHeight = whole.y;
    // "ab\ncd" is 2 lines. With line height 16, centred in y 0..100, the top is 50 - 16 = 34.
    const float lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));

    // Several lines (word-wrapped captions) are placed as one block, each line
    // aligned on its own; a single line is placed by its own size.
    float top = area.y1;
    if (flags & kAlignCenterV)
        top = (area.y1 + area.y2) * 0.5f - lineHeight * lines * 0.5f;
    else if (flags & kAlignBottom)
        top = area.y2 - lineHeight * lines;

    // The colour is swapped only for this call, so the point DrawText still draws in the colour
    // game code gave the image.
    Colour old = mImage->GetColour();
    mImage->SetColour(colour);
    float lineTop = top;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Vector2 size;
        GetTextSize(line, size);
        float left = area.x1;
        if (flags & kAlignCenterH)
            left = (area.x1 + area.x2) * 0.5f - static_cast<float>(ClampToInt(size.x) / 2);
        else if (flags & kAlignRight)
            left = area.x2 - size.x;
        float advance = 0.0f;
        for (char c : line) {
            if (const FontGlyph* glyph = Glyph(static_cast<unsigned char>(c))) {
                DrawGlyph(*glyph, advance + left, lineTop);
                advance += glyph->w;
            }
        }
        if (end == std::string_view::npos)
            break;
        // A trailing line feed leaves one empty last line.
        start = end + 1;
        lineTop += lineHeight;
    }
    mImage->SetColour(old);
}

void Font::DrawTextWrapped(const Rect& area, std::string_view text, int flags, const Colour& colour)
{
    const float width = area.x2 - area.x1;
    // Both buffers are members and are cleared for each call; GetWrapBuffer returns the result of
    // the last one.
    mWrapBuffer.clear();
    std::string& line = mWrapLine;
    line.clear();
    size_t q = 0;
    for (;;) {
        size_t s = text.find_first_of(" \n", q);
        if (s == std::string_view::npos)
            s = text.size();
        // Each line keeps the space after its last word, which adds to its measured width when the
        // font has a glyph for a space.
        const bool lineFeed = s < text.size() && text[s] == '\n';
        const size_t wordLength = s - q;
        const size_t before = line.size();
        line.append(text.substr(q, wordLength));
        line.push_back(' ');
        // The last word is never moved to a line of its own.
        if (s == text.size())
            break;
        q = s + 1;
        Vector2 size;
        GetTextSize(line, size);
        // Width 70 with 10-unit glyphs, "aa bb cc dd": "aa bb cc " measures 90, so "aa bb " is
        // sent and "cc" starts the next line, giving "aa bb \ncc dd ". Without the check on
        // before, a word too wide for an empty line would be re-read forever; instead it stays and
        // overflows.
        if (size.x > width && before > 0) {
            // The word starts the next line and is read again there.
            mWrapBuffer.append(line, 0, before);
            mWrapBuffer.push_back('\n');
            line.clear();
            // Goes back to the start of the word, and a line feed after it is read again on the
            // next pass.
            q = s - wordLength;
            continue;
        }
        // A word that fit ends its line here when a line feed followed it.
        if (lineFeed) {
            mWrapBuffer.append(line);
            mWrapBuffer.push_back('\n');
            line.clear();
        }
    }
    mWrapBuffer.append(line);
    DrawText(area, mWrapBuffer, flags, colour);
}
