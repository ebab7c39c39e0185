// World 2's scene on its shipped media: every stone fits the window that
// slides it away, and every stage reaches its end look, and the finale its
// end, in a bounded time by the effects alone.
#include "engine/Particle/ParticleManager.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "game/scenes/WaterfallScene.h"
#include "support/SpriteHarness.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

class WaterfallMedia : public testing::Test {
protected:
    WaterfallMedia()
    {
        h.files.AddDirectory(kMedia);
        scene.Load();
    }
    // Frames of a thirtieth of a second until done or `limit` seconds; the
    // seconds it took, or -1.
    float RunUntil(const std::function<bool()>& done, float limit)
    {
        const float dt = 1.0f / 30.0f;
        for (float t = 0.0f; t <= limit; t += dt) {
            if (done())
                return t;
            scene.Update(dt);
        }
        return -1.0f;
    }

    SpriteHarness h;
    ParticleManager particles;
    WaterfallScene scene;
};

} // namespace

TEST_F(WaterfallMedia, EachHeadAndRockFitsTheWindowThatSlidesItAway)
{
    LuaScript script;
    ASSERT_EQ(script.DoFile("waterfall_bk_ex.lua", true), 0);
    for (const char* name :
         {"WaterfallHead0", "WaterfallHead1", "WaterfallRock0", "WaterfallRock1", "WaterfallRock2"}) {
        SCOPED_TRACE(name);
        float x1, y1, x2, y2;
        ASSERT_TRUE(script.GetGlobal(name).GetField("SrcRect").GetFloats4(x1, y1, x2, y2));
        EXPECT_LE(x2 - x1, WaterfallScene::kClipWidth);
        EXPECT_LE(y2 - y1, WaterfallScene::kClipHeight);
    }
}

TEST_F(WaterfallMedia, EveryStageReachesItsEndLookAndTheFinaleItsEnd)
{
    scene.SetStage(0);
    scene.SetStage(1);
    EXPECT_GE(RunUntil([&] { return scene.GetStep() == 4; }, 8.0f), 5.0f);
    scene.SetStage(2);
    EXPECT_GE(RunUntil([&] { return scene.GetRockHeadCount() == 2 && scene.GetStep() == 1; }, 10.0f), 0.0f);
    scene.SetStage(3);
    EXPECT_GE(RunUntil([&] { return scene.GetRockHeadCount() == 0 && scene.GetStep() == 3; }, 10.0f), 0.0f);
    for (int stage : {4, 5}) {
        scene.SetStage(stage);
        EXPECT_GE(RunUntil([&] { return scene.GetRockSlide() == WaterfallScene::kSlideEnd; }, 9.0f), 7.9f);
    }
    for (int stage = 6; stage <= 10; ++stage) {
        scene.SetStage(stage);
        RunUntil([] { return false; }, 3.0f);
        EXPECT_FALSE(scene.IsBusy());
    }
    scene.SetStage(WaterfallScene::kFinale);
    EXPECT_TRUE(scene.IsBusy());
    const float end = RunUntil([&] { return !scene.IsBusy(); }, 15.0f);
    EXPECT_GT(end, 2.0f) << "the finale is seen";
    EXPECT_LT(end, 12.0f);
    EXPECT_EQ(scene.GetStep(), 1) << "the crystal's door has sounded";
}
