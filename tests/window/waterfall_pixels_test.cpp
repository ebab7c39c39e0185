// World 2's scene drawn whole by OpenGL from its shipped media, as the eye
// button shows it: by the middle of the world the water falls where the dam
// stood, and the finale's crystal lights the gorge. With ORV_SCENE_SHOTS set
// to a folder, both frames are written there as "waterfall_middle.png" and
// "waterfall_finale.png".
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/scenes/WaterfallScene.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Brightness of a pixel, 0..765.
int Light(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); }

// The mean brightness of the screen's rectangle.
double MeanLight(const std::vector<uint32_t>& pixels, int x1, int y1, int x2, int y2)
{
    double sum = 0.0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            sum += Light(pixels[static_cast<size_t>(y) * 800 + x]);
    return sum / ((x2 - x1) * (y2 - y1));
}

} // namespace

TEST(WaterfallPixels, TheWaterFallsByTheMiddleOfTheWorldAndTheCrystalLightsTheFinale)
{
    WindowHarness w{true};
    w.files.AddDirectory(ORV_BINARY_DIR "/media");
    SpriteManager sprites;
    ParticleManager particles;
    WaterfallScene scene;
    scene.Load();
    const auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            scene.Update(0.05f);
    };
    const auto shot = [&](const char* name) {
        w.Frame([&] { scene.Draw(); });
        std::vector<uint32_t> pixels = w.Screen();
        if (const char* folder = std::getenv("ORV_SCENE_SHOTS"))
            WriteTestFile(std::string(folder) + "/" + name, EncodePng(800, 600, pixels));
        return pixels;
    };

    scene.SetStage(0);
    run(1.0f);
    const std::vector<uint32_t> start = shot("waterfall_start.png");
    // The middle of the world: the sixth level, the water falling for a while.
    scene.SetStage(5);
    scene.Finish();
    run(0.1f);
    scene.SetStage(6);
    run(3.0f);
    const std::vector<uint32_t> middle = shot("waterfall_middle.png");
    ASSERT_EQ(middle.size(), 800u * 600u);
    // Where the heads and rocks dammed the gorge, the water falls.
    int changed = 0;
    for (int y = 180; y < 520; ++y)
        for (int x = 280; x < 500; ++x)
            changed += std::abs(Light(middle[y * 800 + x]) - Light(start[y * 800 + x])) > 30;
    EXPECT_GT(changed, 220 * 340 / 2);

    for (int stage = 7; stage < WaterfallScene::kFinale; ++stage) {
        scene.SetStage(stage);
        run(0.5f);
        scene.Finish();
    }
    scene.SetStage(WaterfallScene::kFinale);
    while (scene.GetStep() == 0 && scene.IsBusy())
        scene.Update(0.05f);
    run(1.2f);
    ASSERT_TRUE(scene.IsBusy());
    const std::vector<uint32_t> finale = shot("waterfall_finale.png");
    // The crystal's light floods the middle of the gorge.
    EXPECT_GT(MeanLight(finale, 340, 280, 440, 380), MeanLight(middle, 340, 280, 440, 380) + 60.0);
}
