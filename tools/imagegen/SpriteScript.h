#pragma once

#include <string>
#include <vector>

namespace art {

struct FrameRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int W() const { return x2 - x1; }
    int H() const { return y2 - y1; }
};

// The rectangle as a Lua list: "{x1, y1, x2, y2}".
std::string ToLua(const FrameRect& rect);

// One sprite table of a Lua data file, as the engine's sprites and animated
// sprites read it. Lists are written as positional entries, so their order is
// the written order whatever the Lua version.
struct SpriteScript {
    std::string name; // the global table's name
    std::string image;
    std::string blendMode; // "", "alpha" or "add"
    bool hasAnimation = false;
    int framesCols = 0, framesRows = 0, numFrames = 0; // 0: not written
    double speed = 0;                                  // frames per second; 0: not written
    bool loop = false;
    std::vector<FrameRect> framesList;
};

// An animated sprite whose frames are a grid of cols × rows cells over the picture.
SpriteScript GridSprite(const std::string& name, const std::string& image, int cols, int rows, int frames);

std::string ToLua(const SpriteScript& sprite);
// A header comment naming the recipe that wrote the file.
std::string GeneratedHeader(const std::string& recipe);
// Shortest fixed text of a number that reads back the same (no exponent).
std::string Number(double value);

} // namespace art
