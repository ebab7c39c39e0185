/*
 * Tests how an animated sprite reads its Lua table and how Update moves it on. The table gives a
 * source rectangle, a frame grid or frame list, and key tracks under DrawEx, DrawScale and
 * DrawClip. Each test builds its sprites through Make, which wraps a body into a table over the
 * 100 by 60 picture that the fixture writes. It then checks frames, frame position, track time,
 * interpolated key values and the vertices that the harness records.
 */
#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <vector>

using platform::Vertex;

namespace {

constexpr float kPi = 3.14159265f;

class AnimSpriteTest : public testing::Test {
protected:
    // Every expected frame rectangle below is cut from this 100 by 60 picture.
    AnimSpriteTest() { SpriteHarness::WritePicture("strip.png", 100, 60); }

    SpriteHarness h;

    // The body is pasted inside the table literal, so an empty body gives a sprite that has only
    // its image.
    AnimSprite* Make(const std::string& body)
    {
        LuaObject table = h.Table("anim = { Image = 'strip.png', " + body + " }", "anim");
        return h.sprites.CreateAnimSpriteFromTable(table);
    }

    // The key-track time after each of count updates of dt.
    static std::vector<float> Times(AnimSprite* sprite, float dt, int count)
    {
        std::vector<float> times;
        for (int i = 0; i < count; ++i) {
            sprite->Update(dt);
            times.push_back(sprite->GetTime());
        }
        return times;
    }
};

TEST_F(AnimSpriteTest, AnEmptyAnimationIsOneFrameOfTheWholeSource)
{
    // An Animation table that is present but empty gives one frame, equal to SrcRect; with no
    // Animation table at all there are no frames.
    AnimSprite* sprite = Make("SrcRect = {10, 0, 90, 60}, Animation = {}");
    ASSERT_EQ(sprite->GetFrameCount(), 1u);
    EXPECT_EQ(sprite->GetFrame(0), Rect(10, 0, 90, 60));
    AnimSprite* still = Make("");
    EXPECT_EQ(still->GetFrameCount(), 0u);
}

TEST_F(AnimSpriteTest, TheGridCutsTheSourceRowByRowInWholeCells)
{
    AnimSprite* sprite = Make("Animation = { FramesCols = 3, FramesRows = 2 }");
    ASSERT_EQ(sprite->GetFrameCount(), 6u);
    // Cells are 100 / 3 = 33 pixels wide and 60 / 2 = 30 pixels high in whole pixels, so the
    // columns start at 0, 33 and 66, and frame 3 begins the second row.
    EXPECT_EQ(sprite->GetFrame(0), Rect(0, 0, 33, 30));
    EXPECT_EQ(sprite->GetFrame(2), Rect(66, 0, 99, 30)); // the last pixel column is never shown
    EXPECT_EQ(sprite->GetFrame(3), Rect(0, 30, 33, 60));
    // An index past the last frame gives an empty rectangle.
    EXPECT_EQ(sprite->GetFrame(6), Rect());

    // NumFrames can only lower the count that the grid gives.
    EXPECT_EQ(Make("Animation = { FramesCols = 3, FramesRows = 2, NumFrames = 10 }")->GetFrameCount(), 6u);
    AnimSprite* fewer = Make("Animation = { FramesCols = 3, FramesRows = 2, NumFrames = 4 }");
    ASSERT_EQ(fewer->GetFrameCount(), 4u);
    EXPECT_EQ(fewer->GetFrame(3), Rect(0, 30, 33, 60));
}

TEST_F(AnimSpriteTest, HugeGridsAreCountedWithoutOverflow)
{
    // 65535 x 65535 cells are more than an int holds: the frame list takes
    // as many as it can count, the first row's.
    const char* grids[] = {"FramesCols = 65535, FramesRows = 65535", "FramesCols = 1e39, FramesRows = 1e39",
                           "FramesCols = 65535, FramesRows = 65535, NumFrames = 1e39"};
    for (const char* grid : grids) {
        SCOPED_TRACE(grid);
        AnimSprite* sprite = Make(std::string("Animation = { ") + grid + " }");
        // All three grids, including those whose numbers are too large, end up with the same 65535
        // frames.
        ASSERT_EQ(sprite->GetFrameCount(), 65535u);
        // 100 / 65535 and 60 / 65535 both come to 0 in whole pixels.
        EXPECT_EQ(sprite->GetFrame(65534), Rect(0, 0, 0, 0)); // cells of no whole pixel
    }
}

TEST_F(AnimSpriteTest, AFramesListReplacesTheGridAndSkipsIncompleteEntries)
{
    // The frame list replaces the grid's two columns; {1, 2} and 'x' lack four numbers and are
    // skipped, which leaves two frames.
    AnimSprite* sprite =
        Make("Animation = { FramesCols = 2, FramesList = { {0, 0, 10, 10}, {1, 2}, 'x', {20, 0, 30, 10} } }");
    ASSERT_EQ(sprite->GetFrameCount(), 2u);
    EXPECT_EQ(sprite->GetFrame(1), Rect(20, 0, 30, 10));

    // With no frame to show, Update at speed 10 leaves the source at the whole 100 by 60 picture.
    AnimSprite* none = Make("Animation = { Speed = 10, FramesList = { {1, 2, 3}, {} } }");
    EXPECT_EQ(none->GetFrameCount(), 0u);
    none->Update(1.0f);
    EXPECT_EQ(none->GetSrcRect(), Rect(0, 0, 100, 60));
}

TEST_F(AnimSpriteTest, LoopingDropsWhatIsBeyondTheLastFrameAndOneShotStops)
{
    // At one frame a second with four frames, 4 seconds reaches position 4, which wraps to 0; 2.5
    // seconds more gives position 2.5, which is frame 2.
    AnimSprite* loop = Make("Animation = { Loop = 1, Speed = 1, FramesCols = 4 }");
    loop->Update(4.0f);
    EXPECT_EQ(loop->GetFramePos(), 0.0f);
    EXPECT_EQ(loop->GetFrameIndex(), 0);
    EXPECT_EQ(loop->GetSrcRect(), loop->GetFrame(0));
    loop->Update(2.5f);
    EXPECT_EQ(loop->GetFrameIndex(), 2);

    // A one-shot animation stops at position 3, the last frame's index, and stays there however
    // much more time passes.
    AnimSprite* once = Make("Animation = { Speed = 1, FramesCols = 4 }");
    once->Update(3.5f);
    EXPECT_EQ(once->GetFramePos(), 3.0f);
    once->Update(10.0f);
    EXPECT_EQ(once->GetFrameIndex(), 3);
    EXPECT_EQ(once->GetSrcRect(), once->GetFrame(3));
}

TEST_F(AnimSpriteTest, ANegativeSpeedStaysWithinTheFrames)
{
    // Traced from position 0, each step being -0.75 and any negative result wrapping by adding 4:
    // 3.25, 2.5, 1.75, 1.0, 0.25, then -0.5 becomes 3.5, giving frames 3, 2, 1, 1, 0, 3.
    AnimSprite* loop = Make("Animation = { Loop = 1, Speed = -1, FramesCols = 4 }");
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        loop->Update(0.75f);
        frames.push_back(loop->GetFrameIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 1, 0, 3}));

    // A one-shot animation running backwards stops at position 0.
    AnimSprite* once = Make("Animation = { Speed = -3, FramesCols = 4 }");
    once->Update(1.0f);
    EXPECT_EQ(once->GetFramePos(), 0.0f);
    EXPECT_EQ(once->GetFrameIndex(), 0);
}

