// Sprites drawn by OpenGL: a turned sprite, a clipped one and a mirrored one
// land where their quads say, with the texels they say; a picture drawn larger
// than its texels ends on its own edge, and one scrolled past its edge repeats.
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr uint32_t kClear = 0x004D99;
constexpr float kPi = 3.14159265f;

class SpritePixels : public testing::Test {
protected:
    WindowHarness w{true};
    SpriteManager sprites;
};

TEST_F(SpritePixels, ATurnedSpriteStandsUpright)
{
    // 40 x 10, turned a quarter clockwise about its centre at (200, 200):
    // 10 wide and 40 tall.
    SpriteHarness::WritePicture("bar.png", 40, 10, 0xFFFF0000);
    Sprite* bar = sprites.CreateSprite("bar.png");
    w.Frame([&] { bar->DrawEx(200, 200, 1, 1, kPi / 2, 0, 0); });
    EXPECT_EQ(w.Pixel(200, 181), 0xFF0000u);
    EXPECT_EQ(w.Pixel(200, 218), 0xFF0000u);
    EXPECT_EQ(w.Pixel(196, 200), 0xFF0000u);
    EXPECT_EQ(w.Pixel(203, 200), 0xFF0000u);
    EXPECT_EQ(w.Pixel(200, 177), kClear);
    EXPECT_EQ(w.Pixel(200, 222), kClear);
    EXPECT_EQ(w.Pixel(192, 200), kClear);
    EXPECT_EQ(w.Pixel(207, 200), kClear);
}

TEST_F(SpritePixels, AClippedSpriteShowsOnlyThePartInsideTheClip)
{
    // Left half red, right half green; the clip starts at the green half.
    WriteTestFile("halves.png", EncodePng(4, 1, {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00}));
    Sprite* halves = sprites.CreateSprite("halves.png");
    w.Frame([&] { halves->DrawClip(300, 300, Rect(302, 0, 800, 600)); });
    EXPECT_EQ(w.Pixel(300, 300), kClear);
    EXPECT_EQ(w.Pixel(301, 300), kClear);
    EXPECT_EQ(w.Pixel(302, 300), 0x00FF00u);
    EXPECT_EQ(w.Pixel(303, 300), 0x00FF00u);
    EXPECT_EQ(w.Pixel(304, 300), kClear);
}

TEST_F(SpritePixels, AMirroredSpriteReversesItsColumns)
{
    WriteTestFile("ramp.png", EncodePng(3, 1, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
    LuaScript script;
    const std::string text = "ramp = { Image = 'ramp.png', MirrorH = 1 }";
    script.DoBuffer(text.data(), text.size(), "test");
    LuaStackGuard guard(script);
    Sprite* ramp = sprites.CreateSpriteFromTable(script.GetGlobal("ramp"));
    w.Frame([&] { ramp->Draw(50, 60); });
    EXPECT_EQ(w.Pixel(50, 60), 0xFF0000u);
    EXPECT_EQ(w.Pixel(51, 60), 0x00FF00u);
    EXPECT_EQ(w.Pixel(52, 60), 0x0000FFu);
}

TEST_F(SpritePixels, AStretchedPictureEndsOnItsOwnEdgeAndAScrolledOneRepeats)
{
    // 4 x 4: a red top row over clear ones.
    std::vector<uint32_t> texels(16, 0x00000000u);
    for (int x = 0; x < 4; ++x)
        texels[x] = 0xFFFF0000u;
    WriteTestFile("lid.png", EncodePng(4, 4, texels));
    Sprite* lid = sprites.CreateSprite("lid.png");
    // Ten times its size: the bottom edge shows the clear rows, not the red
    // top row it would pick up if the picture wrapped there.
    w.Frame([&] { lid->DrawScale(100, 100, 40, 40); });
    EXPECT_EQ(w.Pixel(120, 101), 0xFF0000u);
    EXPECT_EQ(w.Pixel(120, 120), kClear);
    EXPECT_EQ(w.Pixel(120, 139), kClear) << "the top row shows at the bottom edge";
    // Rows 2 to 6 of a picture four rows high: rows 4 and 5 are rows 0 and 1 again.
    lid->SetSrcCoords(0, 2, 4, 6);
    w.Frame([&] { lid->DrawScale(300, 100, 40, 40); });
    EXPECT_EQ(w.Pixel(320, 105), kClear);
    const uint32_t repeated = w.Pixel(320, 125);
    EXPECT_GT(Red(repeated), 200) << "the scrolled picture does not repeat";
    EXPECT_LT(Green(repeated), 60);
    EXPECT_EQ(w.Pixel(320, 135), kClear);
}

} // namespace
