/*
 * Drives the island background through its stages. Load creates the layout, clips and effects
 * once; SetStage restarts what a stage begins with; Update advances only what that stage shows;
 * and Draw renders the same set between the layout's leafless pass and its leaves. mStep, mTimer
 * and mCrIndex are counters whose meaning changes with the stage, so SetStage sets them for each
 * stage that reads them. Finish sets mFinished and stops the stage's sound, and the stages that
 * check mFinished then show their end look. IsBusy holds only the finale, through mFinaleWait.
 */
#include "game/scenes/IslandScene.h"

#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "game/scenes/SceneEffects.h"

#include <algorithm>
#include <string>

namespace {

// The file that ExtraAnim and ExtraSprite read each extra piece from, by table name.
constexpr const char* kExtras = "island_bk_ex.lua";
// The effect the world's end waits for.
constexpr const char* kFinaleEffect = "island_crystal_m";
// The energy's emitter whose end opens the gate of light.
constexpr unsigned kEnergyEmitter = 0;
// The crystal's emitter whose end lets the finale's crystal grow.
constexpr unsigned kCrystalDoorEmitter = 3;

// Without a sprite manager this returns null rather than failing; ExtraSprite does the same for
// still sprites.
AnimSprite* ExtraAnim(const std::string& table)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    return sprites ? sprites->CreateAnimSpriteFromFile(kExtras, table) : nullptr;
}

Sprite* ExtraSprite(const std::string& table)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    return sprites ? sprites->CreateSpriteFromFile(kExtras, table) : nullptr;
}

// Updates indices from `from` up to, but not including, `to`, clamped to the array: a negative
// `from` starts at 0 and a `to` past N stops at N. E.g. from 2 with the default `to` updates
// indices 2 and 3 of four.
template <size_t N>
void UpdateAll(const std::array<AnimSprite*, N>& sprites, float dt, int from = 0, int to = static_cast<int>(N))
{
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(N); ++i)
        UpdateSprite(sprites[i], dt);
}

template <size_t N>
void DrawAll(const std::array<AnimSprite*, N>& sprites, int from = 0, int to = static_cast<int>(N))
{
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(N); ++i)
        DrawOnTrack(sprites[i]);
}

// Updates only the first count effects, capped at N; a count of 0 updates none, which keeps stage
// 3's unlit pillar lights still.
template <size_t N>
void UpdateEffects(const std::array<ParticleSystem*, N>& effects, float dt, int count = static_cast<int>(N))
{
    for (int i = 0; i < count && i < static_cast<int>(N); ++i)
        UpdateEffect(effects[i], dt);
}

// Uses the same prefix rule as UpdateEffects, so an effect is drawn exactly when it is being
// updated.
template <size_t N>
void RenderEffects(const std::array<ParticleSystem*, N>& effects, int count = static_cast<int>(N))
{
    for (int i = 0; i < count && i < static_cast<int>(N); ++i)
        RenderEffect(effects[i]);
}

} // namespace

IslandScene::IslandScene() = default;

// The sprites and effects belong to their managers.
IslandScene::~IslandScene() = default;

// mLoaded makes this run once per scene object. After loading, the fog's alpha starts at kFogAlpha
// and no rock's landing has sounded yet.
void IslandScene::Load()
{
    if (mLoaded)
        return;
    mLoaded = true;
    LoadSceneTable("island_bk.lua", "island_bk");

    mFog = ExtraAnim("fog");
    // The rocks are kept in the order 01, 03, 04, 02: the bursts take them so.
    const char* rocks[] = {"01", "03", "04", "02"};
    for (int i = 0; i < kRockCount; ++i)
        mRocksUp[i] = ExtraAnim(std::string("rock_up_") + rocks[i]);
    for (int i = 0; i < kRockCount; ++i)
        mRocksMove[i] = ExtraAnim(std::string("rock_move_") + rocks[i]);
    for (int i = 0; i < kRockCount; ++i)
        mRocksStand[i] = ExtraAnim(std::string("rock_stand_") + rocks[i]);
    // Three passes fill the sunk, rising and risen sets. Pillar i of state s comes from table
    // pillar_0<i+1>_<s>, e.g. pillar_02_1 for the second rising pillar.
    for (int state = 0; state < 3; ++state) {
        auto& pillars = state == 0 ? mPillars0 : state == 1 ? mPillars1 : mPillars2;
        for (int i = 0; i < kPillarCount; ++i)
            pillars[i] = ExtraAnim("pillar_0" + std::to_string(i + 1) + "_" + std::to_string(state));
    }
    for (int i = 0; i < kPillarCount; ++i)
        mBorders[i] = ExtraSprite("pillarborder0" + std::to_string(i + 1));

    mTeleport = LoadSceneEffect("island_teleport");
    mLight = LoadSceneEffect("island_light");
    // Effect i is island_cr<i+1>, so index 0 holds island_cr1; UpdateBursts plays them in index
    // order.
    for (int i = 0; i < kRockCount; ++i)
        mCrEffects[i] = LoadSceneEffect("island_cr" + std::to_string(i + 1));
    for (int i = 0; i < kPillarCount; ++i)
        mPillarLights[i] = LoadSceneEffect("island_pillar_l" + std::to_string(i + 1));
    mCrystals[0] = LoadSceneEffect("island_crystal");
    // IsBusy reports this effect under kFinaleEffect, so it must be loaded under that same name
    // for the report to name the right file.
    mCrystals[1] = LoadSceneEffect(kFinaleEffect);
    mEnergy = LoadSceneEffect("island_energy");
    mTeleport1 = LoadSceneEffect("island_teleport1");

    mTimer = kFogAlpha;
    mRockCued.fill(false);
}

