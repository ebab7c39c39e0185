#pragma once
// The one walk over connected cells of the field that groups, areas and test
// boards share.
#include <array>
#include <utility>
#include <vector>

#include "tools/levelc/LevelRecord.h"

namespace levelc {

// The field positions reached from (col, row) by steps left, right, up and
// down through positions that `joins(col, row)` accepts; empty when the start
// itself is not accepted. The start comes first.
template <typename Joins>
std::vector<std::pair<int, int>> FloodFill(int col, int row, Joins joins)
{
    std::vector<std::pair<int, int>> reached;
    auto inside = [](int c, int r) { return c >= 0 && c < kCols && r >= 0 && r < kRows; };
    if (!inside(col, row) || !joins(col, row))
        return reached;
    std::array<bool, kCells> seen{};
    std::vector<std::pair<int, int>> todo{{col, row}};
    seen[CellIndex(col, row)] = true;
    while (!todo.empty()) {
        auto [c, r] = todo.back();
        todo.pop_back();
        reached.push_back({c, r});
        const int dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            int nc = c + dc[k], nr = r + dr[k];
            if (inside(nc, nr) && !seen[CellIndex(nc, nr)] && joins(nc, nr)) {
                seen[CellIndex(nc, nr)] = true;
                todo.push_back({nc, nr});
            }
        }
    }
    return reached;
}

} // namespace levelc
