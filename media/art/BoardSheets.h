// Where the board's sheets keep their frames, shared by the recipes that draw
// them (figures.cpp, walls.cpp) and those that show figures elsewhere
// (gamepanels.cpp): cells of 36 x 36 in rows, each with two clear texels to
// its right and below it, so that a frame drawn larger than its texels (full
// screen on a desktop bigger than the game's screen) picks up nothing of its
// neighbours.
#pragma once

#include "tools/imagegen/SpriteScript.h"

namespace board {

constexpr int kCell = 36, kGap = 2, kStep = kCell + kGap;
// figures.png: 80 frames, 12 a row.
constexpr int kFigureCols = 12, kFigureRows = 7, kFigureFrames = 80;
// Each wall look: 50 frames, 10 a row.
constexpr int kWallCols = 10, kWallRows = 5, kWallFrames = 50;

// Frame `index` of a sheet with `cols` frames a row.
inline art::FrameRect SheetFrame(int index, int cols)
{
    const int x = index % cols * kStep, y = index / cols * kStep;
    return {x, y, x + kCell, y + kCell};
}

// The sprite table's frames of a sheet.
inline std::vector<art::FrameRect> SheetFrames(int frames, int cols)
{
    std::vector<art::FrameRect> list;
    for (int i = 0; i < frames; ++i)
        list.push_back(SheetFrame(i, cols));
    return list;
}

} // namespace board
