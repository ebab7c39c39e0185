#pragma once
#include "engine/Util/Vector2.h"
#include "game/scenes/FinaleWait.h"
#include "game/scenes/Scene.h"

#include <array>
#include <vector>

class AnimSprite;
struct Colour;
class ParticleSystem;
class Sprite;

// One leaf of the tree's crown: its place at rest and the frame of the leaves
// sheet it shows (only frames 0..3 are drawn).
struct TreeLeaf {
    Vector2 pos;
    float frame = 0.0f;
};

// The animated background of world 1. Its stage is the number of the world's
// levels won: the rain clears (0..2), rays light four pillars (3), the four
// chains (4) and the shackle (5) that bind the tree break, the pillars' energy
// flows into the tree (6), its leaves grow (7), night falls (8), the moon
// rises (9), the tree glows and its fire lights (10), and the crystal of the
// finale appears (11). Each stage's piece plays once and then holds its end
// look; Finish jumps to that look at once.
class TreeScene : public Scene {
public:
    static constexpr int kFinale = 11;
    // However the finale's effects are made, the world's end waits no longer
    // than this (seconds of the finale).
    static constexpr float kFinaleLimit = FinaleWait::kLimit;

    TreeScene();
    ~TreeScene() override;

    void Load() override;
    void Update(float dt) override;
    void Draw() override;
    void SetStage(int stage) override;
    bool IsBusy() override;
    void Finish() override;

    // What the stages move through, for tests and tools.
    float GetFade() const { return mFade; }
    float GetBlend() const { return mBlend; }
    float GetCountdown() const { return mCountdown; }
    int GetStep() const { return mStep; }
    int GetBrokenChains() const { return mBrokenChains; }
    int GetLitPillars() const { return mLitPillars; }
    bool IsShackleShown() const { return mShackleShown; }
    const std::vector<TreeLeaf>& GetLeaves() const { return mLeaves; }
    AnimSprite* GetSky(int index) const { return mSky[index]; }
    AnimSprite* GetLeafSprite() const { return mLeafSprite; }
    ParticleSystem* GetRain() const { return mRain; }
    ParticleSystem* GetPillarLight(int index) const { return mPillarLights[index]; }
    ParticleSystem* GetRay(int index) const { return mRays[index]; }
    ParticleSystem* GetChainBurst(int index) const { return mChainBursts[index]; }
    ParticleSystem* GetShackleBurst() const { return mShackleBurst; }
    ParticleSystem* GetEnergy(int index) const { return mEnergies[index]; }
    ParticleSystem* GetFire() const { return mFire; }
    ParticleSystem* GetCrystal(int index) const { return mCrystals[index]; }
    ParticleSystem* GetTreeGlow() const { return mTreeGlow; }

private:
    void LoadLeaves();
    void LoadSprites();
    void LoadEffects();
    void UpdateStage(float dt);
    void UpdateRays(float dt);
    void UpdateChains(float dt);
    void UpdateEnergies(float dt);
    void UpdateNightFall();
    void UpdateTreeLight(float dt);
    void UpdateFinale(float dt);
    void DrawSky();
    void DrawStage();
    void DrawLeaves();
    void DrawChains();
    void SetDayColours();
    void SetNightColours();
    // Every layout object and the leaves sheet.
    void SetLayerColour(const Colour& colour);
    void UpdatePillarLights(int count, float dt);
    void RenderPillarLights(int count);
    // Pillar lights that have died out start again, looping.
    void RelightPillars();

    std::vector<TreeLeaf> mLeaves;
    std::array<AnimSprite*, 3> mSky{};
    AnimSprite* mLeafSprite = nullptr;
    AnimSprite* mMoonMove = nullptr;
    AnimSprite* mTreeLight = nullptr;
    AnimSprite* mMoon = nullptr;
    std::array<Sprite*, 4> mChains{};
    Sprite* mVeil = nullptr;
    Sprite* mShackle = nullptr;
    ParticleSystem* mRain = nullptr;
    std::array<ParticleSystem*, 4> mPillarLights{};
    std::array<ParticleSystem*, 4> mRays{};
    std::array<ParticleSystem*, 4> mChainBursts{};
    ParticleSystem* mShackleBurst = nullptr;
    std::array<ParticleSystem*, 4> mEnergies{};
    ParticleSystem* mFire = nullptr;
    std::array<ParticleSystem*, 2> mCrystals{};
    ParticleSystem* mTreeGlow = nullptr;
    float mFade = 0.0f;
    float mBlend = 0.0f;
    float mCountdown = 0.0f;
    int mStep = 0;
    int mBrokenChains = 0;
    bool mShackleShown = false;
    int mLitPillars = 0;
    // How long the world's end still waits for the finale's crystal.
    FinaleWait mFinaleWait;
};
