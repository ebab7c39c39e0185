// Mesh sprites: grids of points drawn cell by cell on the recording device.
#include "engine/Render/MeshSprite.h"
#include "engine/Render/SpriteManager.h"
#include "support/Reports.h"
#include "support/SpriteHarness.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Vertex;

namespace {

class MeshSpriteTest : public testing::Test {
protected:
    MeshSpriteTest()
    {
        SpriteHarness::WritePicture("wide.png", 100, 50);
        SpriteHarness::WritePicture("band.png", 128, 64);
    }

    MeshSprite* FromTable(const std::string& text)
    {
        return h.sprites.CreateMeshSpriteFromTable(h.Table(text, "mesh"));
    }

    SpriteHarness h;
};

struct Corner {
    float x, y, u, v;
};

// One drawn cell: its corners top-left, top-right, bottom-right, bottom-left.
void ExpectCell(const Vertex* v, const Corner (&corners)[4])
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, corners[i].x);
        EXPECT_FLOAT_EQ(v[i].y, corners[i].y);
        EXPECT_FLOAT_EQ(v[i].u, corners[i].u);
        EXPECT_FLOAT_EQ(v[i].v, corners[i].v);
        EXPECT_FLOAT_EQ(v[i].z, 0.5f);
    }
}

} // namespace

TEST_F(MeshSpriteTest, TooFewPointsMakeOneCellOverTheWholePicture)
{
    MeshSprite* mesh = h.sprites.CreateMeshSprite("wide.png", 7, 9, 1, 0);
    EXPECT_EQ(mesh->GetPointsAcross(), 2);
    EXPECT_EQ(mesh->GetPointsDown(), 2);
    auto v = h.Drawn([&] { mesh->Draw(Vector2(10.9f, 20.2f)); });
    ASSERT_EQ(v.size(), 4u);
    ExpectCell(v.data(), {{10, 20, 0, 0}, {110, 20, 1, 0}, {110, 70, 1, 1}, {10, 70, 0, 1}});
    EXPECT_EQ(platform::ArgbFromVertexColour(v[0].colour), 0xFFFFFFFFu);
    EXPECT_EQ(mesh->GetPosition(), Vector2(0, 0)); // drawing does not move the sprite
}

TEST_F(MeshSpriteTest, CellsDivideThePictureInWholePixels)
{
    const struct {
        int across;
        float cell;
        float lastX;
    } cases[] = {{3, 50, 100}, {7, 16, 96}};
    for (const auto& c : cases) {
        MeshSprite* mesh = h.sprites.CreateMeshSprite("wide.png", 0, 0, c.across, 2);
        EXPECT_EQ(mesh->GetCellWidth(), c.cell);
        EXPECT_EQ(mesh->GetCellHeight(), 50.0f);
        EXPECT_EQ(mesh->GetPoint(c.across - 1, 1).x, c.lastX);
    }
}

TEST_F(MeshSpriteTest, TableCellsDivideTheSizeByThePoints)
{
    MeshSprite* mesh = FromTable(R"(mesh = { Image = "band.png", SrcRect = {0, 0, 128, 64},
                                             NumsCell = {4, 2}, MeshSize = {300, 100} })");
    EXPECT_EQ(mesh->GetCellWidth(), 75.0f);
    EXPECT_EQ(mesh->GetCellHeight(), 50.0f);
    EXPECT_EQ(mesh->GetPoint(3, 1).x, 225.0f);
    EXPECT_EQ(mesh->GetPoint(3, 1).y, 50.0f);
}

TEST_F(MeshSpriteTest, CellsGoOutRowByRowShowingTheSourceSpreadOverTheGrid)
{
    MeshSprite* mesh = FromTable(R"(mesh = { Image = "band.png", SrcRect = {0, 32, 64, 64}, BlendMode = "add",
                                             NumsCell = {3, 3}, MeshSize = {90, 60} })");
    // Cells of 30 x 20; the source (0, 32)-(64, 64) of 128 x 64 in halves.
    auto v = h.Drawn([&] { mesh->DrawCells(100, 200, 10, 10); });
    ASSERT_EQ(v.size(), 16u); // 2 x 2 cells: more columns and rows than exist are not drawn
    ExpectCell(&v[0], {{100, 200, 0, 0.5f}, {130, 200, 0.25f, 0.5f}, {130, 220, 0.25f, 0.75f}, {100, 220, 0, 0.75f}});
    ExpectCell(&v[4],
               {{130, 200, 0.25f, 0.5f}, {160, 200, 0.5f, 0.5f}, {160, 220, 0.5f, 0.75f}, {130, 220, 0.25f, 0.75f}});
    ExpectCell(&v[8], {{100, 220, 0, 0.75f}, {130, 220, 0.25f, 0.75f}, {130, 240, 0.25f, 1}, {100, 240, 0, 1}});
    ExpectCell(&v[12], {{130, 220, 0.25f, 0.75f}, {160, 220, 0.5f, 0.75f}, {160, 240, 0.5f, 1}, {130, 240, 0.25f, 1}});
    // The cells of one mesh merge into one draw call.
    ASSERT_EQ(h.Device().mDraws.size(), 1u);
    EXPECT_EQ(h.Device().mDraws[0].destBlend, platform::BlendFactor::One);

    // Part of the grid: the first column of the first row.
    v = h.Drawn([&] { mesh->DrawCells(0, 0, 1, 1); });
    EXPECT_EQ(v.size(), 4u);
    EXPECT_TRUE(h.Drawn([&] { mesh->DrawCells(0, 0, -1, 2); }).empty());
}

