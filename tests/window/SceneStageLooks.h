#pragma once
// A world's scene drawn by OpenGL from its shipped data, stage after stage as
// a player sees it with the board hidden.
#include "game/scenes/Scene.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The stage as the player finds it once the next level has begun: its piece
// of the story played for a while, then finished by the starting click, and
// seen `afterClick` seconds later.
inline std::vector<uint32_t> StageEndLook(WindowHarness& w, Scene& scene, int stage, float afterClick = 0.1f)
{
    scene.SetStage(stage);
    for (int i = 0; i < 40; ++i)
        scene.Update(0.1f);
    scene.Finish();
    for (float t = 0.0f; t < afterClick - 0.001f; t += 0.1f)
        scene.Update(0.1f);
    w.Frame([&] { scene.Draw(); });
    std::vector<uint32_t> pixels = w.Screen();
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Every stage from 0 to the finale covers the screen, and each level won
// changes what is shown. With ORV_SCENE_SHOTS set to a folder, each stage's
// end look is also written there as "<name>_<stage>.png".
inline void ExpectEveryLevelWonChangesTheScene(WindowHarness& w, Scene& scene, int finale, const std::string& name)
{
    std::vector<uint32_t> before;
    for (int stage = 0; stage <= finale; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<uint32_t> look = StageEndLook(w, scene, stage);
        ASSERT_EQ(look.size(), 800u * 600u);
        int cleared = 0, changed = 0;
        for (size_t i = 0; i < look.size(); ++i) {
            cleared += look[i] == kClearColour;
            changed += !before.empty() && look[i] != before[i];
        }
        EXPECT_LT(cleared, 100) << "the background leaves the screen uncovered";
        if (!before.empty()) {
            EXPECT_GT(changed, 2000) << "the level won shows no change";
        }
        before = look;
        if (const char* folder = std::getenv("ORV_SCENE_SHOTS")) {
            std::vector<uint32_t> shot = look;
            for (uint32_t& p : shot)
                p |= 0xFF000000;
            WriteTestFile(std::string(folder) + "/" + name + "_" + std::to_string(stage) + ".png",
                          EncodePng(800, 600, shot));
        }
    }
}
