#pragma once
#include "game/scenes/FinaleWait.h"
#include "game/scenes/Scene.h"

#include <array>

class AnimSprite;
class ParticleSystem;
class Sprite;

// The animated background of world 4, one stage for each level won. The fog
// over the island clears (0, 1); four pillars rise one after the other (2);
// their lights kindle one by one (3); an energy wakes a gate of light (4);
// four rocks rise (5) and float in a beam (6); crystal bursts take them one
// by one (7); and the crystal of the finale forms (8). Each stage's piece
// plays once and holds its end look; Finish jumps to that look at once.
class IslandScene : public Scene {
public:
    static constexpr int kFinale = 8;
    static constexpr int kPillarCount = 4;
    static constexpr int kRockCount = 4;
    // Stages 0 and 1: the fog's alpha at the start, and how fast stage 1 clears it.
    static constexpr float kFogAlpha = 0.8f;
    static constexpr float kFogClearing = 0.3f;
    // Stage 3: a light kindles each time the clock passes kLightEvery; it
    // starts at kLightClockStart, so the first comes after half a second.
    static constexpr float kLightClockStart = 1.5f;
    static constexpr float kLightEvery = 2.0f;
    // Stage 7: seconds from a crystal burst's start to its rock's vanishing.
    static constexpr float kRockTaken = 1.0f;

    IslandScene();
    ~IslandScene() override;

    void Load() override;
    void Update(float dt) override;
    void Draw() override;
    void SetStage(int stage) override;
    bool IsBusy() override;
    void Finish() override;

    // What the stages move through, for tests.
    float GetTimer() const { return mTimer; }
    int GetStep() const { return mStep; }
    int GetCrIndex() const { return mCrIndex; }
    bool IsRockCued(int i) const { return mRockCued[i]; }
    AnimSprite* GetFog() const { return mFog; }
    AnimSprite* GetRisingPillar(int i) const { return mPillars1[i]; }
    AnimSprite* GetRisingRock(int i) const { return mRocksUp[i]; }
    ParticleSystem* GetPillarLight(int i) const { return mPillarLights[i]; }
    ParticleSystem* GetCrystal(int i) const { return mCrystals[i]; }

private:
    // The risen pillars (from stage 3) and, always, the four rims at their feet.
    void DrawPillars(int stage);
    void UpdateRisen(float dt);
    void UpdatePillarsRising(float dt);
    void UpdateLights(float dt);
    void UpdateRocksRising(float dt);
    void UpdateBursts(float dt);
    void UpdateFinale(float dt);

    AnimSprite* mFog = nullptr;
    std::array<AnimSprite*, kRockCount> mRocksUp{};
    std::array<AnimSprite*, kRockCount> mRocksMove{};
    std::array<AnimSprite*, kRockCount> mRocksStand{};
    // Sunk, rising and risen.
    std::array<AnimSprite*, kPillarCount> mPillars0{};
    std::array<AnimSprite*, kPillarCount> mPillars1{};
    std::array<AnimSprite*, kPillarCount> mPillars2{};
    std::array<Sprite*, kPillarCount> mBorders{};
    ParticleSystem* mTeleport = nullptr;
    ParticleSystem* mLight = nullptr;
    std::array<ParticleSystem*, kRockCount> mCrEffects{};
    std::array<ParticleSystem*, kPillarCount> mPillarLights{};
    std::array<ParticleSystem*, 2> mCrystals{};
    ParticleSystem* mEnergy = nullptr;
    ParticleSystem* mTeleport1 = nullptr;

    // Stages 0 and 1: the fog's alpha; stage 3: seconds since the last
    // light; stage 7: the countdown from a burst's start to its rock's end.
    float mTimer = 0.0f;
    // Stage 2: pillars risen; 3: lights lit; 7: rocks taken; 8: 1 once the
    // crystal's door has sounded.
    int mStep = 0;
    // Stage 7: the crystal burst now running.
    int mCrIndex = 0;
    // Stage 5: the rock's landing has sounded.
    std::array<bool, kRockCount> mRockCued{};
    FinaleWait mFinaleWait;
};
