/*
 * Moves a no-refill level's field, figures and overlays by one shared offset so that the block
 * holding every written cell sits in the middle of the board, and returns that offset. A level
 * that refills, or one with nothing written, is left as it is with a zero shift.
 */
#include "tools/levelc/PuzzleLayout.h"

#include <algorithm>

namespace levelc {

Shift CentrePuzzle(LevelRecord& level)
{
    if (!level.noRefill)
        return {};
    // The block holds everything written, so that nothing moves off the
    // board; in a valid level that is its cells.
    int left = kCols, right = -1, top = kRows, bottom = -1;
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            const int i = CellIndex(col, row);
            // A cell belongs to the block when any of its three layers is not zero.
            if (!level.field[i] && !level.figures[i] && !level.overlay[i])
                continue;
            left = std::min(left, col);
            right = std::max(right, col);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0)
        return {};
    // Example with 19 columns: a block over columns 3..7 is 5 wide, so the shift is (19-5)/2-3 = 4
    // and the block lands on 7..11. For a 4-wide block, (19-4)/2 = 7 cells go left and 8 go right,
    // so the odd cell goes right; rows work the same way and put the odd cell below.
    const Shift shift{(kCols - (right - left + 1)) / 2 - left, (kRows - (bottom - top + 1)) / 2 - top};
    auto move = [&shift](auto& layer) {
        // Writes into a zeroed copy so that no cell is overwritten before it has been read; moved
        // cells that fall off the board are dropped.
        auto moved = layer;
        moved.fill(0);
        for (int col = 0; col < kCols; ++col) {
            for (int row = 0; row < kRows; ++row) {
                const int toCol = col + shift.cols, toRow = row + shift.rows;
                if (toCol >= 0 && toCol < kCols && toRow >= 0 && toRow < kRows)
                    moved[CellIndex(toCol, toRow)] = layer[CellIndex(col, row)];
            }
        }
        layer = moved;
    };
    move(level.field);
    move(level.figures);
    move(level.overlay);
    return shift;
}

} // namespace levelc
