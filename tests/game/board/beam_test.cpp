// The colour bomb's beam: its trail of fading points and the ribbon over it.
#include "engine/Render/BlendMode.h"
#include "engine/Render/MeshSprite.h"
#include "game/board/Beam.h"
#include "support/SpriteHarness.h"

#include <gtest/gtest.h>

TEST(BeamTrail, LeavesAPointOnlyWhenTheHeadMovesAndTheIntervalHasPassed)
{
    BeamTrail trail;
    trail.Init(20, 2.0f); // a point at most every 1/40 s
    trail.Update(0.03f, 10, 10);
    EXPECT_EQ(trail.GetPoints().size(), 1u);
    trail.Update(0.01f, 20, 10); // too soon
    EXPECT_EQ(trail.GetPoints().size(), 1u);
    trail.Update(0.03f, 20, 10); // the head has not moved since
    EXPECT_EQ(trail.GetPoints().size(), 1u);
    trail.Update(0.03f, 30, 10);
    ASSERT_EQ(trail.GetPoints().size(), 2u);
    EXPECT_EQ(trail.GetPoints().back().mPosition, Vector2(30, 10));
}

TEST(BeamTrail, HoldsAtMostItsPointsAndEachFadesInOneOverRateSeconds)
{
    BeamTrail trail;
    trail.Init(5, 2.0f);
    for (int i = 0; i < 5; ++i)
        trail.Update(0.11f, 10 + i * 10, 0);
    EXPECT_EQ(trail.GetPoints().size(), 5u);
    trail.Update(0.11f, 60, 0); // full: no sixth point
    EXPECT_EQ(trail.GetPoints().back().mPosition, Vector2(50, 0));

    // A point lives half a second at rate 2.
    BeamTrail single;
    single.Init(5, 2.0f);
    single.Update(0.2f, 10, 10);
    float age = 0.2f;
    while (!single.GetPoints().empty() && age < 5.0f) {
        single.Update(0.01f, 10, 10); // the head stands still: no new point
        age += 0.01f;
    }
    EXPECT_NEAR(age, 0.5f, 0.02f);
}

TEST(Beam, TheNewestPointAlwaysShowsTheSameEndOfThePicture)
{
    SpriteHarness h;
    SpriteHarness::WritePicture("line01.png", 128, 32);
    Beam beam;
    beam.Init("line01.png", 5, 2.0f, 0, 20);
    const MeshSprite* mesh = beam.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetBlendMode(), BlendMode::Add);
    for (int n = 1; n <= 3; ++n) {
        beam.Update(0.2f, 100 + 10 * n, 50);
        ASSERT_EQ(beam.GetTrail().GetPoints().size(), static_cast<size_t>(n));
        const auto& top = mesh->GetPoint(n - 1, 0);
        const auto& bottom = mesh->GetPoint(n - 1, 1);
        EXPECT_FLOAT_EQ(top.u, 1.0f) << n;
        EXPECT_FLOAT_EQ(top.v, 0.0f);
        EXPECT_FLOAT_EQ(bottom.v, 1.0f);
        EXPECT_FLOAT_EQ(top.x, 100.0f + 10.0f * n);
        EXPECT_FLOAT_EQ(bottom.y, top.y + 20.0f);
        // The oldest point lies one cell of the picture further back per point.
        EXPECT_FLOAT_EQ(mesh->GetPoint(0, 0).u, 1.0f - 0.25f * static_cast<float>(n - 1));
    }
    beam.Release();
    EXPECT_FALSE(beam.HasPoints());
    EXPECT_EQ(h.sprites.GetCount(), 0u); // the mesh went back
}
