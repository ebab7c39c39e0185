// The board's field on the recording device: the rim chosen from the
// neighbours of every position outside the board, the background through
// plain cells, the tiles and their blink.
#include "game/GameGlobals.h"
#include "game/board/BorderPattern.h"
#include "game/board/Field.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kBorderStride = 40; // border frame k starts at x = 40 k of its picture
constexpr int kTileStride = 50;   // tile frame k at x = 50 k

// One quad as drawn: its picture, frame (from where its source starts),
// top-left point and alpha.
struct Piece {
    float picture;
    int frame;
    float x, y;
    float alpha;
};

class FieldTest : public testing::Test, public SpriteHarness {
protected:
    FieldTest()
    {
        ResetGameGlobals();
        // Frames of one cell, but frame 10 a strip along the bottom, 11 one
        // along the right and the corners 12 x 12.
        std::string frames;
        for (int k = 0; k < 19; ++k) {
            int w = 36, h = 36;
            if (k == 10)
                h = 12;
            if (k == 11 || k >= 15)
                w = 12;
            if (k >= 15)
                h = 12;
            frames += "{" + std::to_string(k * kBorderStride) + ",0," + std::to_string(k * kBorderStride + w) + "," +
                      std::to_string(h) + "},";
        }
        WritePicture("border.png", 19 * kBorderStride, 36);
        WritePicture("tiles.png", 4 * kTileStride, 44);
        WriteTestFile("field01.jpg", EncodeJpeg(684, 504, std::vector<uint32_t>(684 * 504, 0x808080)));
        WriteTestFile("field.lua", "border = { Image = 'border.png', Animation = { FramesList = {" + frames +
                                       "} } }\n"
                                       "field = { Image = 'tiles.png', Animation = { FramesList = {"
                                       "{0,0,36,36},{50,0,86,36},{100,0,136,36},{150,0,194,44} } } }\n");
        field.Init();
    }
    ~FieldTest() override { ResetGameGlobals(); }

    std::vector<Piece> Pieces(const std::function<void()>& draw)
    {
        std::vector<platform::Vertex> v = Drawn(draw);
        std::vector<Piece> pieces;
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            const platform::Vertex& topLeft = v[i + 3];
            // The pictures differ in width: 760 border, 200 tiles, 684 background.
            const float width = v[i + 1].u > 0 ? (v[i + 1].x - topLeft.x) / (v[i + 1].u - topLeft.u) : 0;
            const float sourceX = topLeft.u * std::round(width);
            const int stride = std::round(width) == 19 * kBorderStride ? kBorderStride : kTileStride;
            pieces.push_back({std::round(width), static_cast<int>(std::lround(sourceX)) / stride, topLeft.x, topLeft.y,
                              static_cast<float>(topLeft.colour >> 24) / 255.0f});
        }
        return pieces;
    }

    // The border pieces whose top-left lies in field position (col, row).
    std::vector<Piece> BorderAt(int col, int row)
    {
        // Pieces land on whole units.
        const float x = std::trunc(gFieldOrigin.x + col * 36), y = std::trunc(gFieldOrigin.y + row * 36);
        std::vector<Piece> found;
        for (const Piece& p : Pieces([&] { field.DrawBorder(); }))
            if (p.x >= x && p.x < x + 36 && p.y >= y && p.y < y + 36)
                found.push_back({p.picture, p.frame, p.x - x, p.y - y, p.alpha});
        return found;
    }

    void ClearCells()
    {
        for (int c = 0; c < kFieldCols; ++c)
            for (int r = 0; r < kFieldRows; ++r)
                field.SetCell(c, r, 0);
    }

    Field field;
};

struct Expected {
    int frame;
    float dx, dy;
};

} // namespace

