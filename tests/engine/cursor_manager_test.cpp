#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Render/AnimSprite.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <memory>

using platform::Vertex;

namespace {

// The cursor over a render system on the recording device: a strip of four
// 16 x 16 frames, eight frames a second; the pointer set in client pixels.
struct CursorBed {
    SpriteHarness h;
    TimerManager timer;
    std::unique_ptr<InputManager> input;
    CursorManager cursor;

    explicit CursorBed(bool windowed = true, int desktopWidth = 1024, int desktopHeight = 768)
        : h(windowed, desktopWidth, desktopHeight)
    {
        SpriteHarness::WritePicture("pointer.png", 64, 16);
        WriteTestFile("cursor.lua", "cursor = { Image = 'pointer.png', SrcRect = {0, 0, 64, 16},\n"
                                    "  Animation = { Loop = 1, Speed = 8, FramesCols = 4 } }");
        input = std::make_unique<InputManager>(h.platform.window, 800, 600);
        timer.Start();
    }

    // One frame after dt seconds with the pointer at (x, y): what the cursor drew.
    std::vector<Vertex> Frame(int x, int y, float dt = 0.0f)
    {
        h.platform.window.SetCursor(x, y);
        h.platform.clock.Advance(static_cast<int64_t>(dt * 1000.0f));
        timer.Update();
        input->Update();
        return h.Drawn([&] { cursor.Render(); });
    }
};

TEST(CursorManager, DrawsOnlyItsOwnLoadedCursorOverTheClientArea)
{
    const struct {
        bool useSystem;
        bool inClient;
        bool loaded;
        bool draws;
    } cases[] = {
        {false, true, true, true},   {true, true, true, false},   {false, false, true, false},
        {false, true, false, false}, {true, false, false, false},
    };
    for (const auto& c : cases) {
        CursorBed bed;
        if (c.loaded) {
            ASSERT_NE(bed.cursor.LoadCursorSprite(1, "cursor.lua", "cursor"), nullptr);
        }
        bed.cursor.SetUseSystemCursor(c.useSystem);
        bed.cursor.SetInClient(c.inClient);
        EXPECT_EQ(bed.Frame(100, 200).size(), c.draws ? 4u : 0u) << c.useSystem << c.inClient << c.loaded;
    }
}

TEST(CursorManager, OnlyKindOneIsACursor)
{
    CursorBed bed;
    EXPECT_EQ(bed.cursor.LoadCursorSprite(2, "cursor.lua", "cursor"), nullptr);
    bed.cursor.SetUseSystemCursor(false);
    bed.cursor.SetInClient(true);
    EXPECT_TRUE(bed.Frame(100, 200).empty());
}

TEST(CursorManager, TheHotSpotIsAtThePointerAndTheFramesRunWhileShown)
{
    CursorBed bed;
    AnimSprite* sprite = bed.cursor.LoadCursorSprite(1, "cursor.lua", "cursor");
    bed.cursor.SetUseSystemCursor(false);
    bed.cursor.SetInClient(true);
    std::vector<Vertex> v = bed.Frame(100, 200);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[3].x, 100); // top-left corner
    EXPECT_FLOAT_EQ(v[3].y, 200);
    EXPECT_FLOAT_EQ(v[1].x, 116);
    EXPECT_FLOAT_EQ(v[3].u, 0.0f);

    // A quarter of a second is two frames on.
    v = bed.Frame(300, 10, 0.25f);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[3].x, 300);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);

    // Hidden, the animation stands still.
    bed.cursor.SetUseSystemCursor(true);
    EXPECT_TRUE(bed.Frame(300, 10, 0.25f).empty());
    EXPECT_FLOAT_EQ(sprite->GetSrcRect().x1, 32.0f);
}

// On a wide desktop in full screen the pointer reaches into the side bars.
TEST(CursorManager, FollowsThePointerIntoTheSideBars)
{
    CursorBed bed(false, 1280, 720);
    bed.cursor.LoadCursorSprite(1, "cursor.lua", "cursor");
    bed.cursor.SetUseSystemCursor(false);
    bed.cursor.SetInClient(true);
    std::vector<Vertex> v = bed.Frame(0, 0);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[3].x, -133);
    EXPECT_FLOAT_EQ(v[3].y, 0);
}

} // namespace
