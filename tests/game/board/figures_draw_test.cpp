// The figures drawn on the recording device: which frame lands where, the
// slide out of a spawn position, the board's fade, the walls' shake and the
// ice cross-fade.
#include "game/GameGlobals.h"
#include "game/board/Figures.h"
#include "support/CapturedStderr.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One quad as drawn: its sheet (0 figures, 1 walls), frame, top-left, size and alpha.
struct Quad {
    int sheet, frame;
    float x, y, width, height, alpha;
};

class FiguresDrawTest : public testing::Test, public SpriteHarness {
protected:
    FiguresDrawTest()
    {
        ResetGameGlobals();
        // Figures: 10 x 8 frames of 36 (360 x 288); walls: one row of 50 (1800 x 36).
        WritePicture("figs.png", 360, 288);
        WritePicture("walls.png", 1800, 36);
        WriteTestFile("figures.lua",
                      "figures = { Image = 'figs.png', Animation = { FramesCols = 10, FramesRows = 8 } }");
        WriteTestFile("walls.lua", "walls = { Image = 'walls.png', Animation = { FramesCols = 50, FramesRows = 1 } }");
        WriteTestFile("walls_list.lua", "walls_list = { 'walls.png', 'other.png', 7, {}, 'after.png' }");
        figures.Init();
        figures.StartAnimation(Figures::kAnimNone);
    }
    ~FiguresDrawTest() override { ResetGameGlobals(); }

    FigureCell& Put(int x, int y, uint8_t type, uint8_t state = kFigurePlain)
    {
        FigureCell& cell = *figures.GetCell(x, y);
        cell.mType = type;
        cell.mState = state;
        return cell;
    }

    std::vector<Quad> Draw(float alpha, float dt = 0.0f, float total = 0.0f)
    {
        std::vector<platform::Vertex> v = Drawn([&] { figures.Draw(alpha, dt, total); });
        std::vector<Quad> quads;
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            const platform::Vertex& tl = v[i + 3];
            const platform::Vertex& br = v[i + 1];
            const float width = br.x - tl.x, height = br.y - tl.y;
            const bool walls = br.u - tl.u > 0 && std::lround(width / (br.u - tl.u)) == 1800;
            const int column = static_cast<int>(std::lround(tl.u * (walls ? 1800 : 360))) / 36;
            const int row = static_cast<int>(std::lround(tl.v * (walls ? 36 : 288))) / 36;
            quads.push_back({walls ? 1 : 0, walls ? column : row * 10 + column, tl.x, tl.y, width, height,
                             static_cast<float>(tl.colour >> 24) / 255.0f});
        }
        return quads;
    }

    Figures figures;
};

} // namespace

TEST_F(FiguresDrawTest, FramesLandOnTheirCells)
{
    Put(1, 1, 3);                     // field (0, 0)
    Put(2, 1, 3);                     // marked: highlighted
    Put(3, 1, 39, kFigureColourBomb); // frame 98, past the sheet: its last frame
    Put(4, 1, 40);
    Put(5, 1, 120);
    Put(6, 1, 2, kFigureChain);
    figures.SetMark(1, 0, 1);
    std::vector<Quad> quads = Draw(1.0f);
    ASSERT_EQ(quads.size(), 7u);
    const int frames[] = {2, 8, 79, 72, 76, 1, 74};
    const float xs[] = {22, 58, 94, 130, 166, 202, 202};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(quads[i].sheet, 0) << i;
        EXPECT_EQ(quads[i].frame, frames[i]) << i;
        EXPECT_EQ(quads[i].x, xs[i]) << i;
        EXPECT_EQ(quads[i].y, 70) << i;
    }
}

TEST_F(FiguresDrawTest, AFigureLeavingASpawnPositionSlidesOutFromBehindTheEdge)
{
    Put(5, 1, 2).mOffsetY = 20.5f;
    Put(5, 0, 3); // the waiting figure is not drawn
    figures.SetBlocked(5, 0, 1);
    std::vector<Quad> quads = Draw(1.0f);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].y, 70);
    EXPECT_NEAR(quads[0].height, 36 - 20.5f, 0.5f); // only the part inside its cell
    EXPECT_EQ(quads[0].x, 22 + 4 * 36);

    // Without the spawn position above, whole units and the whole frame.
    figures.SetBlocked(5, 0, 0);
    quads = Draw(1.0f);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].y, 49); // 49.5 truncated
    EXPECT_EQ(quads[1].height, 36);
}