TEST_F(AnimSpriteTest, TheFirstTrackWinsAndALosingTableIsNotRead)
{
    // DrawEx is the track taken, with one key and the default Type 0; DrawClip's Type 2 is never
    // read, and DrawScale's size stays zero.
    AnimSprite* sprite = Make("DrawEx = { {1, 2, 1, 1, 0, 0, 0, 0} }, DrawScale = { {0, 0, 5, 5, 0} }, "
                              "DrawClip = { Type = 2, {0, 0, 0, 0, 9, 9, 0} }");
    EXPECT_EQ(sprite->GetKeyCount(), 1u);
    EXPECT_EQ(sprite->GetType(), 0);
    EXPECT_EQ(sprite->GetDrawEx().pos, Vector2(1, 2));
    EXPECT_EQ(sprite->GetDrawScale().size, Vector2(0, 0));
}

TEST_F(AnimSpriteTest, BackAndForthHoldsTheEndsForAnUpdate)
{
    // With keys at times 0 and 2 and Type 0, time goes up to 2, stays there for one update, comes
    // back down to 0, stays there once, and goes up again.
    AnimSprite* sprite = Make("DrawEx = { Type = 0, {0, 0, 1, 1, 0, 0, 0, 0}, {10, 0, 1, 1, 0, 0, 0, 2} }");
    EXPECT_EQ(Times(sprite, 1.0f, 10), (std::vector<float>{1, 2, 2, 1, 0, 0, 1, 2, 2, 1}));
    // DrawScale runs back and forth always; a Type written in it is not read.
    AnimSprite* scale = Make("DrawScale = { Type = 1, {0, 0, 5, 5, 0}, {0, 0, 9, 9, 2} }");
    EXPECT_EQ(scale->GetType(), 0);
    EXPECT_EQ(Times(scale, 1.0f, 6), (std::vector<float>{1, 2, 2, 1, 0, 0}));
}