TEST_F(FieldTest, EveryNeighbourPatternHasItsRimPiece)
{
    struct Case {
        bool l, t, r, b;
        std::vector<Expected> pieces;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {{0, 0, 0}}},
        {1, 0, 0, 1, {{1, 0, 0}}},
        {0, 0, 1, 1, {{2, 0, 0}}},
        {0, 1, 1, 0, {{3, 0, 0}}},
        {1, 1, 0, 0, {{4, 0, 0}}},
        {0, 1, 1, 1, {{5, 0, 0}}},
        {1, 0, 1, 1, {{6, 0, 0}}},
        {1, 1, 0, 1, {{7, 0, 0}}},
        {1, 1, 1, 0, {{8, 0, 0}}},
        {0, 1, 0, 0, {{9, 0, 0}}},
        {0, 0, 0, 1, {{10, 0, 24}}},
        {0, 0, 1, 0, {{11, 24, 0}}},
        {1, 0, 0, 0, {{12, 0, 0}}},
        {0, 1, 0, 1, {{10, 0, 24}, {13, 0, 0}}},
        {1, 0, 1, 0, {{11, 24, 0}, {14, 0, 0}}},
        {0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        ClearCells();
        field.SetCell(4, 5, c.l);
        field.SetCell(5, 4, c.t);
        field.SetCell(6, 5, c.r);
        field.SetCell(5, 6, c.b);
        std::vector<Piece> found = BorderAt(5, 5);
        const std::string name = std::to_string(c.l) + std::to_string(c.t) + std::to_string(c.r) + std::to_string(c.b);
        ASSERT_EQ(found.size(), c.pieces.size()) << name;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].frame, c.pieces[i].frame) << name;
            EXPECT_EQ(found[i].x, c.pieces[i].dx) << name;
            EXPECT_EQ(found[i].y, c.pieces[i].dy) << name;
        }
    }
}

TEST_F(FieldTest, OuterCornersFillTheDiagonals)
{
    struct Case {
        int col, row; // the one cell, diagonal to position (5, 5)
        Expected corner;
    };
    const Case cases[] = {{6, 6, {15, 24, 24}}, {4, 6, {16, 0, 24}}, {6, 4, {17, 24, 0}}, {4, 4, {18, 0, 0}}};
    for (const Case& c : cases) {
        ClearCells();
        field.SetCell(c.col, c.row, 1);
        std::vector<Piece> found = BorderAt(5, 5);
        ASSERT_EQ(found.size(), 1u) << c.corner.frame;
        EXPECT_EQ(found[0].frame, c.corner.frame);
        EXPECT_EQ(found[0].x, c.corner.dx);
        EXPECT_EQ(found[0].y, c.corner.dy);
    }
    // A cell beside the position as well: no corner, the side's piece instead.
    ClearCells();
    field.SetCell(6, 6, 1);
    field.SetCell(6, 5, 1);
    std::vector<Piece> found = BorderAt(5, 5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].frame, 11);
}

TEST_F(FieldTest, TheOuterRingAndAShakenOriginTakePart)
{
    ClearCells();
    field.SetCell(0, 5, 1);
    std::vector<Piece> found = BorderAt(-1, 5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].frame, 11);
    EXPECT_EQ(found[0].x, 24);

    // The rim shakes with the board.
    gFieldOrigin = Vector2(23.7f, 68.4f);
    ClearCells();
    field.SetCell(18, 13, 1);
    found = BorderAt(19, 13);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].frame, 12);
    EXPECT_EQ(found[0].x, 0);
    EXPECT_EQ(found[0].y, 0);
}

TEST_F(FieldTest, ValuesStayInsideTheField)
{
    field.SetCell(3, 4, 2);
    EXPECT_EQ(field.GetCell(3, 4), 2);
    for (auto [c, r] : {std::pair{19, 0}, {0, 14}, {-1, 0}, {0, -1}}) {
        field.SetCell(c, r, 3);
        EXPECT_EQ(field.GetCell(c, r), 0);
    }
}

TEST_F(FieldTest, BackgroundShowsThroughPlainCellsAndTilesMarkTheRest)
{
    ClearCells();
    field.SetCell(2, 3, 1);
    field.SetCell(4, 3, 2);
    field.SetCell(5, 3, 3);
    field.SetCell(6, 3, 0);
    std::vector<Piece> pieces = Pieces([&] { field.Draw(1.0f, 0.0f); });
    std::vector<Piece> background, tiles;
    for (const Piece& p : pieces) {
        if (p.picture == 684)
            background.push_back(p);
        else if (p.picture == 200)
            tiles.push_back(p);
    }
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].x, 22 + 2 * 36);
    EXPECT_EQ(background[0].y, 70 + 3 * 36);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].frame, 1);
    EXPECT_EQ(tiles[0].x, 22 + 4 * 36);
    EXPECT_EQ(tiles[1].frame, 2);
    // Two tiles left: they blink from the next frame, 4 units up and left;
    // the glow starts from nothing (not drawn) and grows by 1.5 a second.
    pieces = Pieces([&] { field.Draw(0.5f, 0.5f); });
    for (const Piece& p : pieces)
        EXPECT_FALSE(p.picture == 200 && p.frame == 3);
    pieces = Pieces([&] { field.Draw(0.5f, 0.5f); });
    int glows = 0;
    for (const Piece& p : pieces) {
        if (p.picture == 200 && p.frame == 3) {
            ++glows;
            EXPECT_EQ(p.x, 22 + 4 * 36 - 4 + (glows - 1) * 36);
            EXPECT_EQ(p.y, 70 + 3 * 36 - 4);
            EXPECT_NEAR(p.alpha, 0.5f * std::sin(0.75f), 0.01f);
        }
    }
    EXPECT_EQ(glows, 2);
    // Nothing at all with alpha 0.
    EXPECT_TRUE(Pieces([&] { field.Draw(0.0f, 0.5f); }).empty());
}

