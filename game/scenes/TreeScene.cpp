/*
 * Drives the tree world's background through stages 0 to 10 and the finale: rain and a grey veil
 * clear, rays light four pillars, four chains and a shackle break, the pillars' energy flows into
 * the tree, leaves grow, night falls, the moon moves, and the tree lights up with fire. SetStage
 * sets each stage's start values and restarts its effects and sound. Update moves the day sky and
 * then the stage's pieces, and Draw draws the sky, the layout and then the stage's pieces. The
 * members mFade, mBlend, mStep, mLitPillars and mBrokenChains mean different things in different
 * stages, so a change to one stage must check what the others read from them.
 */
#include "game/scenes/TreeScene.h"

#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Util/MathUtil.h"
#include "game/scenes/SceneEffects.h"

#include <algorithm>

namespace {

const char kExtras[] = "tree_bk_ex.lua";

const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Colour kNightSky{0.3f, 0.2f, 0.3f, 1.0f};
const Colour kNightLayer{0.3f, 0.3f, 0.8f, 1.0f};
const Colour kClearColour{0.0f, 0.3f, 0.6f, 0.0f};

// The rates and marks of the stages, compared as floats: 0.3 as a double is
// not the float 0.3, and the fire of stage 10 shows only at exactly that.
constexpr float kVeilStart = 0.4f;
// The veil's alpha. Stage 1 starts at 0.4 and, after one second of rain, falls at 0.5 a second to
// 0.2, which takes 0.4 seconds. Stage 2 clears it from 0.2 at 0.05 a second, which takes 4
// seconds.
constexpr float kVeilCleared = 0.2f;
constexpr float kRainSeconds = 1.0f;
constexpr float kVeilFall = 0.5f;
constexpr float kVeilClearing = 0.05f;
constexpr float kCloudClearing = 0.1f;
// Stage 7 grows the leaves' scale at 0.2 a second, reaching full size in 5 seconds. Stage 8 blends
// toward night at 0.3 a second, which takes about 3.3 seconds.
constexpr float kLeafGrowth = 0.2f;
constexpr float kNightFall = 0.3f;
// In stage 10 the tree light's alpha rises at 0.1 a second to 0.3, which it reaches after 3
// seconds; the fire starts then.
constexpr float kTreeLightRise = 0.1f;
constexpr float kTreeLightFull = 0.3f;
// Stage 10's countdown falls from 4 at 0.5 a second. The glow is drawn below 1 (after 6 seconds);
// tree_l1 sounds and the glow runs below 0 (after 8); the leaves turn additive below -1.1 (after
// 10.2); and the countdown stops at -100.
constexpr float kCountdownStart = 4.0f;
constexpr float kCountdownRate = 0.5f;
constexpr float kCountdownFloor = -100.0f;
constexpr float kGlowShows = 1.0f;
constexpr float kLeavesAdditive = -1.1f;
// The sway of the crown's leaves.
constexpr float kLeafTimeRate = 0.5f;
constexpr float kLeafWobble = 0.0033333334f;
constexpr float kLeafTurnRate = 0.01f;
constexpr float kLeafTurn = -0.16666667f;

constexpr int kChainCount = 4;
constexpr int kPillarCount = 4;

AnimSprite* ExtraAnim(const char* table)
{
    return SpriteManager::GetSingleton()->CreateAnimSpriteFromFile(kExtras, table);
}
Sprite* ExtraSprite(const char* table) { return SpriteManager::GetSingleton()->CreateSpriteFromFile(kExtras, table); }

void Tint(BaseSprite* sprite, const Colour& colour)
{
    if (sprite)
        sprite->SetColour(colour);
}

// white + (night - white) * blend
Colour Towards(const Colour& night, float blend)
{
    // Worked example: the night sky (0.3, 0.2, 0.3, 1) at blend 0.5 gives (0.65, 0.6, 0.65, 1).
    // Blend 0 gives white and blend 1 the night colour.
    Colour colour = night - kWhite;
    colour *= blend;
    colour += kWhite;
    return colour;
}

// Adds by and clamps from above to cap; Fall below is the mirror image, clamping from below to
// floor.
void Rise(float& value, float by, float cap)
{
    value += by;
    if (value > cap)
        value = cap;
}

void Fall(float& value, float by, float floor)
{
    value -= by;
    if (value < floor)
        value = floor;
}

} // namespace