TEST_F(AnimSpriteTest, FramesWithoutTimeAtTheEndDoNotSpeedUpTheWayBack)
{
    // The five updates of no time at the end leave the speed at -1 rather than any multiple of it,
    // so the way back from 4 goes one unit per second: 3, 2, 1, 0.
    AnimSprite* sprite = Make("DrawEx = { {0, 0, 1, 1, 0, 0, 0, 0}, {10, 0, 1, 1, 0, 0, 0, 4} }");
    sprite->Update(4.0f);
    for (int i = 0; i < 5; ++i)
        sprite->Update(0.0f); // loading frames see no time
    EXPECT_EQ(sprite->GetTimeSpeed(), -1.0f);
    EXPECT_EQ(Times(sprite, 1.0f, 4), (std::vector<float>{3, 2, 1, 0}));
}

TEST_F(AnimSpriteTest, RestartHoldAndFreezeEndRules)
{
    // Type 1 returns to 0 when time passes the last key at 2; the overshoot from 3 is dropped
    // rather than carried over to 1.
    AnimSprite* restart = Make("DrawEx = { Type = 1, {0, 0, 1, 1, 0, 0, 0, 0}, {10, 0, 1, 1, 0, 0, 0, 2} }");
    EXPECT_EQ(Times(restart, 1.5f, 3), (std::vector<float>{1.5f, 0, 1.5f}));

    // Type 2 lets the time keep growing past the last key while the values stay at that key's.
    AnimSprite* frozen = Make("DrawEx = { Type = 2, {0, 0, 1, 1, 0, 0, 0, 0}, {10, 0, 1, 1, 0, 0, 0, 2} }");
    EXPECT_EQ(Times(frozen, 1.5f, 3), (std::vector<float>{1.5f, 3, 4.5f}));
    EXPECT_EQ(frozen->GetDrawEx().pos, Vector2(10, 0));

    // A DrawClip track runs until its time reaches the last key at 2; after that its time stays at
    // 2 and does not grow as DrawEx's does, ResetTime starts it again, and a sprite with no track
    // counts as running.
    AnimSprite* clip = Make("DrawClip = { Type = 2, {0, 0, 0, 0, 10, 10, 0}, {0, 0, 0, 0, 50, 50, 2} }");
    EXPECT_TRUE(clip->IsClipRunning());
    clip->Update(1.0f);
    EXPECT_TRUE(clip->IsClipRunning());
    clip->Update(1.0f);
    EXPECT_FALSE(clip->IsClipRunning());
    clip->Update(1.0f);
    EXPECT_EQ(clip->GetTime(), 2.0f);
    EXPECT_FALSE(clip->IsClipRunning());
    clip->ResetTime();
    EXPECT_TRUE(clip->IsClipRunning());
    EXPECT_TRUE(Make("")->IsClipRunning());
}

