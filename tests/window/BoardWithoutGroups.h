#pragma once
#include "game/board/BoardGeometry.h"
#include "game/board/PlayField.h"

#include <cstdint>

// Fills every cell of the board with colours 1 to 5 of six so that no two
// touching figures share one: a board without a group, on which a test lays
// the groups it needs in colour 6.
inline void FillWithoutGroups(PlayField& board)
{
    Figures& figures = board.GetFigures();
    figures.SetNumColours(6);
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            board.GetField().SetCell(col, row, 1);
            figures.GetCell(col + 1, row + 1)->mType = static_cast<uint8_t>((col + 2 * row) % 5 + 1);
        }
    }
}