// EnterStage runs first. Each case then resets the counters its Update branch reads and restarts
// the clips, effects and sounds the stage begins with. Stages outside 0 to 8 only go through
// EnterStage.
void IslandScene::SetStage(int stage)
{
    EnterStage(stage);
    switch (stage) {
    case 0:
        mTimer = kFogAlpha;
        break;
    case 1:
        mTimer = kFogAlpha;
        PlaySceneSound("island_f");
        break;
    case 2:
        mStep = 0;
        // The rising clips are replayed too: a second visit to this stage
        // in one run raises the pillars again, one after the other.
        for (int i = 0; i < kPillarCount; ++i) {
            RestartSprite(mPillars0[i]);
            RestartSprite(mPillars1[i]);
        }
        PlaySceneSound("door");
        break;
    case 3:
        mStep = 0;
        mTimer = kLightClockStart;
        for (ParticleSystem* light : mPillarLights)
            RestartLooping(light);
        break;
    case 4:
        // The lights stop looping, so each ends after its current run. The energy plays once and
        // the gate's loop starts, but Update and Draw show the gate only after the energy's
        // emitter has ended.
        for (ParticleSystem* light : mPillarLights)
            SetEffectLoop(light, false);
        RestartEffect(mEnergy);
        RestartLooping(mTeleport1);
        PlaySceneSound("island_l");
        break;
    case 5:
        // Clearing the cues lets every rock sound its landing again when this stage is entered
        // again.
        mRockCued.fill(false);
        for (AnimSprite* rock : mRocksUp)
            RestartSprite(rock);
        RestartEffect(mTeleport);
        // The gate stops looping, so it ends after its current run while the rocks rise.
        SetEffectLoop(mTeleport1, false);
        PlaySceneSound("island_su");
        break;
    case 6:
        for (AnimSprite* rock : mRocksMove)
            RestartSprite(rock);
        RestartLooping(mLight);
        RestartEffect(mTeleport);
        PlaySceneSound("island_s");
        break;
    case 7:
        // The countdown starts full and the first rock is counted from burst 0. Every burst is
        // restarted here, but UpdateBursts advances only the one at mCrIndex.
        mTimer = kRockTaken;
        mStep = 0;
        mCrIndex = 0;
        for (ParticleSystem* burst : mCrEffects)
            RestartEffect(burst);
        PlaySceneSound("island_ds");
        break;
    case kFinale:
        mStep = 0;
        // This restarts the wait's clock, and a fresh overrun can be reported again.
        mFinaleWait.Start();
        SetEffectLoop(mLight, false);
        RestartEffect(mCrystals[0]);
        RestartEffect(mCrystals[1]);
        PlaySceneSound("teleport");
        break;
    default:
        break;
    }
}

// Stages 3 to 8, and stage 2 once finished, call this so the risen pillars keep animating.
void IslandScene::UpdateRisen(float dt) { UpdateAll(mPillars2, dt); }

// Pillars below mStep show risen, those above it show sunk, and pillar mStep plays its rising
// clip. When that clip ends, the knock sounds, the door sound starts again unless this was the
// last pillar, and mStep moves on. E.g. with mStep 1, pillar 0 is risen, pillar 1 rises, and
// pillars 2 and 3 are sunk.
void IslandScene::UpdatePillarsRising(float dt)
{
    UpdateAll(mPillars0, dt, mStep);
    UpdateAll(mPillars2, dt, 0, mStep);
    // Once all four have risen, mStep is 4 and there is no rising pillar left to index.
    if (mStep >= kPillarCount)
        return;
    AnimSprite* rising = mPillars1[mStep];
    UpdateSprite(rising, dt);
    if (IsClipRunning(rising))
        return;
    StopSceneSound("door");
    PlaySceneSound("knock");
    if (mStep < kPillarCount - 1)
        PlaySceneSound("door");
    mStep = std::min(mStep + 1, kPillarCount);
}