TreeScene::TreeScene() = default;

TreeScene::~TreeScene() = default;

void TreeScene::Load()
{
    if (mLoaded)
        return;
    mLoaded = true;
    // The leaf positions are read before the layout. SetStage(0) comes last because it tints the
    // layout objects and the leaf sprite, which must be loaded by then.
    LoadLeaves();
    LoadSceneTable("tree_bk.lua", "tree_bk");
    LoadSprites();
    LoadEffects();
    // A sprite of the texture "empty", tinted grey and stretched over the 800 by 600 screen as the
    // veil of stages 0 to 2.
    mVeil = SpriteManager::GetSingleton()->CreateSprite("empty");
    mBrokenChains = 0;
    SetStage(0);
}

void TreeScene::LoadLeaves()
{
    ReadTableFromFile("leaves.lua", "Leaves", [this](const LuaObject& leaves) {
        ForEachValue(leaves, [this](const LuaObject& entry) {
            TreeLeaf leaf;
            // Each entry must be a table of three numbers {x, y, frame}; other entries are
            // skipped. Frames outside 0 to 3 are kept but never drawn.
            if (entry.IsTable() && entry.GetFloats3(leaf.pos.x, leaf.pos.y, leaf.frame))
                mLeaves.push_back(leaf);
        });
    });
}

void TreeScene::LoadSprites()
{
    mLeafSprite = ExtraAnim("Leaves");
    mMoonMove = ExtraAnim("MoonMove");
    mMoon = ExtraAnim("Moon");
    mTreeLight = ExtraAnim("TreeLight");
    mSky = {ExtraAnim("Sky_01"), ExtraAnim("Sky_02"), ExtraAnim("Sky_03")};
    mShackle = ExtraSprite("Shackle");
    mChains = {ExtraSprite("Chains_01"), ExtraSprite("Chains_02"), ExtraSprite("Chains_03"), ExtraSprite("Chains_04")};
}

void TreeScene::LoadEffects()
{
    // Loads four effects named by the prefix plus 1 to 4; for example, "tree_chain" gives
    // tree_chain1 to tree_chain4.
    auto four = [](const char* prefix, std::array<ParticleSystem*, 4>& effects) {
        for (size_t i = 0; i < effects.size(); ++i)
            effects[i] = LoadSceneEffect(prefix + std::to_string(i + 1));
    };
    mRain = LoadSceneEffect("tree_rain");
    four("tree_pillar_light", mPillarLights);
    four("tree_rey_pillar", mRays);
    four("tree_chain", mChainBursts);
    four("tree_energy", mEnergies);
    mShackleBurst = LoadSceneEffect("tree_shackle_balst");
    mFire = LoadSceneEffect("tree_fire");
    mCrystals = {LoadSceneEffect("tree_crystal"), LoadSceneEffect("tree_crystal_m")};
    mTreeGlow = LoadSceneEffect("tree_l_l");
}

void TreeScene::SetLayerColour(const Colour& colour)
{
    // Every layout object and the leaf sprite take the colour; the night sky sprite is tinted
    // separately.
    for (SceneObject& object : mObjects)
        Tint(object.object, colour);
    Tint(mLeafSprite, colour);
}

void TreeScene::SetDayColours()
{
    Tint(mSky[2], kWhite);
    SetLayerColour(kWhite);
}

void TreeScene::SetNightColours()
{
    // Stages past 8 start with every chain and the shackle gone and the leaves at full size,
    // whatever stages ran before.
    mBrokenChains = kChainCount;
    mShackleShown = false;
    mFade = 1.0f;
    Tint(mSky[2], kNightSky);
    SetLayerColour(kNightLayer);
}

