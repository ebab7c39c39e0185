#pragma once
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"
#include "game/scenes/FinaleWait.h"
#include "game/scenes/Scene.h"

#include <array>

class ParticleSystem;
class Sprite;

// The animated background of world 2, one stage for each level won. Four
// lights kindle under a sun ray; four rays carry the rock heads away; the
// waterfall heads and the rocks that dam the river vanish from the top down
// and the water falls; a head light, a fog at dusk, the pillar's light, two
// pillar rays and three beams follow; the crystal closes the world.
class WaterfallScene : public Scene {
public:
    // Stage 11 is the finale, shown after the eleventh level.
    static constexpr int kFinale = 11;
    // Stage 1: seconds from one light to the next, by lights shown so far.
    static constexpr float kLightWaits[4] = {0.8f, 1.1f, 1.1f, 2.1f};
    // Stages 4 and 5: the clip window slides down by this many units a
    // second until it has passed the whole picture.
    static constexpr float kSlideSpeed = 50.0f;
    static constexpr float kSlideEnd = 200.0f;
    // The window through which a rock or a head is drawn, from its place.
    static constexpr float kClipWidth = 140.0f;
    static constexpr float kClipHeight = 200.0f;
    // Stage 7: the share of the evening in the clear colour grows by this
    // much a second.
    static constexpr float kDuskSpeed = 0.5f;
    // The finale's crystal is waited for no longer than this (seconds): an
    // effect that never ends must not hold the world's end for ever.
    static constexpr float kFinaleLimit = FinaleWait::kLimit;

    static const Colour kDayColour;
    static const Colour kEveningColour;

    WaterfallScene();
    ~WaterfallScene() override;

    void Load() override;
    void Update(float dt) override;
    void Draw() override;
    void SetStage(int stage) override;
    bool IsBusy() override;
    void Finish() override;

    // What the stage shows now, for tests.
    int GetStep() const { return mStep; }
    int GetRockHeadCount() const { return mRockHeadCount; }
    int GetFirstHead() const { return mFirstHead; }
    int GetRockCount() const { return mRockCount; }
    bool IsForeheadShown() const { return mForeheadShown; }
    float GetProgress() const { return mProgress; }
    float GetRockSlide() const { return mRockSlide; }

private:
    // The forehead, the rocks, the heads and the rock heads still standing.
    void DrawRocks();
    // The sprite through the clip window slid down by `slide` from its place.
    void DrawSliding(Sprite* sprite, const Vector2& place, float slide);
    void UpdateLights(float dt);
    void RenderLights(int count);
    // Stages 2 and 3: the running ray head carries rock heads away.
    void UpdateRayHeads(float dt);
    // Stages 4 and 5: a head, then the rocks, slide out of sight.
    void UpdateSlides(float dt);
    Colour ClearColour() const;

    ParticleSystem* mWaterfall = nullptr;
    std::array<Sprite*, 3> mRocks{};
    std::array<Vector2, 3> mRockPos{};
    std::array<Sprite*, 2> mHeads{};
    std::array<Vector2, 2> mHeadPos{};
    std::array<Sprite*, 4> mRockHeads{};
    Sprite* mForehead = nullptr;
    Sprite* mPillar = nullptr;
    ParticleSystem* mSpume = nullptr;
    std::array<ParticleSystem*, 4> mLights{};
    ParticleSystem* mSunRay = nullptr;
    std::array<ParticleSystem*, 4> mRayHeads{};
    ParticleSystem* mHeadLight = nullptr;
    ParticleSystem* mPillarLight = nullptr;
    ParticleSystem* mFog = nullptr;
    std::array<ParticleSystem*, 3> mBeamLights{};
    std::array<ParticleSystem*, 2> mPillarRays{};
    std::array<ParticleSystem*, 2> mCrystals{};

    // Stage 1: lights shown; stages 2 and 3: the ray head running; the
    // finale: 1 once the crystal's door has sounded.
    int mStep = 0;
    int mRockHeadCount = 0;
    // The waterfall heads of the rock pass are mFirstHead .. 1 (2: none).
    int mFirstHead = 0;
    int mRockCount = 0;
    // Stage 1: seconds since the last light; stages 4 and 5: the head's
    // slide; stage 7: the evening's share of the clear colour.
    float mProgress = 0.0f;
    float mRockSlide = 0.0f;
    bool mForeheadShown = false;
    // How long the world's end still waits for the finale's crystal.
    FinaleWait mFinaleWait;
};
