#pragma once

#include "tools/preview/MediaReader.h"

namespace art {

constexpr int kBoardCell = 36, kBoardCols = 19, kBoardRows = 14;

// Draws a sample board with its top-left cell corner at (x, y): the rim, the
// slate and the tiles of "field.lua"/"field01.jpg", then figures (a hovered
// group, bonus forms), walls, items, chains and ice, placed and chosen the way
// the game's board draws them.
void DrawBoardMockup(Image& sheet, const MediaReader& media, double x, double y);

} // namespace art
