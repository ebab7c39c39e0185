/*
 * Builds the text of Lua sprite tables. Number formats each numeric value, ToLua of a FrameRect
 * writes one rectangle, and ToLua of a SpriteScript assembles the whole table from them, writing a
 * key only when its field differs from its zero or empty default. GridSprite fills the fields of a
 * grid animation for ToLua to write.
 */
#include "tools/imagegen/SpriteScript.h"

#include <cmath>
#include <cstdio>

namespace art {

std::string Number(double value)
{
    // Whole values below 1e15 print with no decimal point, so 3.0 gives "3"; the bound keeps
    // "%.0f" well inside the 32-byte buffer.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[64];
    // Other values get six decimals with trailing zeros cut, so 2.5 prints as "2.500000" and
    // becomes "2.5".
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string text = buf;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

std::string GeneratedHeader(const std::string& recipe)
{
    return "-- Written by the build from " + recipe + "; edit the recipe, not this file.\n";
}

SpriteScript GridSprite(const std::string& name, const std::string& image, int cols, int rows, int frames)
{
    SpriteScript s;
    s.name = name;
    s.image = image;
    s.hasAnimation = true;
    s.framesCols = cols;
    s.framesRows = rows;
    s.numFrames = frames;
    return s;
}

std::string ToLua(const FrameRect& rect)
{
    return "{" + Number(rect.x1) + ", " + Number(rect.y1) + ", " + Number(rect.x2) + ", " + Number(rect.y2) + "}";
}

std::string ToLua(const SpriteScript& s)
{
    std::string out = s.name + " = {\n";
    out += "  Image = \"" + s.image + "\",\n";
    if (!s.blendMode.empty())
        out += "  BlendMode = \"" + s.blendMode + "\",\n";
    if (s.hasAnimation) {
        out += "  Animation = {\n";
        if (s.loop)
            out += "    Loop = 1,\n";
        // Zero is the default and is never written, so a speed of exactly 0 cannot be written.
        if (s.speed != 0)
            out += "    Speed = " + Number(s.speed) + ",\n";
        if (s.framesCols)
            out += "    FramesCols = " + Number(s.framesCols) + ",\n";
        if (s.framesRows)
            out += "    FramesRows = " + Number(s.framesRows) + ",\n";
        if (s.numFrames)
            out += "    NumFrames = " + Number(s.numFrames) + ",\n";
        if (!s.framesList.empty()) {
            out += "    FramesList = {\n";
            for (size_t i = 0; i < s.framesList.size(); ++i) {
                const FrameRect& f = s.framesList[i];
                // Each frame ends with a Lua comment giving its zero-based position, e.g. "
                // {0, 0, 32, 32},  -- 0".
                out += "      " + ToLua(f) + ",  -- " + std::to_string(i) + "\n";
            }
            out += "    },\n";
        }
        out += "  },\n";
    }
    out += "}\n";
    return out;
}

} // namespace art
