// The five world scenes drawn by OpenGL from their shipped layouts: each
// covers the screen with its picture and moves. With ORV_SCENE_SHOTS set to a
// folder, each world's frame is also written there as "<scene>.png".
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/scenes/CaveScene.h"
#include "game/scenes/IslandScene.h"
#include "game/scenes/StatueScene.h"
#include "game/scenes/TreeScene.h"
#include "game/scenes/WaterfallScene.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class ScenePixels : public testing::Test {
protected:
    ScenePixels() { w.files.AddDirectory(ORV_BINARY_DIR "/media"); }

    // The frame of the scene at scene time t, the scene updated in steps of
    // a tenth of a second up to there and drawn whole, as the game draws it
    // (a world's sky may be its own, behind the layout).
    std::vector<uint32_t> FrameAt(Scene& scene, float t)
    {
        while (scene.GetTime() + 0.05f < t)
            scene.Update(0.1f);
        w.Frame([&] { scene.Draw(); });
        std::vector<uint32_t> pixels = w.Screen();
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }

    WindowHarness w{true};
    SpriteManager sprites;
};

} // namespace

TEST_F(ScenePixels, EachWorldCoversTheScreenWithItsPictureAndMoves)
{
    const struct {
        const char* name;
        std::unique_ptr<Scene> scene;
    } worlds[] = {
        {"tree", std::make_unique<TreeScene>()},     {"waterfall", std::make_unique<WaterfallScene>()},
        {"statue", std::make_unique<StatueScene>()}, {"island", std::make_unique<IslandScene>()},
        {"cave", std::make_unique<CaveScene>()},
    };
    for (const auto& world : worlds) {
        SCOPED_TRACE(world.name);
        world.scene->Load();
        ASSERT_GE(world.scene->GetObjects().size(), 2u);
        const std::vector<uint32_t> early = FrameAt(*world.scene, 8.0f);
        const std::vector<uint32_t> later = FrameAt(*world.scene, 9.0f);
        ASSERT_EQ(early.size(), 800u * 600u);
        int cleared = 0, moved = 0;
        for (size_t i = 0; i < early.size(); ++i) {
            cleared += early[i] == kClearColour;
            moved += early[i] != later[i];
        }
        EXPECT_LT(cleared, 100) << "the background leaves the screen uncovered";
        EXPECT_GT(moved, 50) << "nothing moved in a second";
        if (const char* folder = std::getenv("ORV_SCENE_SHOTS"))
            WriteTestFile(std::string(folder) + "/" + world.name + ".png", EncodePng(800, 600, w.Screen()));
    }
}