void TreeScene::RelightPillars()
{
    // Only lights that have died are restarted, so a light still looping from stage 3 goes on
    // without a jump.
    for (ParticleSystem* light : mPillarLights)
        if (!IsEffectAlive(light))
            RestartLooping(light);
}

void TreeScene::SetStage(int stage)
{
    EnterStage(stage);
    mFinaleWait.Start();
    // A stage outside the range keeps its number and resets the flags, but no colour or effect
    // changes.
    if (stage < 0 || stage > kFinale)
        return;
    // Day colours up to stage 8, so that stage 8 starts from white and blends to night; later
    // stages take the night colours at once.
    if (stage <= 8)
        SetDayColours();
    else
        SetNightColours();
    switch (stage) {
    case 0:
    case 1:
        mFade = kVeilStart;
        mBrokenChains = 0;
        mShackleShown = true;
        mStep = 0;
        Tint(mSky[0], kWhite);
        Tint(mSky[1], kWhite);
        if (stage == 0) {
            RestartLooping(mRain);
        } else {
            // Stage 1 uses mBlend as the seconds of rain before the veil falls.
            mBlend = 0.0f;
            PlaySceneSound("rain1");
        }
        break;
    case 2:
        mFade = kVeilCleared;
        // Here mBlend is the clouds' alpha, which stage 2 fades from 1 to 0.
        mBlend = 1.0f;
        mBrokenChains = 0;
        mShackleShown = true;
        mStep = 0;
        PlaySceneSound("ambient1");
        break;
    case 3:
        // mStep is the number of rays sent, starting with the first; mLitPillars counts the
        // pillars lit so far.
        mStep = 1;
        mBrokenChains = 0;
        mLitPillars = 0;
        mShackleShown = true;
        for (ParticleSystem* ray : mRays)
            RestartEffect(ray);
        for (ParticleSystem* light : mPillarLights)
            RestartLooping(light);
        PlaySceneSound("ray1");
        break;
    case 4:
        mStep = 0;
        mBrokenChains = 0;
        mShackleShown = true;
        // mStep is the chain being broken, 0 to 3. The bursts all restart together, but only burst
        // mStep is updated and drawn.
        for (ParticleSystem* burst : mChainBursts)
            RestartEffect(burst);
        RelightPillars();
        PlaySceneSound("tree_chain");
        break;
    case 5:
        mBrokenChains = kChainCount;
        mShackleShown = true;
        RestartEffect(mShackleBurst);
        RelightPillars();
        PlaySceneSound("tree_lock");
        break;
    case 6:
        mBrokenChains = kChainCount;
        mShackleShown = false;
        // mLitPillars now counts the energies flowing, starting at one; the first pillar's light
        // stops looping as its energy leaves.
        mLitPillars = 1;
        SetEffectLoop(mPillarLights[0], false);
        RelightPillars();
        for (ParticleSystem* energy : mEnergies)
            RestartEffect(energy);
        PlaySceneSound("tree_ray");
        break;
    case 7:
        mBrokenChains = kChainCount;
        mShackleShown = false;
        // mFade becomes the leaves' scale, growing from 0.
        mFade = 0.0f;
        PlaySceneSound("tree_leaves");
        break;
    case 8:
        mBrokenChains = kChainCount;
        mShackleShown = false;
        mFade = 1.0f;
        // mBlend is the night blend that Towards reads, rising from 0.
        mBlend = 0.0f;
        PlaySceneSound("tree_night");
        break;
    case 9:
        mFade = 1.0f;
        if (mMoonMove)
            mMoonMove->ResetTime();
        PlaySceneSound("ambient3");
        break;
    case 10:
        mFade = 1.0f;
        mBlend = 0.0f;
        // mBlend is the tree light's alpha, and mStep records whether tree_part has sounded.
        mCountdown = kCountdownStart;
        mStep = 0;
        mBrokenChains = 0; // here: whether "tree_l1" has come
        RestartEffect(mFire);
        RestartEffect(mTreeGlow);
        PlaySceneSound("tree_l");
        break;
    case kFinale:
        mStep = 0;
        RestartEffect(mCrystals[0]);
        RestartEffect(mCrystals[1]);
        PlaySceneSound("teleport");
        break;
    }
}

