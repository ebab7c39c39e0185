#pragma once
#include "engine/Util/Vector2.h"

// The board has 19 columns and 14 rows of field positions. The figures' grid
// adds a border of one position on every side: field position (col, row) is
// grid position (col + 1, row + 1). Both are stored column after column.
constexpr int kFieldCols = 19;
constexpr int kFieldRows = 14;
constexpr int kFieldSize = kFieldCols * kFieldRows;
constexpr int kGridCols = kFieldCols + 2;
constexpr int kGridRows = kFieldRows + 2;
constexpr int kGridSize = kGridCols * kGridRows;

constexpr bool IsFieldPosition(int col, int row)
{
    return col >= 0 && row >= 0 && col < kFieldCols && row < kFieldRows;
}
constexpr bool IsGridPosition(int x, int y) { return x >= 0 && y >= 0 && x < kGridCols && y < kGridRows; }
constexpr int FieldIndex(int col, int row) { return col * kFieldRows + row; }
constexpr int GridIndex(int x, int y) { return x * kGridRows + y; }

// The top-left corner on the screen of field position (col, row); columns
// and rows outside the field continue the same spacing.
inline Vector2 FieldCorner(const Vector2& origin, const Vector2& cellSize, int col, int row)
{
    return {origin.x + static_cast<float>(col) * cellSize.x, origin.y + static_cast<float>(row) * cellSize.y};
}

// The same for grid position (x, y).
inline Vector2 GridCorner(const Vector2& origin, const Vector2& cellSize, int x, int y)
{
    return FieldCorner(origin, cellSize, x - 1, y - 1);
}