TEST_F(FiguresDrawTest, TheBoardsFadeSparesTheRemovalMarksAndAnimationsDrawFromTheOrigin)
{
    FigureCell& cell = Put(3, 3, 2);
    cell.mDestroyed = 1;
    EXPECT_TRUE(Draw(0.0f).empty());
    std::vector<Quad> quads = Draw(0.5f);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].alpha, 0.5f, 0.01f);
    EXPECT_EQ(cell.mDestroyed, 1);
    Draw(1.0f);
    EXPECT_EQ(cell.mDestroyed, 0);

    // During the drop-in a figure is drawn at the negated offsets.
    figures.StartAnimation(Figures::kAnimDropIn);
    cell.mDestroyed = 1;
    quads = Draw(1.0f);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 400);
    EXPECT_EQ(quads[0].y, -100);
    EXPECT_EQ(cell.mDestroyed, 1);
}

TEST_F(FiguresDrawTest, TheLastFewWallsShakeInTheLastSecondOfTheirCycle)
{
    struct Case {
        int walls;
        bool shakes;
    };
    for (Case c : {Case{9, true}, Case{10, false}}) {
        figures.ClearGrid();
        figures.StartAnimation(Figures::kAnimNone);
        for (int i = 0; i < c.walls; ++i)
            Put(1 + i, 5, static_cast<uint8_t>(41 + i));
        figures.SetWallWiggleTimer(0.0f);
        std::vector<Quad> quads = Draw(1.0f, 0.5f, 3.0f); // counts the walls, 0.5 s into the cycle
        ASSERT_EQ(quads.size(), static_cast<size_t>(c.walls));
        EXPECT_EQ(quads[2].sheet, 1);
        EXPECT_EQ(quads[2].frame, 2);
        EXPECT_EQ(quads[2].x, 22 + 2 * 36);
        figures.SetWallWiggleTimer(5.0f);
        quads = Draw(1.0f, 0.5f, 3.0f);
        const float w = c.shakes ? 2.0f * std::sin(3.0f * 5 * 3 * 0.25f) : 0.0f;
        EXPECT_EQ(quads[2].x, std::trunc(22 + 2 * 36 + w)) << c.walls;
    }
    // The cycle wraps after 6 s.
    figures.SetWallWiggleTimer(5.9f);
    Draw(1.0f, 0.2f, 0.0f);
    EXPECT_EQ(figures.GetWallWiggleTimer(), 0.0f);
}

TEST_F(FiguresDrawTest, IceCrossFadesFromLayerToLayer)
{
    FigureCell& cell = Put(2, 2, 4, kFigureIce2);
    std::vector<Quad> quads = Draw(1.0f, 0.25f);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].frame, 77);
    EXPECT_NEAR(quads[1].alpha, 0.75f, 0.01f);
    EXPECT_EQ(quads[2].frame, 78);
    EXPECT_NEAR(quads[2].alpha, 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(cell.mFade, 0.25f);
    for (int i = 0; i < 4; ++i)
        Draw(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(cell.mFade, 1.0f);
    // Faded in: one overlay with the board's alpha.
    quads = Draw(0.5f, 0.25f);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].frame, 78);
    EXPECT_NEAR(quads[1].alpha, 0.5f, 0.01f);
}

TEST_F(FiguresDrawTest, WallLooksComeFromTheirList)
{
    // Picture names up to the first nil; a number or a table names no
    // picture: it is told on standard error and skipped.
    CapturedStderr err;
    figures.Init();
    const std::vector<std::string> expected = {"walls.png", "other.png", "after.png"};
    EXPECT_EQ(figures.GetWallImages(), expected);
    EXPECT_EQ(err.CountLinesWith("walls_list.lua: walls_list: [3] = 7 is not a picture's name"), 1) << err.Text();
    EXPECT_EQ(err.CountLinesWith("walls_list.lua: walls_list: [4] = a table is not a picture's name"), 1) << err.Text();
    EXPECT_EQ(err.Lines().size(), 2u) << err.Text();
}