void TreeScene::Update(float dt)
{
    Scene::Update(dt);
    // The night sky sprite animates in every stage, whatever UpdateStage does.
    UpdateSprite(mSky[2], dt);
    UpdateStage(dt);
}

void TreeScene::UpdateStage(float dt)
{
    switch (mStage) {
    case 0:
        UpdateSprite(mSky[0], dt);
        UpdateSprite(mSky[1], dt);
        UpdateEffect(mRain, dt);
        break;
    case 1:
        UpdateSprite(mSky[0], dt);
        UpdateSprite(mSky[1], dt);
        mBlend += dt;
        // After one second the veil starts falling and the rain stops looping; the clamp holds the
        // veil at 0.2, where stage 2 takes it over.
        if (mBlend > kRainSeconds) {
            mFade -= dt * kVeilFall;
            SetEffectLoop(mRain, false);
        }
        if (mFade < kVeilCleared)
            mFade = kVeilCleared;
        UpdateEffect(mRain, dt);
        break;
    case 2:
        UpdateSprite(mSky[0], dt);
        UpdateSprite(mSky[1], dt);
        Fall(mFade, dt * kVeilClearing, 0.0f);
        Fall(mBlend, dt * kCloudClearing, 0.0f);
        for (AnimSprite* cloud : {mSky[0], mSky[1]})
            if (cloud)
                cloud->SetColourRGBA(1.0f, 1.0f, 1.0f, mBlend);
        break;
    case 3:
        UpdateRays(dt);
        break;
    case 4:
        UpdateChains(dt);
        break;
    case 5:
        UpdatePillarLights(kPillarCount, dt);
        if (!mFinished) {
            UpdateEffect(mShackleBurst, dt);
            // The shackle vanishes when the burst's first emitter ends. After Finish the burst is
            // no longer updated, and Finish has already hidden the shackle.
            if (!IsEmitterAlive(mShackleBurst, 0))
                mShackleShown = false;
        }
        break;
    case 6:
        UpdateEnergies(dt);
        break;
    case 7:
        Rise(mFade, dt * kLeafGrowth, 1.0f);
        break;
    case 8:
        Rise(mBlend, dt * kNightFall, 1.0f);
        UpdateNightFall();
        break;
    case 9:
        UpdateSprite(mMoonMove, dt);
        break;
    case 10:
        UpdateTreeLight(dt);
        break;
    case kFinale:
        UpdateFinale(dt);
        break;
    }
}

void TreeScene::UpdatePillarLights(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        UpdateEffect(mPillarLights[i], dt);
}

// One ray after the other falls on its pillar, the newest at twice the pace;
// each one that ends lights its pillar and sends the next.
void TreeScene::UpdateRays(float dt)
{
    UpdatePillarLights(mLitPillars, dt);
    if (mFinished || mStep < 1)
        return;
    for (int i = 0; i < mStep; ++i)
        UpdateEffect(mRays[i], dt);
    // The newest ray is updated a second time, so it runs at twice the pace of the rays before it.
    ParticleSystem* newest = mRays[mStep - 1];
    UpdateEffect(newest, dt);
    // When the newest ray's first emitter ends, its pillar lights and the next ray starts. The
    // counts stop at 4 and ray1 sounds only for rays 2 to 4, so once the fourth ray has ended this
    // branch repeats without effect.
    if (!IsEmitterAlive(newest, 0)) {
        if (mStep <= 3)
            PlaySceneSound("ray1");
        mStep = std::min(mStep + 1, kPillarCount);
        mLitPillars = std::min(mLitPillars + 1, kPillarCount);
    }
}

