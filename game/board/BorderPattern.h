#pragma once
// Which pieces of the board's rim go on a position outside the board's
// cells, and where, from which of its eight neighbours are cells. Plain code
// without the engine, shared by the board's drawing and the art preview.

// The sizes of the rim frames that place the pieces.
struct BorderMetrics {
    float originX = 0, originY = 0; // the top-left corner of field position (0, 0)
    float cellWidth = 0, cellHeight = 0;
    float width0 = 0, height0 = 0;   // frame 0, one cell
    float height10 = 0;              // frame 10, drawn against the position's bottom
    float width11 = 0;               // frame 11, drawn against the position's right
    float width15 = 0, height15 = 0; // the outer corners
};

// The rim's frame for one pattern of cell neighbours (left, top, right,
// bottom), the first that matches in this order; -1 for none. Patterns 13
// and 14 draw frame 10 or 11 first, then their own.
inline int BorderFrame(bool left, bool top, bool right, bool bottom)
{
    struct Pattern {
        bool l, t, r, b;
    };
    static constexpr Pattern kPatterns[15] = {
        {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1},
        {1, 1, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0},
    };
    for (int i = 0; i < 15; ++i) {
        const Pattern& p = kPatterns[i];
        if (p.l == left && p.t == top && p.r == right && p.b == bottom)
            return i;
    }
    return -1;
}

// Calls draw(frame, x, y) for every piece of the rim at field position
// (col, row), which is no cell; isCell(col, row) tells the cells apart (and
// must answer false outside the field).
template <typename IsCell, typename Draw>
void ForEachBorderPiece(int col, int row, const BorderMetrics& m, IsCell isCell, Draw draw)
{
    const bool left = isCell(col - 1, row), top = isCell(col, row - 1);
    const bool right = isCell(col + 1, row), bottom = isCell(col, row + 1);
    const float x = m.originX + static_cast<float>(col) * m.cellWidth;
    const float y = m.originY + static_cast<float>(row) * m.cellHeight;
    const int frame = BorderFrame(left, top, right, bottom);
    if (frame == 10 || frame == 13)
        draw(10, x, y + m.height0 - m.height10);
    if (frame == 11 || frame == 14)
        draw(11, x + m.width0 - m.width11, y);
    if (frame >= 0 && frame != 10 && frame != 11)
        draw(frame, x, y);

    // The outer corners step by frame 0's size, which is one cell's.
    const float cornerLeft = m.originX + static_cast<float>(col) * m.width0;
    const float cornerTop = m.originY + static_cast<float>(row) * m.height0;
    const float cornerRight = m.originX + static_cast<float>(col + 1) * m.width0 - m.width15;
    const float cornerBottom = m.originY + static_cast<float>(row + 1) * m.height0 - m.height15;
    if (!right && !bottom && isCell(col + 1, row + 1))
        draw(15, cornerRight, cornerBottom);
    if (!left && !bottom && isCell(col - 1, row + 1))
        draw(16, cornerLeft, cornerBottom);
    if (!right && !top && isCell(col + 1, row - 1))
        draw(17, cornerRight, cornerTop);
    if (!left && !top && isCell(col - 1, row - 1))
        draw(18, cornerLeft, cornerTop);
}