// Only the first mStep lights are updated. Each time mTimer passes kLightEvery, it goes back to 0,
// a light sound plays while a pillar is still unlit, and the next light is counted; mStep stops at
// kPillarCount.
void IslandScene::UpdateLights(float dt)
{
    UpdateRisen(dt);
    UpdateEffects(mPillarLights, dt, mStep);
    mTimer += dt;
    if (mTimer > kLightEvery) {
        mTimer = 0.0f;
        if (mStep < kPillarCount)
            PlaySceneSound("light");
        mStep = std::min(mStep + 1, kPillarCount);
    }
}

// Each rock's landing sound plays once, on the first frame its rising clip is no longer running;
// mRockCued keeps it from playing on every later frame.
void IslandScene::UpdateRocksRising(float dt)
{
    UpdateRisen(dt);
    UpdateEffect(mTeleport1, dt);
    UpdateEffect(mTeleport, dt);
    for (int i = 0; i < kRockCount; ++i) {
        UpdateSprite(mRocksUp[i], dt);
        if (!IsClipRunning(mRocksUp[i]) && !mRockCued[i]) {
            PlaySceneSound("island_su1");
            mRockCued[i] = true;
        }
    }
}

// Two counters run together. mCrIndex moves to the next burst when the current one dies, which
// resets the countdown. The countdown raises mStep, the number of rocks taken, only while mStep
// equals mCrIndex, so at most one rock goes per burst. Rocks below mStep are no longer updated.
// E.g. burst 0 starts with mTimer 1.0; a second later mStep becomes 1 and rock 0 stops.
void IslandScene::UpdateBursts(float dt)
{
    UpdateRisen(dt);
    UpdateEffect(mLight, dt);
    UpdateAll(mRocksMove, dt, mStep);
    // A rock goes a second after its burst began.
    mTimer -= dt;
    if (mTimer < 0.0f) {
        mTimer = 0.0f;
        if (mCrIndex == mStep)
            mStep = std::min(mStep + 1, kRockCount);
    }
    ParticleSystem* burst = mCrEffects[mCrIndex];
    UpdateEffect(burst, dt);
    if (!IsEffectAlive(burst)) {
        ++mCrIndex;
        mTimer = kRockTaken;
        if (mCrIndex < kRockCount)
            PlaySceneSound("island_ds");
        // After the last burst dies, the index falls back to it. The dead burst is then checked
        // again each frame, and no further burst sound plays.
        mCrIndex = std::min(mCrIndex, kRockCount - 1);
    }
}

// The wait's clock runs from the first frame. The second crystal is neither updated nor drawn
// while the first crystal's door emitter lives. Its door sound plays once, on the first frame
// after that, and mStep records that it has played.
void IslandScene::UpdateFinale(float dt)
{
    mFinaleWait.Advance(dt);
    UpdateRisen(dt);
    UpdateEffect(mLight, dt);
    UpdateEffect(mCrystals[0], dt);
    if (IsEmitterAlive(mCrystals[0], kCrystalDoorEmitter))
        return;
    UpdateEffect(mCrystals[1], dt);
    if (mStep == 0) {
        PlaySceneSound("door_crystal2");
        mStep = 1;
    }
}

// Scene::Update first advances the sway clock and the layout. The switch then advances only the
// pieces the current stage shows, and mFinished picks the held end look in the stages that have
// one.
void IslandScene::Update(float dt)
{
    Scene::Update(dt);
    switch (mStage) {
    case 0:
    case 1:
        // Only stage 1 thins the fog. From 0.8 at 0.3 per second, it is gone after about 2.7
        // seconds; stage 0 keeps it at kFogAlpha.
        if (mStage == 1) {
            mTimer -= dt * kFogClearing;
            if (mTimer < 0.0f)
                mTimer = 0.0f;
        }
        UpdateSprite(mFog, dt);
        UpdateAll(mPillars0, dt);
        break;
    case 2:
        if (mFinished)
            UpdateRisen(dt);
        else
            UpdatePillarsRising(dt);
        break;
    case 3:
        UpdateLights(dt);
        break;
    case 4:
        UpdateRisen(dt);
        UpdateEffects(mPillarLights, dt);
        // Until the stage is finished, the gate waits for the energy's emitter to end; once
        // finished, the gate runs at once, as Draw also shows.
        if (!mFinished) {
            UpdateEffect(mEnergy, dt);
            if (!IsEmitterAlive(mEnergy, kEnergyEmitter))
                UpdateEffect(mTeleport1, dt);
        } else {
            UpdateEffect(mTeleport1, dt);
        }
        break;
    case 5:
        if (mFinished) {
            UpdateRisen(dt);
            UpdateAll(mRocksStand, dt);
        } else {
            UpdateRocksRising(dt);
        }
        break;
    case 6:
        UpdateRisen(dt);
        UpdateAll(mRocksMove, dt);
        UpdateEffect(mLight, dt);
        break;
    case 7:
        if (mFinished) {
            UpdateRisen(dt);
            UpdateEffect(mLight, dt);
        } else {
            UpdateBursts(dt);
        }
        break;
    case kFinale:
        UpdateFinale(dt);
        break;
    default:
        break;
    }
}