TEST_F(MeshSpriteTest, MovingPointsBendsThePicture)
{
    MeshSprite* mesh = h.sprites.CreateMeshSprite("wide.png", 0, 0, 2, 2);
    mesh->SetPointPosition(1, 1, 120, 80);
    mesh->SetPoint(0, 1, -5, 60, 0.25f, 0.75f);
    // Outside the grid: ignored.
    mesh->SetPointPosition(2, 0, 999, 999);
    mesh->SetPointPosition(0, 2, 999, 999);
    mesh->SetPointPosition(-1, 0, 999, 999);
    mesh->SetPoint(0, 65538, 999, 999, 9, 9);
    auto v = h.Drawn([&] { mesh->Draw(Vector2(0, 0)); });
    ASSERT_EQ(v.size(), 4u);
    ExpectCell(v.data(), {{0, 0, 0, 0}, {100, 0, 1, 0}, {120, 80, 1, 1}, {-5, 60, 0.25f, 0.75f}});
}

TEST_F(MeshSpriteTest, ColourGoesToEveryPointButNotToTheSprite)
{
    MeshSprite* mesh = FromTable(R"(mesh = { Image = "band.png", NumsCell = {3, 2}, MeshSize = {30, 20},
                                             Colour = {1, 0, 0, 0.5} })");
    EXPECT_EQ(mesh->GetColour(), Colour(1, 1, 1, 1));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(platform::ArgbFromVertexColour(mesh->GetPoint(c, 1).colour), 0x80FF0000u);
    BaseSprite* base = mesh;
    base->SetColourRGBA(0, 0, 1, 1);
    EXPECT_EQ(platform::ArgbFromVertexColour(mesh->GetPoint(2, 0).colour), 0xFF0000FFu);
}

TEST_F(MeshSpriteTest, TablesWithoutSizeOrPointsGetOneCellOfThePicture)
{
    MeshSprite* mesh = FromTable(R"(mesh = { Image = "wide.png" })");
    EXPECT_EQ(mesh->GetPointsAcross(), 2);
    EXPECT_EQ(mesh->GetPointsDown(), 2);
    auto v = h.Drawn([&] { mesh->Draw(Vector2(0, 0)); });
    ASSERT_EQ(v.size(), 4u);
    ExpectCell(v.data(), {{0, 0, 0, 0}, {100, 0, 1, 0}, {100, 50, 1, 1}, {0, 50, 0, 1}});

    // Without "MeshSize" the picture is divided by the points.
    mesh = FromTable(R"(mesh = { Image = "wide.png", NumsCell = {5, 'x'} })");
    EXPECT_EQ(mesh->GetPointsAcross(), 2); // "NumsCell" without two numbers
    mesh = FromTable(R"(mesh = { Image = "wide.png", NumsCell = {5, 3} })");
    EXPECT_EQ(mesh->GetCellWidth(), 25.0f);
    EXPECT_EQ(mesh->GetCellHeight(), 25.0f);
    EXPECT_FLOAT_EQ(mesh->GetPoint(4, 2).u, 1.0f);
}

TEST_F(MeshSpriteTest, HugeGridsAreRefusedBeforeTheyAreSized)
{
    const char* tables[] = {
        "mesh = { Image = 'wide.png', NumsCell = {1000, 1000}, MeshSize = {100, 100} }",
        "mesh = { Image = 'wide.png', NumsCell = {-1, 2}, MeshSize = {100, 100} }", // 65535 as 16 bits
        "mesh = { Image = 'wide.png', NumsCell = {1e300, 1e300}, MeshSize = {100, 100} }",
    };
    for (const char* text : tables) {
        SCOPED_TRACE(text);
        MeshSprite* mesh = FromTable(text);
        EXPECT_EQ(mesh->GetPointsAcross(), 2);
        EXPECT_EQ(mesh->GetPointsDown(), 2);
    }
    EXPECT_EQ(h.CountLog("Mesh of 1000 x 1000 points is too large: 2 x 2 used"), 1);
    // The largest allowed grid is made.
    MeshSprite* mesh = h.sprites.CreateMeshSprite("wide.png", 0, 0, 256, 256);
    EXPECT_EQ(mesh->GetPointsAcross(), 256);
    EXPECT_EQ(mesh->GetPoint(255, 255).x, 0.0f); // 100 / 255 is no whole pixel
}

TEST_F(MeshSpriteTest, AMissingPictureGivesCellsOfNoSizeAndNoBrokenCoordinates)
{
    MeshSprite* mesh = h.sprites.CreateMeshSprite("absent.png", 0, 0, 3, 3);
    EXPECT_EQ(mesh->GetCellWidth(), 0.0f);
    mesh->SetSrcRect(Rect(0, 0, 10, 10));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(std::isfinite(mesh->GetPoint(c, r).u) && std::isfinite(mesh->GetPoint(c, r).v));
    // Handing it back deletes it.
    size_t count = h.sprites.GetCount();
    h.sprites.Remove(mesh);
    EXPECT_EQ(h.sprites.GetCount(), count - 1);
}
