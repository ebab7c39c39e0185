/*
 * Draws a fixed sample board for preview sheets. kShape decides where cells are, and DrawBorder
 * lays rim pieces around every non-cell through ForEachBorderPiece. DrawDrawBoardMockup then lays
 * slate and tiles and fills a Cell grid with colours from an Rng seeded by a fixed string. It adds
 * hand-placed bonuses, walls, items, chains and ice, and marks the hovered group with MarkGroup.
 * Finally it draws each cell's frame with DrawFrame, with wall before item before colour, then any
 * overlay on top.
 */
#include "tools/preview/BoardMockup.h"

#include <functional>

#include "game/board/BorderPattern.h"
#include "tools/imagegen/Rng.h"

namespace art {

namespace {

// ' ' no cell, '.' a plain cell, '2' and '3' cells to clear once or twice more.
const char* const kShape[kBoardRows] = {
    "  ...............  ", " ................. ", "...................", "....... ...........", "......22222........",
    "......23332.... ...", "......22222........", "........... .......", "........... .......", "...................",
    "...... ............", "...................", " ................. ", "  ...............  ",
};

// Drawing state of one cell; colour 0 means no figure, and the initializer order {colour, state,
// wall, item} is used by the brace assignments below.
struct Cell {
    int colour = 0; // 1..6; 0 none
    int state = 0;  // 0 plain, 1..5 bonus, 6, 7, 10 ice, 8, 9 chains
    int wall = -1;  // walls frame, or -1
    int item = -1;  // figures frame of an item, or -1
    bool marked = false;
};

bool IsCell(int col, int row)
{
    // Anything off the board counts as no cell, so border and flood-fill code can ask about
    // neighbours past the edge.
    return col >= 0 && row >= 0 && col < kBoardCols && row < kBoardRows && kShape[row][col] != ' ';
}

void MarkGroup(Cell (&cells)[kBoardCols][kBoardRows], int col, int row, int colour)
{
    // Stops at non-cells, cells already marked, other colours and walls; marking before recursing
    // keeps each cell from being visited twice.
    if (!IsCell(col, row) || cells[col][row].marked || cells[col][row].colour != colour || cells[col][row].wall >= 0)
        return;
    cells[col][row].marked = true;
    MarkGroup(cells, col + 1, row, colour);
    MarkGroup(cells, col - 1, row, colour);
    MarkGroup(cells, col, row + 1, colour);
    MarkGroup(cells, col, row - 1, colour);
}

void DrawBorder(Image& sheet, const Image& picture, const std::vector<FrameRect>& f, double ox, double oy)
{
    // Frame sizes are taken from the rectangle corners, as x2 - x1 by y2 - y1.
    auto w = [&](int i) { return static_cast<float>(f[i].x2 - f[i].x1); };
    auto h = [&](int i) { return static_cast<float>(f[i].y2 - f[i].y1); };
    BorderMetrics m;
    m.originX = static_cast<float>(ox);
    m.originY = static_cast<float>(oy);
    m.cellWidth = m.cellHeight = kBoardCell;
    m.width0 = w(0);
    m.height0 = h(0);
    m.height10 = h(10);
    m.width11 = w(11);
    m.width15 = w(15);
    m.height15 = h(15);
    // The grid runs one position beyond the board on every side (c and r from -1), so the rim is
    // also drawn outside the outer cells.
    for (int gx = 0; gx <= kBoardCols + 1; ++gx)
        for (int gy = 0; gy <= kBoardRows + 1; ++gy) {
            int c = gx - 1, r = gy - 1;
            // Only non-cell positions get border pieces; ForEachBorderPiece looks at their
            // neighbours through IsCell.
            if (IsCell(c, r))
                continue;
            ForEachBorderPiece(c, r, m, IsCell,
                               [&](int frame, float x, float y) { DrawFrame(sheet, picture, f[frame], x, y); });
        }
}

} // namespace

void DrawBoardMockup(Image& sheet, const MediaReader& media, double ox, double oy)
{
    MediaReader::Sprite border = media.ReadSprite("field.lua", "border");
    MediaReader::Sprite tiles = media.ReadSprite("field.lua", "field");
    MediaReader::Sprite figures = media.ReadSprite("figures.lua", "figures");
    MediaReader::Sprite walls = media.ReadSprite("walls.lua", "walls");
    Image borderPicture = media.Picture(border.image), tilesPicture = media.Picture(tiles.image);
    Image background = media.Picture("field01.jpg"), figuresPicture = media.Picture(figures.image);
    std::vector<std::string> wallLooks = media.ReadStrings("walls_list.lua", "walls_list");

    DrawBorder(sheet, borderPicture, border.frames, ox, oy);
    for (int col = 0; col < kBoardCols; ++col)
        for (int row = 0; row < kBoardRows; ++row) {
            double x = ox + col * kBoardCell, y = oy + row * kBoardCell;
            char v = kShape[row][col];
            // A '.' cell copies the same-sized square of field01.jpg at its own board position, so
            // the slate continues across cells; '2' and '3' use tile frames 1 and 2 (v - '1').
            if (v == '.')
                DrawFrame(
                    sheet, background,
                    {col * kBoardCell, row * kBoardCell, col * kBoardCell + kBoardCell, row * kBoardCell + kBoardCell},
                    x, y);
            else if (v == '2' || v == '3')
                DrawFrame(sheet, tilesPicture, tiles.frames[v - '1'], x, y);
        }

    Cell cells[kBoardCols][kBoardRows];
    Rng rng("preview board");
    for (int col = 0; col < kBoardCols; ++col)
        for (int row = 0; row < kBoardRows; ++row)
            if (IsCell(col, row))
                cells[col][row].colour = rng.Int(1, 6);
    // A hovered group of five.
    for (auto [c, r] : {std::pair{13, 9}, {14, 9}, {15, 9}, {14, 10}, {14, 8}})
        cells[c][r].colour = 4;
    // The mark spreads from the centre over every connected colour-4 cell, so random neighbours of
    // colour 4 are marked with the group.
    MarkGroup(cells, 14, 9, 4);
    // Bonus forms, walls of every look, items, chains and ice.
    cells[2][2] = {1, 1};
    // Brace assignment sets colour and state and resets wall, item and mark, for example colour 2
    // with bonus state 2.
    cells[4][2] = {2, 2};
    cells[16][3] = {3, 3};
    cells[3][9] = {5, 4};
    cells[10][12] = {6, 5};
    cells[9][11] = {3, 5};
    // Ten walls, frames 0..9, sit in columns 4..13 of the top row, with colour 0 so no figure is
    // drawn under them.
    for (int i = 0; i < 10; ++i)
        cells[4 + i][0] = {0, 0, i};
    // An item cell has no colour or wall, only a figures frame.
    cells[9][1] = {0, 0, -1, 72};
    cells[16][11] = {0, 0, -1, 76};
    cells[2][6].state = 8;
    cells[3][6].state = 9;
    cells[16][6].state = 6;
    cells[17][6].state = 7;
    cells[16][7].state = 10;
    cells[17][7].state = 10;

    Image wallsPicture = media.Picture(walls.image);
    for (int col = 0; col < kBoardCols; ++col)
        for (int row = 0; row < kBoardRows; ++row) {
            const Cell& cell = cells[col][row];
            if (!IsCell(col, row))
                continue;
            double x = ox + col * kBoardCell, y = oy + row * kBoardCell;
            if (cell.wall >= 0) {
                // The top row shows one look per pair of walls.
                Image look = media.Picture(wallLooks[(cell.wall / 2) % wallLooks.size()]);
                DrawFrame(sheet, look, walls.frames[cell.wall], x, y);
            } else if (cell.item >= 0) {
                DrawFrame(sheet, figuresPicture, figures.frames[cell.item], x, y);
            } else if (cell.colour > 0) {
                // The frame is colour-1, plus 12 per bonus state 1..5, plus 6 when marked. For
                // example, marked plain colour 4 gives 9, and colour 3 in state 5 gives 2+60 = 62.
                int frame = cell.colour - 1 + (cell.state >= 1 && cell.state <= 5 ? 12 * cell.state : 0) +
                            (cell.marked ? 6 : 0);
                DrawFrame(sheet, figuresPicture, figures.frames[frame], x, y);
            }
            // Chain and ice states pick a frame that is drawn over whatever the cell already
            // shows; every other state has none.
            int overlay = cell.state == 8    ? 74
                          : cell.state == 9  ? 75
                          : cell.state == 6  ? 77
                          : cell.state == 7  ? 78
                          : cell.state == 10 ? 79
                                             : -1;
            if (overlay >= 0)
                DrawFrame(sheet, figuresPicture, figures.frames[overlay], x, y);
        }
    // The blink glow over one of the last cells to clear.
    DrawFrame(sheet, tilesPicture, tiles.frames[3], ox + 8 * kBoardCell - 4, oy + 5 * kBoardCell - 4, 0.8);
}

} // namespace art