void IslandScene::DrawPillars(int stage)
{
    // Stages 0 to 2 draw their own pillar sets before calling this, so for them only the rims are
    // added.
    if (stage > 2)
        DrawAll(mPillars2);
    for (Sprite* border : mBorders)
        DrawAtOwnPlace(border);
}

void IslandScene::Draw()
{
    // The layout without leaves goes first so the stage's pieces land over it. Passing the sway
    // clock keeps the meshes and leaves in step with Update.
    DrawLayout(mSwayClock, LayoutPass::kWithoutLeaves);
    switch (mStage) {
    case 0:
    case 1:
        // The fog's alpha is the stage timer, set each frame so stage 1's clearing shows. The fog
        // is null if it could not be created.
        if (mFog)
            mFog->SetColourRGBA(1.0f, 1.0f, 1.0f, mTimer);
        DrawAll(mPillars0);
        // The rims are drawn before the fog, so the fog covers pillars and rims alike.
        DrawPillars(mStage);
        DrawOnTrack(mFog);
        break;
    case 2:
        if (mFinished) {
            DrawAll(mPillars2);
        } else {
            DrawAll(mPillars0, mStep);
            DrawAll(mPillars2, 0, mStep);
            if (mStep < kPillarCount)
                DrawOnTrack(mPillars1[mStep]);
        }
        DrawPillars(mStage);
        break;
    case 3:
        DrawPillars(mStage);
        RenderEffects(mPillarLights, mStep);
        break;
    case 4:
        DrawPillars(mStage);
        RenderEffects(mPillarLights);
        if (!mFinished) {
            RenderEffect(mEnergy);
            if (!IsEmitterAlive(mEnergy, kEnergyEmitter))
                RenderEffect(mTeleport1);
        } else {
            RenderEffect(mTeleport1);
        }
        break;
    case 5:
        DrawPillars(mStage);
        if (mFinished) {
            DrawAll(mRocksStand);
        } else {
            DrawAll(mRocksUp);
            RenderEffect(mTeleport1);
            RenderEffect(mTeleport);
        }
        break;
    case 6:
        DrawPillars(mStage);
        DrawAll(mRocksMove);
        RenderEffect(mLight);
        break;
    case 7:
        DrawPillars(mStage);
        if (!mFinished)
            DrawAll(mRocksMove, mStep);
        RenderEffect(mLight);
        // The burst is drawn only while the stage is unfinished. mCrIndex is always a valid index
        // here because UpdateBursts clamps it.
        if (!mFinished)
            RenderEffect(mCrEffects[mCrIndex]);
        break;
    case kFinale:
        DrawPillars(mStage);
        RenderEffect(mLight);
        RenderEffect(mCrystals[0]);
        // This is the same test UpdateFinale uses, so the second crystal appears on the frame it
        // begins to update.
        if (!IsEmitterAlive(mCrystals[0], kCrystalDoorEmitter))
            RenderEffect(mCrystals[1]);
        break;
    default:
        break;
    }
    // The leaves lie over everything else of the scene.
    DrawLayout(mSwayClock, LayoutPass::kLeavesOnly);
}

// Only the finale can hold the world's end, and only while mFinaleWait says the second crystal
// still runs within its limit.
bool IslandScene::IsBusy() { return mStage == kFinale && mFinaleWait.Holds(mCrystals[1], kFinaleEffect); }

// Marks the stage finished and stops its sound. Stage 1 also clears the fog at once and stage 3
// lights every pillar, because those stages do not read mFinished. The finale has no case, so its
// crystal plays out while IsBusy waits.
void IslandScene::Finish()
{
    mFinished = true;
    switch (mStage) {
    case 1:
        mTimer = 0.0f;
        StopSceneSound("island_f");
        break;
    case 2:
        StopSceneSound("door");
        break;
    case 3:
        mStep = kPillarCount;
        StopSceneSound("light");
        break;
    case 4:
        StopSceneSound("island_l");
        break;
    case 5:
        StopSceneSound("island_su");
        break;
    case 6:
        StopSceneSound("island_s");
        break;
    case 7:
        StopSceneSound("island_ds");
        break;
    default:
        break;
    }
}
