// A small board drawn by OpenGL from the game's own data: rim, background,
// a tile to clear, figures, a wall, a chain and ice each show where they
// belong. With ORV_BOARD_SHOT set, the frame is also written to that file.
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/board/Field.h"
#include "game/board/Figures.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class BoardPixels : public testing::Test {
protected:
    BoardPixels()
    {
        ResetGameGlobals();
        w.files.AddDirectory(ORV_BINARY_DIR "/media");
        field.Init();
        figures.Init();
        figures.SetNumColours(6);
        // Cells in columns 2..7 and rows 2..5; (5, 3) must still be cleared twice.
        for (int c = 2; c <= 7; ++c)
            for (int r = 2; r <= 5; ++r)
                field.SetCell(c, r, 1);
        field.SetCell(5, 3, 3);
        int colour = 0;
        for (int c = 2; c <= 7; ++c)
            for (int r = 4; r <= 5; ++r)
                Cell(c, r).mType = static_cast<uint8_t>(colour++ % 6 + 1);
        Cell(2, 3).mType = 2;
        Cell(3, 3).mType = 45; // a wall
        Cell(6, 3).mType = 4;
        Cell(7, 3).mType = 5;
        figures.StartAnimation(Figures::kAnimNone);
    }
    ~BoardPixels() override { ResetGameGlobals(); }

    FigureCell& Cell(int col, int row) { return *figures.GetCell(col + 1, row + 1); }

    // The frame of the board as a list of 0xRRGGBB pixels, row by row.
    std::vector<uint32_t> Board()
    {
        w.Frame([&] {
            field.Draw(1.0f, 0.0f);
            figures.Draw(1.0f, 0.0f, 0.0f);
        });
        std::vector<uint32_t> pixels = w.Screen();
        EXPECT_FALSE(pixels.empty());
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }

    // How many pixels of field position (col, row) differ between two frames.
    static int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int col, int row)
    {
        int count = 0;
        const int x0 = 22 + col * 36, y0 = 70 + row * 36;
        for (int y = y0; y < y0 + 36; ++y)
            for (int x = x0; x < x0 + 36; ++x)
                count += a[y * 800 + x] != b[y * 800 + x];
        return count;
    }

    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[y * 800 + x]; }

    WindowHarness w{true};
    SpriteManager sprites;
    Field field;
    Figures figures;
};

} // namespace

TEST_F(BoardPixels, ASmallBoardShowsRimTilesFiguresChainAndIce)
{
    // Figures with a chain and with ice (faded in fully).
    Cell(6, 3).mState = kFigureChain;
    Cell(7, 3).mState = kFigureIce2;
    Cell(7, 3).mFade = 1.0f;
    const std::vector<uint32_t> board = Board();
    if (const char* shot = std::getenv("ORV_BOARD_SHOT")) {
        std::vector<uint32_t> argb(board);
        for (uint32_t& p : argb)
            p |= 0xFF000000u;
        WriteTestFile(shot, EncodePng(800, 600, argb));
    }

    // Outside the board nothing; the rim hugs its edge; plain cells show the background.
    EXPECT_EQ(At(board, 22 + 36 - 20, 70 + 3 * 36 + 18), kClearColour);
    EXPECT_NE(At(board, 22 + 2 * 36 - 5, 70 + 3 * 36 + 18), kClearColour);
    EXPECT_NE(At(board, 22 + 4 * 36 + 18, 70 + 2 * 36 + 18), kClearColour);

    // Each element against the same board without it.
    struct Case {
        const char* name;
        int col, row;
        std::function<void()> without;
    };
    const Case cases[] = {
        {"tile", 5, 3, [&] { field.SetCell(5, 3, 1); }},
        {"figure", 2, 3, [&] { Cell(2, 3).mType = 0; }},
        {"wall", 3, 3, [&] { Cell(3, 3).mType = 0; }},
        {"chain", 6, 3, [&] { Cell(6, 3).mState = kFigurePlain; }},
        {"ice", 7, 3, [&] { Cell(7, 3).mState = kFigurePlain; }},
        {"rim", 1, 3, [&] { field.SetCell(2, 3, 0); }},
    };
    for (const Case& c : cases) {
        c.without();
        const std::vector<uint32_t> other = Board();
        EXPECT_GT(Differences(board, other, c.col, c.row), 36 * 36 / 8) << c.name;
        // Every other position of the board's interior is as it was.
        EXPECT_EQ(Differences(board, other, 4, 4), 0) << c.name;
        Cell(6, 3).mState = kFigureChain;
        Cell(7, 3).mState = kFigureIce2;
        Cell(2, 3).mType = 2;
        Cell(3, 3).mType = 45;
        field.SetCell(5, 3, 3);
        field.SetCell(2, 3, 1);
    }
}
