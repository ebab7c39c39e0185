// What the world scenes share: sounds by name and their particle effects,
// each missing one doing nothing.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Sound/Sound.h"
#include "game/scenes/SceneEffects.h"
#include "support/SceneTestBed.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Two emitters: the first ends after half a second, the second after one.
void WriteTwoStepEffect()
{
    SpriteHarness::WritePicture("dot.png", 8, 8);
    WriteTestFile("steps.particle", R"(steps = {
      { Sprite = {Image = "dot.png"}, PartSysLifeTime = 5, ParticlesQuota = 4, PerSecond = 20, LifeTime = 10 },
      { Sprite = {Image = "dot.png"}, PartSysLifeTime = 10, ParticlesQuota = 4, PerSecond = 20, LifeTime = 10 },
    })");
}

// Runs the effect for that many seconds in frames of a sixtieth.
void RunFor(ParticleSystem* effect, float seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
        UpdateEffect(effect, 1.0f / 60.0f);
}

} // namespace

TEST(SceneEffects, ASoundIsPlayedAndStoppedByItsNameAndAnUnknownNameDoesNothing)
{
    SceneTestBed bed({"ray1"});
    Sound* ray = bed.GetSound("ray1");
    ASSERT_NE(ray, nullptr);
    PlaySceneSound("ray1");
    EXPECT_TRUE(ray->IsPlaying(0));
    StopSceneSound("ray1");
    EXPECT_FALSE(ray->IsPlaying(0));
    PlaySceneSound("no_such_sound"); // no report: a missing scene sound is passed over
    StopSceneSound("no_such_sound");
}

TEST(SceneEffects, WithoutManagersNothingPlaysAndNoEffectIsMade)
{
    PlaySceneSound("ray1");
    StopSceneSound("ray1");
    EXPECT_EQ(LoadSceneEffect("steps"), nullptr);
    // A missing effect is never alive, so nothing waits for it.
    RestartLooping(nullptr);
    RestartEffect(nullptr);
    SetEffectLoop(nullptr, true);
    UpdateEffect(nullptr, 1.0f);
    RenderEffect(nullptr);
    EXPECT_FALSE(IsEffectAlive(nullptr));
    EXPECT_FALSE(IsEmitterAlive(nullptr, 0));
}

TEST(SceneEffects, EmittersEndInTurnAndARestartWithLoopKeepsThemGoing)
{
    SceneTestBed bed;
    WriteTwoStepEffect();
    ParticleSystem* effect = LoadSceneEffect("steps");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetEmitterCount(), 2u);
    EXPECT_FALSE(IsEmitterAlive(effect, 2)) << "past the last emitter a waiting step goes on";
    RunFor(effect, 0.8f);
    EXPECT_FALSE(IsEmitterAlive(effect, 0));
    EXPECT_TRUE(IsEmitterAlive(effect, 1));
    RunFor(effect, 0.5f);
    EXPECT_FALSE(IsEffectAlive(effect));

    RestartLooping(effect);
    EXPECT_TRUE(IsEffectAlive(effect));
    RunFor(effect, 3.0f);
    EXPECT_TRUE(IsEmitterAlive(effect, 0)) << "looping, it outlives its own life time";
    SetEffectLoop(effect, false);
    RunFor(effect, 0.5f);
    EXPECT_FALSE(IsEffectAlive(effect)) << "with its loop off it dies out";

    RestartEffect(effect);
    EXPECT_TRUE(IsEffectAlive(effect));
    EXPECT_EQ(effect->GetTime(), 0.0f);
}

TEST(SceneEffects, AKeptSoundLoopsUntilStoppedAndAMissingOneOrSpriteIsPassedOver)
{
    SceneTestBed bed({"statue_water"});
    Sound* water = FindSceneSound("statue_water");
    ASSERT_EQ(water, bed.GetSound("statue_water"));
    PlaySceneSound(water, true);
    EXPECT_TRUE(IsScenePlaying(water));
    StopSceneSound(water);
    EXPECT_FALSE(IsScenePlaying(water));
    EXPECT_EQ(FindSceneSound("no_such_sound"), nullptr);
    PlaySceneSound(nullptr, true);
    StopSceneSound(static_cast<Sound*>(nullptr));
    EXPECT_FALSE(IsScenePlaying(nullptr));
    UpdateSprite(nullptr, 1.0f);
    DrawOnTrack(nullptr);
    DrawAtOwnPlace(nullptr);
    RestartSprite(nullptr);
    EXPECT_FALSE(IsClipRunning(nullptr)) << "a missing clip holds no stage back";
}

// An animated sprite drawn at its own place shows there with its own source,
// with or without a key track; drawn on its track it shows only with one.
TEST(SceneEffects, ASpriteDrawnAtItsPlaceShowsThereTrackOrNotAndOnItsTrackOnlyWithOne)
{
    SceneTestBed bed;
    SpriteHarness::WritePicture("floor.png", 64, 32);
    AnimSprite* still = bed.sprites.CreateAnimSpriteFromTable(
        bed.Table("floor = { Image = 'floor.png', Pos = {100, 500}, SrcRect = {0, 0, 40, 20} }", "floor"));
    AnimSprite* moving = bed.sprites.CreateAnimSpriteFromTable(
        bed.Table("ray = { Image = 'floor.png', Pos = {100, 500}, DrawScale = { {300, 200, 10, 10, 0} } }", "ray"));
    ASSERT_NE(still, nullptr);
    ASSERT_NE(moving, nullptr);
    UpdateSprite(moving, 0.1f);

    const auto lefts = [&](const std::function<void()>& draw) {
        std::vector<float> xs;
        const std::vector<platform::Vertex> v = bed.Drawn(draw);
        for (size_t q = 0; q + 3 < v.size(); q += 4)
            xs.push_back(std::min({v[q].x, v[q + 1].x, v[q + 2].x, v[q + 3].x}));
        return xs;
    };
    EXPECT_EQ(lefts([&] { DrawAtOwnPlace(still); }), std::vector<float>{100.0f});
    EXPECT_EQ(lefts([&] { DrawAtOwnPlace(moving); }), std::vector<float>{100.0f});
    EXPECT_TRUE(lefts([&] { DrawOnTrack(still); }).empty()) << "no track, nothing drawn on it";
    EXPECT_EQ(lefts([&] { DrawOnTrack(moving); }), std::vector<float>{300.0f});
}
