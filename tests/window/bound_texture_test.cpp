// A picture unloaded while the device has it bound: the next frames neither
// touch the freed texture nor draw with it.
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "support/SpriteHarness.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>
#include <vector>

TEST(BoundTexture, UnloadingTheBoundPictureLeavesMemoryAndTheNextFrameWhole)
{
    WindowHarness w{true};
    SpriteManager sprites;
    SpriteHarness::WritePicture("red.png", 8, 8, 0xFFFF0000);
    SpriteHarness::WritePicture("green.png", 8, 8, 0xFF00FF00);
    Sprite* red = sprites.CreateSprite("red.png");
    w.Frame([&] { red->Draw(100, 100); });
    sprites.Remove(red); // the last user: the texture goes while it is bound

    // Freed memory is handed out again: blocks of every small size, filled
    // with a pattern, are likely to take the place the texture had.
    std::vector<std::vector<unsigned char>> blocks;
    blocks.reserve(16 * 64);
    for (size_t size = 16; size <= 512; size += 8)
        for (int k = 0; k < 16; ++k)
            blocks.emplace_back(size, 0xAB);

    Sprite* green = sprites.CreateSprite("green.png");
    w.Frame([&] { green->Draw(100, 100); });
    EXPECT_EQ(w.Pixel(104, 104), 0x00FF00u);
    for (const auto& block : blocks) {
        for (unsigned char c : block)
            ASSERT_EQ(c, 0xAB) << "a block of " << block.size() << " bytes was written to";
    }
}
