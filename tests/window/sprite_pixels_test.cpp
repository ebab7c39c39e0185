// Sprites drawn by OpenGL: a turned sprite, a clipped one and a mirrored one
// land where their quads say, with the texels they say.
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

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

} // namespace