TEST_F(AnimSpriteTest, KeysInterpolateLinearly)
{
    // With keys at times 0 and 2, time 1 lies halfway between them: position (50, 25), scale 2,
    // angle half of pi and offset (5, 5).
    AnimSprite* sprite =
        Make("DrawEx = { {0, 0, 1, 1, 0, 0, 0, 0}, {100, 50, 3, 3, " + std::to_string(kPi) + ", 10, 10, 2} }");
    sprite->Update(1.0f);
    const DrawExKey& now = sprite->GetDrawEx();
    EXPECT_EQ(now.pos, Vector2(50, 25));
    EXPECT_EQ(now.scale, Vector2(2, 2));
    EXPECT_NEAR(now.angle, kPi / 2, 1e-5);
    EXPECT_EQ(now.offset, Vector2(5, 5));

    // With keys at times 0 and 4, time 1 is a quarter of the way: position (8, 4) / 4 = (2, 1),
    // and the clip goes from (0, 0, 10, 20) towards (10, 10, 50, 60), giving (2.5, 2.5, 20, 30).
    AnimSprite* clip = Make("DrawClip = { {0, 0, 0, 0, 10, 20, 0}, {8, 4, 10, 10, 50, 60, 4} }");
    clip->Update(1.0f);
    EXPECT_EQ(clip->GetDrawClip().pos, Vector2(2, 1));
    EXPECT_EQ(clip->GetDrawClip().clip, Rect(2.5f, 2.5f, 20, 30));

    // One key never moves; two at one time interpolate over a span of 1.
    AnimSprite* one = Make("DrawScale = { {7, 8, 9, 10, 1} }");
    one->Update(5.0f);
    EXPECT_EQ(one->GetDrawScale().pos, Vector2(7, 8));
    AnimSprite* same = Make("DrawScale = { {0, 0, 10, 10, 1}, {10, 0, 10, 10, 1} }");
    same->Update(0.5f); // before the first key: the segment extended backwards
    EXPECT_EQ(same->GetDrawScale().pos, Vector2(-5, 0));
}

TEST_F(AnimSpriteTest, ATableWithoutAValidKeyHasNoTrack)
{
    // Neither table has a key with enough numbers, so there is no track; the time does not move
    // and nothing is drawn, but DrawEx's Type 1 is still read.
    AnimSprite* sprite = Make("DrawEx = { Type = 1, {1, 2}, 'x' }, DrawClip = { {1, 2, 3} }");
    EXPECT_EQ(sprite->GetKeyCount(), 0u);
    EXPECT_EQ(sprite->GetType(), 1); // the table was there, with its Type
    EXPECT_EQ(sprite->GetDrawEx().scale, Vector2(0, 0));
    sprite->Update(1.0f);
    EXPECT_EQ(sprite->GetTime(), 0.0f);
    EXPECT_TRUE(h.Drawn([&] { sprite->DrawAnimated(); }).empty());
}

TEST_F(AnimSpriteTest, DrawAnimatedDrawsTheTrackInForce)
{
    // Position and size are cut to whole pixels, so the corners come out at (10, 20) and (10 + 30,
    // 20 + 40) = (40, 60), held by v[3] and v[1].
    AnimSprite* scale = Make("DrawScale = { {10.7, 20.2, 30.9, 40, 0} }");
    auto v = h.Drawn([&] { scale->DrawAnimated(); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3].x, 10.0f);
    EXPECT_EQ(v[3].y, 20.0f);
    EXPECT_EQ(v[1].x, 40.0f);
    EXPECT_EQ(v[1].y, 60.0f);

    // The 100-pixel-wide sprite starts at x = -50, and a clip whose left edge is at 0 cuts off its
    // left half, so the edge is drawn at x = 0 with u = 0.5; the source rectangle is left as it
    // was.
    AnimSprite* clip = Make("DrawClip = { {-50, 0, 0, 0, 800, 600, 0} }");
    v = h.Drawn([&] { clip->DrawAnimated(); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3].x, 0.0f);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);
    EXPECT_EQ(clip->GetSrcRect(), Rect(0, 0, 100, 60));
}