// The chains break one after the other: each vanishes when its burst's
// second emitter ends, and the next burst follows once the whole one ends.
void TreeScene::UpdateChains(float dt)
{
    UpdatePillarLights(kPillarCount, dt);
    if (mFinished || mStep > 3)
        return;
    ParticleSystem* burst = mChainBursts[mStep];
    UpdateEffect(burst, dt);
    // The test mStep == mBrokenChains lets each burst break only its own chain, and only once. For
    // example, with mStep 2 and mBrokenChains 2, chain 2 goes, and later frames of the same burst
    // see 3, which no longer matches 2.
    if (!IsEmitterAlive(burst, 1) && mStep == mBrokenChains)
        ++mBrokenChains;
    // When the whole burst has died, the next chain's burst starts. tree_chain sounds for bursts 2
    // to 4; after the fourth, mStep is 4 and the early return stops all burst updates.
    if (!IsEffectAlive(burst)) {
        if (mStep <= 2)
            PlaySceneSound("tree_chain");
        ++mStep;
    }
}

// The pillars' energy flows into the tree one after the other, and each
// pillar's light goes out as its energy leaves.
void TreeScene::UpdateEnergies(float dt)
{
    if (mFinished)
        return;
    // Keeps the index mLitPillars - 1 below at 0 or more.
    if (mLitPillars < 1)
        mLitPillars = 1;
    UpdatePillarLights(kPillarCount, dt);
    for (int i = 0; i < mLitPillars; ++i)
        UpdateEffect(mEnergies[i], dt);
    // When the newest energy's emitter ends, the next energy starts and that pillar's light stops
    // looping. For example, with mLitPillars 1, energy 0 ends, light 1 stops and the count becomes
    // 2.
    if (!IsEmitterAlive(mEnergies[mLitPillars - 1], 0)) {
        if (mLitPillars < kPillarCount) {
            PlaySceneSound("tree_ray");
            SetEffectLoop(mPillarLights[mLitPillars], false);
        }
        mLitPillars = std::min(mLitPillars + 1, kPillarCount);
    }
}

void TreeScene::UpdateNightFall()
{
    if (mSky[2])
        mSky[2]->SetColour(Towards(kNightSky, mBlend));
    // Called on every frame of stage 8, so the sky and the layers follow mBlend as it rises.
    SetLayerColour(Towards(kNightLayer, mBlend));
}

void TreeScene::UpdateTreeLight(float dt)
{
    mBlend += dt * kTreeLightRise;
    // Once the alpha reaches 0.3 it is held there exactly, the fire runs, and tree_part sounds
    // once through mStep; DrawStage renders the fire only at that exact value.
    if (mBlend > kTreeLightFull) {
        mBlend = kTreeLightFull;
        UpdateEffect(mFire, dt);
        if (mStep == 0) {
            if (!mFinished)
                PlaySceneSound("tree_part");
            mStep = 1;
        }
    }
    if (mTreeLight) {
        mTreeLight->SetColourRGBA(1.0f, 1.0f, 1.0f, mBlend);
        mTreeLight->Update(dt);
    }
    mCountdown -= dt * kCountdownRate;
    if (mCountdown < 0.0f) {
        // In this stage mBrokenChains is only a flag that tree_l1 has sounded; after Finish the
        // flag is set without the sound.
        if (mBrokenChains == 0) {
            if (!mFinished)
                PlaySceneSound("tree_l1");
            mBrokenChains = 1;
        }
        if (!mFinished)
            UpdateEffect(mTreeGlow, dt);
        // The floor stops the countdown once it has passed every mark.
        if (mCountdown < kCountdownFloor)
            mCountdown = kCountdownFloor;
    }
}

