// Pictures decoded on the decoder's threads while the main thread loads,
// draws, looks at and lets go of them, built with ThreadSanitizer: any
// unguarded access between the threads fails the run.
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "engine/Util/BackgroundThreads.h"
#include "support/RenderHarness.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PictureThreads, PicturesDecodedAheadAreUsedAndLetGoWhileTheThreadsWork)
{
    RenderHarness h;
    TextureManager& textures = *h.render->GetTextureManager();
    const std::string jpeg = EncodeJpeg(96, 64, std::vector<uint32_t>(96 * 64, 0x406080));
    const std::string alpha = EncodeJpeg(96, 64, std::vector<uint32_t>(96 * 64, 0x7F7F7F), true);
    constexpr int kPictures = 24;
    for (int i = 0; i < kPictures; ++i) {
        WriteTestFile("p" + std::to_string(i) + ".jpg", jpeg);
        if (i % 2 == 0)
            WriteTestFile("p" + std::to_string(i) + "_a.jpg", alpha);
    }
    for (int round = 0; round < 4; ++round) {
        std::vector<Texture*> loaded;
        {
            TextureManager::DecodeAhead pictures;
            for (int i = 0; i < kPictures; ++i)
                loaded.push_back(textures.LoadTexture("p" + std::to_string(i) + ".jpg"));
        }
        // While the threads decode: some are let go, some looked at, the
        // rest go up frame by frame.
        for (int i = 0; i < kPictures; ++i) {
            if (i % 3 == 0)
                textures.UnloadTexture(loaded[i]);
            else if (i % 3 == 1) {
                EXPECT_NE(loaded[i]->GetDeviceTexture(), nullptr) << i;
            }
            textures.FinishDecoded(96 * 64);
            BackgroundThreads::Total(); // as the frame pacer reads it, beside the threads
        }
        while (textures.GetPendingCount() > 0)
            textures.FinishDecoded(96 * 64);
        for (int i = 0; i < kPictures; ++i)
            if (i % 3 != 0)
                textures.UnloadTexture(loaded[i]);
        EXPECT_EQ(textures.GetCount(), 0u);
    }
    // Some still pending when the manager goes.
    TextureManager::DecodeAhead pictures;
    for (int i = 0; i < kPictures; ++i)
        textures.LoadTexture("p" + std::to_string(i) + ".jpg");
}

// Pictures held for their use stay out of the frames' uploads: while the
// threads decode them, the main thread asks whether they decoded whole
// (waiting for some, finishing the broken ones), lets some go and draws the
// rest.
TEST(PictureThreads, HeldPicturesAreAskedAboutLetGoAndUsedWhileTheThreadsWork)
{
    RenderHarness h;
    TextureManager& textures = *h.render->GetTextureManager();
    const std::string jpeg = EncodeJpeg(128, 96, std::vector<uint32_t>(128 * 96, 0x406080));
    constexpr int kPictures = 24;
    for (int i = 0; i < kPictures; ++i)
        WriteTestFile("h" + std::to_string(i) + ".jpg", i % 4 == 3 ? jpeg.substr(0, jpeg.size() / 2) : jpeg);
    for (int round = 0; round < 4; ++round) {
        std::vector<Texture*> held;
        {
            TextureManager::DecodeAhead pictures(TextureManager::DecodeAhead::Upload::WhenUsed);
            for (int i = 0; i < kPictures; ++i)
                held.push_back(textures.LoadTexture("h" + std::to_string(i) + ".jpg"));
        }
        EXPECT_EQ(textures.GetPendingCount(), 0u);
        for (int i = 0; i < kPictures; ++i) {
            if (i % 3 == 0)
                textures.UnloadTexture(held[i]);
            else if (i % 3 == 1) {
                EXPECT_EQ(held[i]->HasPicture(), i % 4 != 3) << i;
            }
            textures.FinishDecoded(128 * 96);
        }
        for (int i = 0; i < kPictures; ++i) {
            if (i % 3 == 0)
                continue;
            EXPECT_EQ(held[i]->GetDeviceTexture() != nullptr, i % 4 != 3) << i;
            textures.UnloadTexture(held[i]);
        }
        EXPECT_EQ(textures.GetCount(), 0u);
    }
}

} // namespace