TEST_F(AnimSpriteTest, TheUVScrollMovesTheCoordinatesUnlessFramesResetThem)
{
    // After 3 seconds, vertex 0 has moved by 1.5 in u and by -0.75 in v from its starting point of
    // u 0, v 1.
    AnimSprite* water = Make("MoveUV = {0.5, -0.25}");
    for (int i = 0; i < 3; ++i)
        water->Update(1.0f);
    const Vertex& v = water->GetRenderData().mVertexData[0];
    EXPECT_FLOAT_EQ(v.u, 1.5f); // past 1: the texture repeats
    EXPECT_FLOAT_EQ(v.v, 1.0f - 0.75f);

    // With frames present, even at speed 0, each update sets the coordinates from the current
    // frame, so the scroll is lost.
    AnimSprite* framed = Make("MoveUV = {0.5, 0}, Animation = { Speed = 0, FramesCols = 2 }");
    framed->Update(1.0f);
    EXPECT_FLOAT_EQ(framed->GetRenderData().mVertexData[0].u, 0.0f);
}

TEST_F(AnimSpriteTest, FrameDrawsClampToTheLastFrame)
{
    AnimSprite* sprite = Make("Animation = { FramesCols = 2 }");
    // Asking for frame 5 of two draws frame 1, whose coordinates start at u = 0.5.
    auto v = h.Drawn([&] { sprite->DrawFrame(5, 6, 9); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);
    EXPECT_EQ(sprite->GetSrcRect(), sprite->GetFrame(1));
    // A clip 25 pixels wide cuts the drawing off at x = 25.
    v = h.Drawn([&] { sprite->DrawFrameClip(0, 0, 0, Rect(0, 0, 25, 100)); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].x, 25.0f);
    // A sprite with no frames draws nothing.
    EXPECT_TRUE(h.Drawn([&] { Make("")->DrawFrame(0, 0, 0); }).empty());
}

TEST_F(AnimSpriteTest, CopyFromTakesTheLookButNotTheTextureOrTracks)
{
    SpriteHarness::WritePicture("other.png", 50, 50);
    AnimSprite* source = Make("Pos = {3, 4}, BlendMode = 'add', Colour = {1, 0, 0, 1}, MirrorH = 1, "
                              "Animation = { Loop = 1, Speed = 5, FramesCols = 2 }, "
                              "DrawEx = { {0, 0, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 1} }");
    // At 5 frames a second, 0.3 seconds brings the source to frame position 1.5, which the copy
    // must match.
    source->Update(0.3f);
    AnimSprite* copy = h.sprites.CreateAnimSprite("other.png");
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->GetBlendMode(), BlendMode::Add);
    EXPECT_EQ(copy->GetPosition(), Vector2(3, 4));
    EXPECT_EQ(copy->GetSrcRect(), source->GetSrcRect());
    EXPECT_EQ(copy->GetColour(), Colour(1, 0, 0, 1));
    // The colour is not written into the vertices yet.
    EXPECT_EQ(platform::ArgbFromVertexColour(copy->GetRenderData().mVertexData[0].colour), 0xFFFFFFFFu);
    EXPECT_TRUE(copy->IsMirroredH());
    EXPECT_EQ(copy->GetFrameCount(), 2u);
    EXPECT_EQ(copy->GetFramePos(), source->GetFramePos());
    EXPECT_EQ(copy->GetImageName(), "other.png");
    EXPECT_EQ(copy->GetKeyCount(), 0u);
    EXPECT_EQ(copy->GetTime(), 0.0f);
}

TEST_F(AnimSpriteTest, AnAnimatedSpriteFromAFile)
{
    // The 100 by 30 source in four columns gives frames 25 pixels wide; 8 frames a second over
    // 0.25 seconds reaches frame 2.
    WriteTestFile("cursor.lua", "cursor = { Image = 'strip.png', SrcRect = {0, 0, 100, 30}, "
                                "Animation = { Loop = 1, Speed = 8, FramesCols = 4 } }\n");
    AnimSprite* sprite = h.sprites.CreateAnimSpriteFromFile("cursor.lua", "cursor");
    ASSERT_EQ(sprite->GetFrameCount(), 4u);
    EXPECT_EQ(sprite->GetFrame(1), Rect(25, 0, 50, 30));
    sprite->Update(0.25f);
    EXPECT_EQ(sprite->GetFrameIndex(), 2);
}

} // namespace