void TreeScene::UpdateFinale(float dt)
{
    mFinaleWait.Advance(dt);
    UpdateEffect(mCrystals[0], dt);
    // The second crystal, and its sound once, follow when the first crystal's emitter 3 ends; the
    // fire from stage 10 keeps burning.
    if (!IsEmitterAlive(mCrystals[0], 3)) {
        UpdateEffect(mCrystals[1], dt);
        if (mStep == 0) {
            PlaySceneSound("door_crystal2");
            mStep = 1;
        }
    }
    UpdateEffect(mFire, dt);
}

void TreeScene::Draw()
{
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->SetClearColour(kClearColour);
    // Reset to alpha blending on every frame because stage 10 and the finale switch the leaf
    // sprite to additive in DrawStage.
    if (mLeafSprite)
        mLeafSprite->SetBlendMode(BlendMode::Alpha);
    // The sky goes under the layout, and the stage's pieces go over it.
    DrawSky();
    Scene::Draw();
    DrawStage();
}

void TreeScene::DrawSky()
{
    auto drawMoon = [this] {
        if (mMoon)
            mMoon->DrawEx(mMoon->GetPosition().x, mMoon->GetPosition().y, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    };
    switch (mStage) {
    case 0:
    case 1:
        DrawOnTrack(mSky[0]);
        DrawOnTrack(mSky[1]);
        break;
    case 2:
        DrawOnTrack(mSky[2]);
        DrawOnTrack(mSky[0]);
        DrawOnTrack(mSky[1]);
        break;
    case 9:
        DrawOnTrack(mSky[2]);
        // The moon moves along its track in stage 9 until the stage is finished. After that, and
        // in stage 10 and the finale, it is drawn still at its own position.
        if (!mFinished)
            DrawOnTrack(mMoonMove);
        else
            drawMoon();
        break;
    case 10:
    case kFinale:
        DrawOnTrack(mSky[2]);
        drawMoon();
        break;
    default:
        DrawOnTrack(mSky[2]);
        break;
    }
}

void TreeScene::RenderPillarLights(int count)
{
    for (int i = 0; i < count; ++i)
        RenderEffect(mPillarLights[i]);
}

void TreeScene::DrawStage()
{
    switch (mStage) {
    case 0:
    case 1:
    case 2:
        DrawChains();
        if (mVeil) {
            mVeil->SetColourRGBA(0.3f, 0.3f, 0.3f, mFade);
            // The veil covers the whole 800 by 600 screen in dark grey with alpha mFade; the rain
            // is drawn over it only in stages 0 and 1.
            mVeil->DrawScale(0, 0, 800, 600);
        }
        if (mStage != 2)
            RenderEffect(mRain);
        break;
    case 3:
        DrawChains();
        if (!mFinished)
            for (int i = 0; i < mStep; ++i)
                RenderEffect(mRays[i]);
        RenderPillarLights(mLitPillars);
        break;
    case 4:
        DrawChains();
        RenderPillarLights(kPillarCount);
        // mStep passes 3 after the fourth burst, and this test keeps the index in range.
        if (!mFinished && mStep <= 3)
            RenderEffect(mChainBursts[mStep]);
        break;
    case 5:
        DrawChains();
        RenderPillarLights(kPillarCount);
        if (!mFinished)
            RenderEffect(mShackleBurst);
        break;
    case 6:
        if (!mFinished) {
            RenderPillarLights(kPillarCount);
            for (int i = 0; i < mLitPillars; ++i)
                RenderEffect(mEnergies[i]);
        }
        break;
    case 7:
    case 8:
    case 9:
        DrawLeaves();
        break;
    case 10:
        if (mTreeLight) {
            mTreeLight->SetBlendMode(BlendMode::Add);
            mTreeLight->DrawAnimated();
        }
        // Compared against the countdown, so the leaves turn additive 10.2 seconds into the stage,
        // or at once after Finish sets the countdown to -100.
        if (mCountdown < kLeavesAdditive && mLeafSprite)
            mLeafSprite->SetBlendMode(BlendMode::Add);
        DrawLeaves();
        if (mBlend == kTreeLightFull)
            RenderEffect(mFire);
        if (mCountdown < kGlowShows && !mFinished)
            RenderEffect(mTreeGlow);
        break;
    case kFinale:
        if (mTreeLight) {
            // The finale draws the tree light at the full 0.3 alpha without advancing it.
            mTreeLight->SetColourRGBA(1.0f, 1.0f, 1.0f, kTreeLightFull);
            mTreeLight->SetBlendMode(BlendMode::Add);
            mTreeLight->DrawAnimated();
        }
        if (mLeafSprite)
            mLeafSprite->SetBlendMode(BlendMode::Add);
        DrawLeaves();
        RenderEffect(mFire);
        RenderEffect(mCrystals[0]);
        if (!IsEmitterAlive(mCrystals[0], 3))
            RenderEffect(mCrystals[1]);
        break;
    }
}

void TreeScene::DrawChains()
{
    // Broken chains are the lowest indexes: mBrokenChains 2 draws chains 2 and 3 only, and 4 draws
    // none.
    for (int k = mBrokenChains; k < kChainCount; ++k)
        DrawAtOwnPlace(mChains[k]);
    if (mShackleShown)
        DrawAtOwnPlace(mShackle);
}

void TreeScene::DrawLeaves()
{
    if (!mLeafSprite)
        return;
    // The leaves sway by mSwayClock, which runs even while the scene clock holds animated objects
    // back.
    const float t = mSwayClock * kLeafTimeRate;
    for (const TreeLeaf& leaf : mLeaves) {
        // Written as a negated range test so that a NaN frame is skipped too; only frames 0 to 3
        // are drawn, truncated to whole frames.
        if (!(leaf.frame >= 0.0f && leaf.frame <= 3.0f))
            continue;
        // Each leaf circles its place with radius 1 at a rate set by its x, and turns by up to
        // kLeafTurn at a rate set by its y, so leaves in different places move out of step. mFade
        // scales each leaf on both axes.
        const float wobble = t * leaf.pos.x * kLeafWobble;
        mLeafSprite->DrawFrameEx(leaf.pos.x + Cos(wobble), leaf.pos.y + Sin(wobble), static_cast<uint16_t>(leaf.frame),
                                 mFade, mFade, Cos(t * leaf.pos.y * kLeafTurnRate) * kLeafTurn, 0.0f, 0.0f);
    }
}

// Busy only in the finale, for as long as mFinaleWait says for the second crystal.
bool TreeScene::IsBusy() { return mStage == kFinale && mFinaleWait.Holds(mCrystals[1], "tree_crystal_m"); }

void TreeScene::Finish()
{
    // Each branch puts the stage's values at their end look; for example, stage 3 marks all four
    // rays sent and all pillars lit. Stages 0 and 1 and the finale have no branch.
    mFinished = true;
    switch (mStage) {
    case 2:
        mFade = 0.0f;
        mBlend = 0.0f;
        StopSceneSound("ambient1");
        break;
    case 3:
        mStep = kPillarCount;
        mLitPillars = kPillarCount;
        StopSceneSound("ray1");
        break;
    case 4:
        mBrokenChains = kChainCount;
        StopSceneSound("tree_chain");
        break;
    case 5:
        mShackleShown = false;
        StopSceneSound("tree_lock");
        break;
    case 6:
        StopSceneSound("tree_ray");
        break;
    case 7:
        mFade = 1.0f;
        StopSceneSound("tree_leaves");
        break;
    case 8:
        mBlend = 1.0f;
        StopSceneSound("tree_night");
        break;
    case 9:
        StopSceneSound("ambient3");
        break;
    case 10:
        mBlend = kTreeLightFull;
        mCountdown = kCountdownFloor;
        StopSceneSound("tree_l");
        StopSceneSound("tree_part");
        StopSceneSound("tree_l1");
        break;
    }
}