TEST_F(FieldTest, NeighbouringPlainCellsShowTheBackgroundAsFewRectanglesOfTheSameTexels)
{
    // A board with a hole, a tile and a notch: the plain cells in a few
    // rectangles; a whole board of plain cells in one.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> notPlain;
        size_t rectangles;
    } cases[] = {
        {"every cell plain", {}, 1},
        {"a hole in the middle", {{9, 7}}, 4},
        {"a hole, a tile and the top-left corner cut", {{9, 7}, {3, 10}, {0, 0}}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row)
                field.SetCell(col, row, 1);
        for (size_t i = 0; i < c.notPlain.size(); ++i)
            field.SetCell(c.notPlain[i].first, c.notPlain[i].second, i == 1 ? 2 : 0);
        gFieldOrigin = {23.5f, 71.25f}; // shaking
        int shown[kFieldCols][kFieldRows] = {};
        size_t rectangles = 0;
        const std::vector<platform::Vertex> v = Drawn([&] { field.Draw(1.0f, 0.0f); });
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            if (std::lround(v[i + 1].u > 0 ? (v[i + 1].x - v[i + 3].x) / (v[i + 1].u - v[i + 3].u) : 0) != 684)
                continue; // not the background
            ++rectangles;
            // Every corner shows the texel of the picture at its place on the board.
            for (int k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(v[i + k].u * 684, v[i + k].x - 23);
                EXPECT_FLOAT_EQ(v[i + k].v * 504, v[i + k].y - 71);
            }
            for (int col = 0; col < kFieldCols; ++col)
                for (int row = 0; row < kFieldRows; ++row)
                    if (23 + col * 36 >= v[i + 3].x && 23 + (col + 1) * 36 <= v[i + 1].x &&
                        71 + row * 36 >= v[i + 3].y && 71 + (row + 1) * 36 <= v[i + 1].y)
                        ++shown[col][row];
        }
        EXPECT_EQ(rectangles, c.rectangles);
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row)
                EXPECT_EQ(shown[col][row], field.GetCell(col, row) == 1 ? 1 : 0) << col << ", " << row;
    }
}

TEST_F(FieldTest, TheLastFourteenCellsBlinkFromPhaseZero)
{
    ClearCells();
    for (int c = 0; c < 15; ++c)
        field.SetCell(c, 2, 2);
    field.Draw(1.0f, 0.1f);
    EXPECT_FALSE(field.IsBlinking());
    field.Draw(1.0f, 0.1f);
    EXPECT_FALSE(field.IsBlinking());

    field.SetCell(0, 2, 1); // one more cleared: 14 left
    field.Draw(1.0f, 0.1f);
    EXPECT_TRUE(field.IsBlinking());
    EXPECT_FLOAT_EQ(field.GetBlinkPhase(), 0.15f);
    std::vector<Piece> pieces = Pieces([&] { field.Draw(1.0f, 0.1f); });
    int glows = 0;
    for (const Piece& p : pieces)
        if (p.picture == 200 && p.frame == 3) {
            ++glows;
            EXPECT_NEAR(p.alpha, std::sin(0.15f), 0.01f);
        }
    EXPECT_EQ(glows, 14);
    EXPECT_FLOAT_EQ(field.GetBlinkPhase(), 0.30f);

    // A board of plain cells only keeps the blink on with nothing to show.
    ClearCells();
    field.SetCell(3, 3, 1);
    field.Draw(1.0f, 0.1f);
    EXPECT_TRUE(field.IsBlinking());
    // A blink switched off restarts from phase 0.
    field.ClearBlink();
    field.Draw(1.0f, 0.1f);
    EXPECT_FLOAT_EQ(field.GetBlinkPhase(), 0.15f);
}
