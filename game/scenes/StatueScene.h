#pragma once
#include "engine/Util/Vector2.h"
#include "game/scenes/FinaleWait.h"
#include "game/scenes/Scene.h"

#include <array>

class AnimSprite;
class ParticleSystem;
class Sound;

// The animated background of world 3, one stage for each level won. A ray
// raises the left pillar out of the sand, another the right one, while water
// runs under them; the pillars light up, the powers of creation gather round
// them, the pillars sink and the statue rises in their place, lights up,
// spreads its wings and lights its hands, and the crystal of the finale forms.
// Each stage's piece plays once and then holds its end look; Finish jumps to
// that look at once.
class StatueScene : public Scene {
public:
    // Stage 10 is the finale, shown after the tenth level.
    static constexpr int kFinale = 10;
    // Stage 3: the right pillar's light comes this many seconds after the left's.
    static constexpr float kPillarLightDelay = 2.0f;
    // Stage 9: the hands light up this many seconds into the stage.
    static constexpr float kHandLightDelay = 4.0f;
    // The finale: the teleport sounds once this many seconds have passed.
    static constexpr float kTeleportDelay = 5.0f;
    // Where the finale's clock is put once the teleport has sounded, so that
    // it never sounds again.
    static constexpr float kTeleportDone = -10000.0f;
    // Whatever a stage waits for (a ray, a clip, an effect's emitter) is taken
    // as over once the stage has run this long: one that never ends must not
    // keep the water running or the stage's piece unfinished for ever.
    static constexpr float kLongestStage = 20.0f;
    // The finale's crystal is waited for no longer than this (seconds): an
    // effect that never ends must not hold the world's end for ever.
    static constexpr float kFinaleLimit = FinaleWait::kLimit;

    StatueScene();
    ~StatueScene() override;

    void Load() override;
    void Update(float dt) override;
    void Draw() override;
    void SetStage(int stage) override;
    bool IsBusy() override;
    void Finish() override;

    // Where the second pillar light and the second hand light stand.
    const Vector2& GetPillarLightPos() const { return mPillarLightPos; }
    const Vector2& GetHandLightPos() const { return mHandLightPos; }
    float GetTimer() const { return mTimer; }
    bool IsCueDone() const { return mCueDone; }

private:
    void LoadLightPositions();
    void UpdateStage(float dt);
    void UpdateRaise(float dt, int side);
    void UpdateSinking(float dt);
    void UpdateFinale(float dt);
    void DrawStage();
    void DrawRaise(int side);
    void DrawSinking();
    // Whether the stage still waits for something that runs.
    bool Awaits(bool running) const { return running && mStageTime <= kLongestStage; }
    // Stops the water loop; when it was running, the pillar lands with a knock.
    void StopWaterWithKnock();

    std::array<ParticleSystem*, 1> mSpatter{};
    std::array<ParticleSystem*, 2> mPillarLights{};
    std::array<ParticleSystem*, 3> mCreateEffects{};
    ParticleSystem* mLight = nullptr;
    std::array<ParticleSystem*, 2> mHandLights{};
    std::array<ParticleSystem*, 2> mCrystals{};
    std::array<ParticleSystem*, 2> mRayLights{};
    std::array<ParticleSystem*, 2> mPillarMovesA{};
    std::array<ParticleSystem*, 3> mPillarMovesB{};
    ParticleSystem* mLightSt = nullptr;
    ParticleSystem* mWingsEffect = nullptr;
    std::array<AnimSprite*, 3> mPillarsLeft{};
    std::array<AnimSprite*, 3> mPillarsRight{};
    std::array<AnimSprite*, 2> mStatues{};
    std::array<AnimSprite*, 2> mWings{};
    Vector2 mPillarLightPos;
    Vector2 mHandLightPos;
    // The stage's one-off cue (a sound, or the start of the water loop) was given.
    bool mCueDone = false;
    Sound* mWater = nullptr;
    // Seconds counted within stages 3, 9 and the finale.
    float mTimer = 0.0f;
    // How long the world's end still waits for the finale's crystal.
    FinaleWait mFinaleWait;
    // Seconds since the stage was set.
    float mStageTime = 0.0f;
};
