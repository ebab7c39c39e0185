/*
 * Reads the game's Lua media descriptions and pictures for preview tools, and copies picture
 * rectangles with cairo. State runs one Lua file in a fresh interpreter and closes it again, so
 * every read starts from a clean Lua state and nothing is kept between calls. Field and Numbers
 * read numbers off the table on top of the Lua stack. ReadSprite, ReadStrings and BitmapFont pull
 * frame rectangles, string lists and glyphs out of globals, and DrawFrame and BitmapFont::Draw
 * paint them.
 */
#include "tools/preview/MediaReader.h"

#include <lua.hpp>

#include <stdexcept>

#include "tools/imagegen/ImageFiles.h"

namespace art {

namespace {

struct State {
    lua_State* L;
    // The constructor closes the interpreter itself before throwing with Lua's error text, because
    // the destructor does not run for an object whose constructor threw.
    State(const std::string& path) : L(luaL_newstate())
    {
        luaL_openlibs(L);
        if (luaL_dofile(L, path.c_str()) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_close(L);
            throw std::runtime_error(error);
        }
    }
    ~State() { lua_close(L); }
};

double Field(lua_State* L, const char* key, double missing)
{
    // Reads key from the table on top of the stack and pops it again, leaving the stack as it was;
    // a missing or non-number value gives the default.
    lua_getfield(L, -1, key);
    double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : missing;
    lua_pop(L, 1);
    return value;
}

std::vector<double> Numbers(lua_State* L)
{
    std::vector<double> values;
    // Reads the array part from index 1 up to the first non-number, leaving the stack balanced;
    // {4, 8, 40, 44} gives four values.
    for (int i = 1;; ++i) {
        lua_rawgeti(L, -1, i);
        if (!lua_isnumber(L, -1)) {
            lua_pop(L, 1);
            return values;
        }
        values.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
}

} // namespace

Image MediaReader::Picture(const std::string& name) const
{
    std::string path = mFolder + "/" + name;
    // Only a lower-case ".jpg" suffix selects JPEG; every other name is read as PNG.
    return name.size() > 4 && name.substr(name.size() - 4) == ".jpg" ? ReadJpeg(path) : ReadPng(path);
}

MediaReader::Sprite MediaReader::ReadSprite(const std::string& file, const std::string& table) const
{
    State s(mFolder + "/" + file);
    lua_getglobal(s.L, table.c_str());
    // A missing table is an error, while missing fields inside it only leave the sprite empty.
    if (!lua_istable(s.L, -1))
        throw std::runtime_error(file + " has no table " + table);
    Sprite sprite;
    lua_getfield(s.L, -1, "Image");
    sprite.image = lua_isstring(s.L, -1) ? lua_tostring(s.L, -1) : "";
    lua_pop(s.L, 1);
    lua_getfield(s.L, -1, "Animation");
    if (lua_istable(s.L, -1)) {
        lua_getfield(s.L, -1, "FramesList");
        if (lua_istable(s.L, -1)) {
            for (int i = 1;; ++i) {
                lua_rawgeti(s.L, -1, i);
                if (!lua_istable(s.L, -1)) {
                    lua_pop(s.L, 1);
                    break;
                }
                std::vector<double> v = Numbers(s.L);
                // A list entry gives x1, y1, x2, y2; entries with fewer than four numbers are
                // skipped.
                if (v.size() >= 4)
                    sprite.frames.push_back({int(v[0]), int(v[1]), int(v[2]), int(v[3])});
                lua_pop(s.L, 1);
            }
        }
        // Popping FramesList, or the nil pushed in its place, leaves Animation on top, so the grid
        // fields below are read from Animation.
        lua_pop(s.L, 1);
        if (sprite.frames.empty()) {
            Image picture = Picture(sprite.image);
            // Without a frame list, the picture is cut into an even grid in row order. For
            // example, 256×128 with 4 columns and 2 rows gives 64×64 frames; NumFrames can only
            // lower the count below cols*rows.
            int cols = std::max(1, int(Field(s.L, "FramesCols", 1))),
                rows = std::max(1, int(Field(s.L, "FramesRows", 1)));
            int count = int(Field(s.L, "NumFrames", cols * rows));
            int w = picture.Width() / cols, h = picture.Height() / rows;
            for (int i = 0; i < count && i < cols * rows; ++i)
                sprite.frames.push_back({(i % cols) * w, (i / cols) * h, (i % cols) * w + w, (i / cols) * h + h});
        }
    }
    return sprite;
}

std::vector<std::string> MediaReader::ReadStrings(const std::string& file, const std::string& global) const
{
    State s(mFolder + "/" + file);
    std::vector<std::string> values;
    lua_getglobal(s.L, global.c_str());
    // If the global is not a table the loop never runs and the list is empty; otherwise the list
    // stops at the first non-string.
    for (int i = 1; lua_istable(s.L, -1); ++i) {
        lua_rawgeti(s.L, -1, i);
        if (!lua_isstring(s.L, -1))
            break;
        values.push_back(lua_tostring(s.L, -1));
        lua_pop(s.L, 1);
    }
    return values;
}

BitmapFont::BitmapFont(const MediaReader& media, const std::string& file)
{
    State s(media.Folder() + "/" + file);
    lua_getglobal(s.L, "Image");
    if (!lua_isstring(s.L, -1))
        throw std::runtime_error(file + " names no image");
    mPicture = std::make_unique<Image>(media.Picture(lua_tostring(s.L, -1)));
    lua_pop(s.L, 1);
    lua_getglobal(s.L, "CharList");
    for (int i = 1; lua_istable(s.L, -1); ++i) {
        lua_rawgeti(s.L, -1, i);
        if (!lua_istable(s.L, -1))
            break;
        std::vector<double> v = Numbers(s.L);
        // Each CharList entry is {code, x, y, w, h}; codes outside 0..255 are skipped, and the
        // line height is taken from the last glyph read.
        if (v.size() >= 5 && v[0] >= 0 && v[0] < 256) {
            Glyph& g = mGlyphs[int(v[0])];
            g = {int(v[1]), int(v[2]), int(v[3]), int(v[4]), true};
            mLineHeight = g.h;
        }
        lua_pop(s.L, 1);
    }
}

int BitmapFont::Width(const std::string& text) const
{
    int width = 0;
    // Characters without a glyph add no width, the same as in Draw.
    for (unsigned char c : text)
        if (mGlyphs[c].present)
            width += mGlyphs[c].w;
    return width;
}

void BitmapFont::Draw(Image& target, double x, double y, const std::string& text, Rgba colour) const
{
    // Tint the font's white picture once, then copy glyphs from it.
    Image tinted = mPicture->Clone();
    tinted.BeginPixels();
    for (int py = 0; py < tinted.Height(); ++py)
        for (int px = 0; px < tinted.Width(); ++px) {
            Rgba c = tinted.Peek(px, py);
            // Each visible pixel's channels are multiplied by the colour, so white takes the
            // colour exactly; the copy is tinted again on every call.
            if (c.a > 0)
                tinted.Put(px, py, {c.r * colour.r, c.g * colour.g, c.b * colour.b, c.a * colour.a});
        }
    tinted.EndPixels();
    for (unsigned char c : text) {
        const Glyph& g = mGlyphs[c];
        if (!g.present)
            continue;
        DrawFrame(target, tinted, {g.x, g.y, g.x + g.w, g.y + g.h}, x, y);
        // The pen moves by each glyph's width only, with no spacing between glyphs.
        x += g.w;
    }
}

void DrawFrame(Image& target, const Image& picture, const FrameRect& f, double x, double y, double alpha)
{
    cairo_t* cr = target.Cr();
    cairo_save(cr);
    // The clip has the frame's size at (x, y), and the picture is offset by the frame's corner, so
    // only that rectangle lands there; save and restore keep the clip from reaching later drawing.
    cairo_rectangle(cr, x, y, f.x2 - f.x1, f.y2 - f.y1);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture.Surface(), x - f.x1, y - f.y1);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

} // namespace art
