/*
 * Runs the waterfall background, whose stage picks which effects advance, which rock sprites show
 * and which sound plays. SetStage restarts that stage's effects, resets the rock counters to the
 * full set and then removes what earlier stages took away. Update advances the stage's effects and
 * counters and sets the clear colour, and Draw renders the same pieces between the layout's two
 * passes. Finish jumps each stage to the look its Update would end on and stops the sound SetStage
 * started. mStage, mStep, mProgress, mFinished and the rock counters are shared by all four, and
 * IsBusy holds only in the finale.
 */
#include "game/scenes/WaterfallScene.h"

#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Rect.h"
#include "game/scenes/SceneEffects.h"

#include <algorithm>

// Below stage 7 the clear colour is the day colour and above it the evening colour; during stage 7
// ClearColour blends between the two by mProgress.
const Colour WaterfallScene::kDayColour{0.0f, 0.5f, 0.5f, 0.0f};
const Colour WaterfallScene::kEveningColour{1.0f, 0.0f, 1.0f, 0.0f};

namespace {

// Every LoadSprite call reads its named table from this one sprite file.
constexpr const char* kSprites = "waterfall_bk_ex.lua";
// The effect the finale waits for.
constexpr const char* kFinaleEffect = "waterfall_crystal_m";
// The crystal's emitter whose end lets the finale's crystal grow.
constexpr unsigned kCrystalDoorEmitter = 5;
// A ray head's emitters: when the first ends the next head runs, when the
// third ends its rock head is gone.
constexpr unsigned kRayHeadEnd = 0;
constexpr unsigned kRayHeadHit = 2;
// The stage from which the lights are no longer re-armed.
constexpr int kLightsOut = 10;
// Stage 7 is the dusk: before it the day's clear colour, after it the evening's.
constexpr int kDusk = 7;

// Without a SpriteManager singleton every sprite field stays null, which PlaceOf and DrawSliding
// both allow for.
Sprite* LoadSprite(const char* table)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    return sprites ? sprites->CreateSpriteFromFile(kSprites, table) : nullptr;
}

// A null sprite yields a default Vector2, so rest places are still recorded for sprites that
// failed to load.
Vector2 PlaceOf(const Sprite* sprite) { return sprite ? sprite->GetPosition() : Vector2(); }

} // namespace

WaterfallScene::WaterfallScene() = default;

// The sprites and effects belong to their managers.
WaterfallScene::~WaterfallScene() = default;

void WaterfallScene::Load()
{
    // mLoaded turns repeated calls into no-ops, so effects and sprites are not created a second
    // time.
    if (mLoaded)
        return;
    mLoaded = true;
    LoadSceneTable("waterfall_bk.lua", "waterfall_bk");

    mWaterfall = LoadSceneEffect("waterfall_watfall");
    // Each loop runs over the member array's size and takes the name at the same index, so slot i
    // gets the i-th named effect.
    const char* lights[] = {"waterfall_light1", "waterfall_light2", "waterfall_light3", "waterfall_light4"};
    for (size_t i = 0; i < mLights.size(); ++i)
        mLights[i] = LoadSceneEffect(lights[i]);
    mSunRay = LoadSceneEffect("waterfall_sun_ray");
    const char* heads[] = {"waterfall_ray_head1", "waterfall_ray_head2", "waterfall_ray_head3", "waterfall_ray_head4"};
    for (size_t i = 0; i < mRayHeads.size(); ++i)
        mRayHeads[i] = LoadSceneEffect(heads[i]);
    mHeadLight = LoadSceneEffect("waterfall_head_light");
    mPillarLight = LoadSceneEffect("waterfall_pillar_light");
    const char* beams[] = {"waterfall_light31", "waterfall_light32", "waterfall_light33"};
    for (size_t i = 0; i < mBeamLights.size(); ++i)
        mBeamLights[i] = LoadSceneEffect(beams[i]);
    mPillarRays[0] = LoadSceneEffect("waterfall_rey_pillar1");
    mPillarRays[1] = LoadSceneEffect("waterfall_rey_pillar2");
    mCrystals[0] = LoadSceneEffect("waterfall_crystal");
    mCrystals[1] = LoadSceneEffect(kFinaleEffect);
    mFog = LoadSceneEffect("waterfall_fog");
    mSpume = LoadSceneEffect("waterfall_spume");

    mPillar = LoadSprite("Pillar");
    const char* rocks[] = {"WaterfallRock0", "WaterfallRock1", "WaterfallRock2"};
    for (size_t i = 0; i < mRocks.size(); ++i)
        mRocks[i] = LoadSprite(rocks[i]);
    // Rest places are read once here, and DrawSliding always draws from them, so sliding changes
    // only the clip rectangle and never moves the sprite.
    for (size_t i = 0; i < mRocks.size(); ++i)
        mRockPos[i] = PlaceOf(mRocks[i]);
    mHeads[0] = LoadSprite("WaterfallHead0");
    mHeads[1] = LoadSprite("WaterfallHead1");
    for (size_t i = 0; i < mHeads.size(); ++i)
        mHeadPos[i] = PlaceOf(mHeads[i]);
    const char* rockHeads[] = {"RockHead0", "RockHead1", "RockHead2", "RockHead3"};
    for (size_t i = 0; i < mRockHeads.size(); ++i)
        mRockHeads[i] = LoadSprite(rockHeads[i]);
    mForehead = LoadSprite("RockForehead");

    // The starting look has four rock heads, both heads from index 0, three rocks and the
    // forehead, which are the same values SetStage resets to.
    mRockHeadCount = 4;
    mFirstHead = 0;
    mRockCount = 3;
    mForeheadShown = true;
}

void WaterfallScene::SetStage(int stage)
{
    // Every stage change clears mFinished and mProgress and restarts the finale wait, not only the
    // change into the finale.
    mFinished = false;
    mStage = stage;
    mProgress = 0.0f;
    mFinaleWait.Start();
    // Before stage 10 the four lights are re-armed as looping and revived if they have died out,
    // so the lit pillars show whichever stage is entered.
    if (stage < kLightsOut) {
        for (ParticleSystem* light : mLights) {
            if (!light)
                continue;
            light->SetActive(true);
            light->SetLoop(true);
            if (!light->IsAlive())
                light->Restart();
        }
    }
    // Each stage starts from the full rock set, and the cases below take away what earlier stages
    // removed.
    mRockHeadCount = 4;
    mFirstHead = 0;
    mRockCount = 3;
    mForeheadShown = true;
    // From stage 6 on the river runs free: no head, rock or forehead is left.
    const auto riverFree = [this] {
        mRockHeadCount = 0;
        mFirstHead = 2;
        mRockCount = 0;
        mForeheadShown = false;
    };

    switch (stage) {
    case 1:
        RestartEffect(mLights[0]);
        RestartEffect(mSunRay);
        mStep = 0;
        PlaySceneSound("ray1");
        break;
    case 2:
    case 3:
        for (ParticleSystem* head : mRayHeads)
            RestartEffect(head);
        // Stage 3 starts with two rock heads, because stage 2's two rays took the other two, and
        // its mStep of 2 plays heads 2 and 3.
        if (stage == 3)
            mRockHeadCount = 2;
        mStep = stage == 2 ? 0 : 2;
        PlaySceneSound("waterfall_l");
        break;
    case 4:
        mRockHeadCount = 0;
        mFirstHead = 1;
        mRockSlide = 0.0f;
        PlaySceneSound("waterfall");
        break;
    case 5:
        RestartEffect(mWaterfall);
        mRockHeadCount = 0;
        mFirstHead = 2;
        mRockCount = 2;
        mRockSlide = 0.0f;
        PlaySceneSound("waterfall");
        break;
    case 6:
        RestartEffect(mHeadLight);
        riverFree();
        PlaySceneSound("statue_l");
        break;
    case 7:
        RestartEffect(mFog);
        riverFree();
        PlaySceneSound("ambient2");
        break;
    case 8:
        // Clearing the loop lets the third light play out, and stage 9 then switches it off.
        SetEffectLoop(mLights[2], false);
        RestartLooping(mPillarLight);
        RestartLooping(mBeamLights[0]);
        riverFree();
        PlaySceneSound("waterfall_p");
        break;
    case 9:
        if (mLights[2])
            mLights[2]->SetActive(false);
        SetEffectLoop(mLights[0], false);
        SetEffectLoop(mLights[1], false);
        SetEffectLoop(mLights[3], false);
        RestartLooping(mBeamLights[1]);
        RestartEffect(mPillarRays[0]);
        riverFree();
        PlaySceneSound("ray2");
        break;
    case 10:
        RestartEffect(mBeamLights[2]);
        RestartEffect(mPillarRays[1]);
        SetEffectLoop(mBeamLights[1], false);
        SetEffectLoop(mPillarLight, false);
        riverFree();
        PlaySceneSound("ray1");
        // RestartLooping follows RestartEffect, so the third beam ends up looping until the finale
        // clears its loop.
        RestartLooping(mBeamLights[2]);
        break;
    case kFinale:
        SetEffectLoop(mBeamLights[2], false);
        riverFree();
        // mStep goes back to 0 so that the door sound plays just once, when the first crystal's
        // door emitter ends.
        mStep = 0;
        PlaySceneSound("teleport");
        RestartEffect(mCrystals[0]);
        RestartEffect(mCrystals[1]);
        break;
    default:
        break;
    }
}

void WaterfallScene::UpdateLights(float dt)
{
    // All four lights advance, however many of them the stage draws.
    for (ParticleSystem* light : mLights)
        UpdateEffect(light, dt);
}

void WaterfallScene::RenderLights(int count)
{
    // count is clamped to the array size, and stage 1 passes mStep so the lights appear one at a
    // time.
    for (int i = 0; i < count && i < static_cast<int>(mLights.size()); ++i)
        RenderEffect(mLights[i]);
}

void WaterfallScene::UpdateRayHeads(float dt)
{
    UpdateLights(dt);
    // After Finish nothing but the lights advances; mStep stays within the heads because it is
    // capped at first + 1.
    if (mFinished || mStep < 0 || mStep >= static_cast<int>(mRayHeads.size()))
        return;
    ParticleSystem* head = mRayHeads[mStep];
    UpdateEffect(head, dt);
    // Each stage's first ray takes one rock head, its second another.
    const int first = mStage == 2 ? 0 : 2;
    if (!IsEmitterAlive(head, kRayHeadHit))
        mRockHeadCount = (mStage == 2 ? 3 : 1) - (mStep - first);
    if (!IsEmitterAlive(head, kRayHeadEnd)) {
        if (mStep == first)
            PlaySceneSound("waterfall_l");
        // The cap keeps the stage's second head current once it ends. The sound plays only when
        // the first head ends.
        mStep = std::min(mStep + 1, first + 1);
    }
}

void WaterfallScene::UpdateSlides(float dt)
{
    // The waterfall advances in stage 5 only once the rocks have fully slid, and Draw uses the
    // same test. Exact equality holds because mRockSlide reaches kSlideEnd through std::min.
    if (mStage == 5 && mRockSlide == kSlideEnd)
        UpdateEffect(mWaterfall, dt);
    UpdateLights(dt);
    // mProgress slides the head first; once it passes kSlideEnd it is clamped and the rocks slide
    // by the same d each frame.
    const float d = dt * kSlideSpeed;
    mProgress += d;
    if (mProgress > kSlideEnd) {
        mProgress = kSlideEnd;
        // The head is gone; now the rocks below it go.
        const int rocksLeft = mStage == 4 ? 2 : 0;
        if (mRockCount != rocksLeft) {
            PlaySceneSound("waterfall");
            mRockCount = rocksLeft;
        }
        mRockSlide = std::min(mRockSlide + d, kSlideEnd);
    }
}

void WaterfallScene::Update(float dt)
{
    Scene::Update(dt);
    // The spume advances in every stage, including 0.
    UpdateEffect(mSpume, dt);
    switch (mStage) {
    case 1:
        // Only lights already reached advance. For example, after kLightWaits[0] seconds mStep
        // becomes 1 and light 1 restarts, since light 0 was restarted by SetStage, and at 4 the
        // waiting stops.
        for (int i = 0; i < mStep && i < static_cast<int>(mLights.size()); ++i)
            UpdateEffect(mLights[i], dt);
        if (!mFinished) {
            UpdateEffect(mSunRay, dt);
            if (mStep < 4) {
                mProgress += dt;
                if (mProgress > kLightWaits[mStep]) {
                    mProgress = 0.0f;
                    ++mStep;
                    if (mStep < 4) {
                        RestartEffect(mLights[mStep]);
                        PlaySceneSound("ray1");
                    }
                }
            }
        }
        break;
    case 2:
    case 3:
        UpdateRayHeads(dt);
        break;
    case 4:
    case 5:
        UpdateSlides(dt);
        break;
    case 6:
        UpdateEffect(mWaterfall, dt);
        UpdateLights(dt);
        if (!mFinished)
            UpdateEffect(mHeadLight, dt);
        break;
    case 7:
        UpdateEffect(mWaterfall, dt);
        UpdateLights(dt);
        // mProgress rises from 0 to 1 at kDuskSpeed per second, and ClearColour blends the sky by
        // it.
        mProgress = std::min(mProgress + dt * kDuskSpeed, 1.0f);
        if (!mFinished)
            UpdateEffect(mFog, dt);
        break;
    case 8:
        UpdateEffect(mWaterfall, dt);
        UpdateLights(dt);
        UpdateEffect(mPillarLight, dt);
        UpdateEffect(mBeamLights[0], dt);
        break;
    case 9: {
        UpdateEffect(mWaterfall, dt);
        UpdateLights(dt);
        UpdateEffect(mPillarLight, dt);
        UpdateEffect(mPillarRays[0], dt);
        // When the first pillar ray ends, the first beam stops looping and the second beam starts
        // advancing; after Finish the second beam advances at once.
        const bool rayDone = !IsEffectAlive(mPillarRays[0]);
        if (rayDone)
            SetEffectLoop(mBeamLights[0], false);
        if (rayDone || mFinished)
            UpdateEffect(mBeamLights[1], dt);
        UpdateEffect(mBeamLights[0], dt);
        break;
    }
    case 10:
        UpdateEffect(mWaterfall, dt);
        if (!mFinished) {
            UpdateEffect(mPillarLight, dt);
            UpdateEffect(mPillarRays[1], dt);
            UpdateEffect(mBeamLights[1], dt);
        }
        UpdateEffect(mBeamLights[2], dt);
        break;
    case kFinale:
        // The wait advances with the scene's time, and IsBusy reads it.
        mFinaleWait.Advance(dt);
        UpdateEffect(mWaterfall, dt);
        UpdateEffect(mBeamLights[2], dt);
        UpdateEffect(mCrystals[0], dt);
        // The finale crystal advances only after emitter 5 of the first crystal has ended, and
        // mStep makes the door sound play once.
        if (!IsEmitterAlive(mCrystals[0], kCrystalDoorEmitter)) {
            UpdateEffect(mCrystals[1], dt);
            if (mStep == 0) {
                PlaySceneSound("door_crystal2");
                mStep = 1;
            }
        }
        break;
    default:
        break;
    }
    // The clear colour is set each frame after the stage's logic, so the dusk blend follows this
    // frame's mProgress.
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->SetClearColour(ClearColour());
}

Colour WaterfallScene::ClearColour() const
{
    if (mStage < kDusk)
        return kDayColour;
    if (mStage > kDusk)
        return kEveningColour;
    // For example, with mProgress 0.5 each channel lies halfway between the day value and the
    // evening value.
    return Colour(kDayColour.r + (kEveningColour.r - kDayColour.r) * mProgress,
                  kDayColour.g + (kEveningColour.g - kDayColour.g) * mProgress,
                  kDayColour.b + (kEveningColour.b - kDayColour.b) * mProgress,
                  kDayColour.a + (kEveningColour.a - kDayColour.a) * mProgress);
}

// The sprite stays at its rest place while the kClipWidth by kClipHeight rectangle is shifted down
// by slide; a slide of 0 gives the still look.
void WaterfallScene::DrawSliding(Sprite* sprite, const Vector2& place, float slide)
{
    if (sprite)
        sprite->DrawClip(place.x, place.y,
                         Rect(place.x, place.y + slide, place.x + kClipWidth, place.y + slide + kClipHeight));
}

// Only what the counters say remains is drawn. mFirstHead skips heads already taken, and std::max
// keeps the start index from going negative.
void WaterfallScene::DrawRocks()
{
    if (mForeheadShown)
        DrawAtOwnPlace(mForehead);
    for (int i = 0; i < mRockCount && i < static_cast<int>(mRocks.size()); ++i)
        DrawSliding(mRocks[i], mRockPos[i], 0.0f);
    for (int i = std::max(mFirstHead, 0); i < static_cast<int>(mHeads.size()); ++i)
        DrawSliding(mHeads[i], mHeadPos[i], 0.0f);
    for (int i = 0; i < mRockHeadCount && i < static_cast<int>(mRockHeads.size()); ++i)
        DrawAtOwnPlace(mRockHeads[i]);
}

void WaterfallScene::Draw()
{
    // The layout without leaves goes first and the leaves pass goes last, so every stage piece
    // sits between the two.
    DrawLayout(mSwayClock, LayoutPass::kWithoutLeaves);
    RenderEffect(mSpume);
    DrawAtOwnPlace(mPillar);
    const int allLights = static_cast<int>(mLights.size());
    switch (mStage) {
    case 0:
        DrawRocks();
        break;
    case 1:
        DrawRocks();
        if (!mFinished)
            RenderEffect(mSunRay);
        RenderLights(mStep);
        break;
    case 2:
    case 3:
        DrawRocks();
        RenderLights(allLights);
        if (!mFinished && mStep >= 0 && mStep < static_cast<int>(mRayHeads.size()))
            RenderEffect(mRayHeads[mStep]);
        break;
    case 4:
        DrawRocks();
        RenderLights(allLights);
        // The rock can move only after the head has, because mRockSlide grows only once mProgress
        // has reached kSlideEnd.
        DrawSliding(mHeads[0], mHeadPos[0], mProgress);
        DrawSliding(mRocks[2], mRockPos[2], mRockSlide);
        break;
    case 5:
        if (mRockSlide == kSlideEnd)
            RenderEffect(mWaterfall);
        DrawRocks();
        RenderLights(allLights);
        DrawSliding(mHeads[1], mHeadPos[1], mProgress);
        DrawSliding(mRocks[1], mRockPos[1], mRockSlide);
        DrawSliding(mRocks[0], mRockPos[0], mRockSlide);
        break;
    case 6:
        RenderEffect(mWaterfall);
        RenderLights(allLights);
        if (!mFinished)
            RenderEffect(mHeadLight);
        break;
    case 7:
        RenderEffect(mWaterfall);
        RenderLights(allLights);
        if (!mFinished)
            RenderEffect(mFog);
        break;
    case 8:
        RenderEffect(mWaterfall);
        RenderLights(allLights);
        RenderEffect(mPillarLight);
        RenderEffect(mBeamLights[0]);
        break;
    case 9:
        RenderEffect(mWaterfall);
        // Once stage 9 is finished, the four lights are no longer drawn.
        if (!mFinished)
            RenderLights(allLights);
        RenderEffect(mPillarLight);
        if (!mFinished)
            RenderEffect(mPillarRays[0]);
        RenderEffect(mBeamLights[0]);
        RenderEffect(mBeamLights[1]);
        break;
    case 10:
        RenderEffect(mWaterfall);
        if (!mFinished) {
            RenderEffect(mPillarLight);
            RenderEffect(mPillarRays[1]);
            RenderEffect(mBeamLights[1]);
        }
        RenderEffect(mBeamLights[2]);
        break;
    case kFinale:
        RenderEffect(mWaterfall);
        RenderEffect(mBeamLights[2]);
        RenderEffect(mCrystals[0]);
        if (!IsEmitterAlive(mCrystals[0], kCrystalDoorEmitter))
            RenderEffect(mCrystals[1]);
        break;
    default:
        break;
    }
    DrawLayout(mSwayClock, LayoutPass::kLeavesOnly);
}

// Outside the finale the scene is never busy; in it, mFinaleWait decides from the finale crystal
// and its effect name.
bool WaterfallScene::IsBusy() { return mStage == kFinale && mFinaleWait.Holds(mCrystals[1], kFinaleEffect); }

void WaterfallScene::Finish()
{
    // Each case sets the end look directly and stops the sound its stage started in SetStage.
    // Stages 0 and 11 only set mFinished.
    mFinished = true;
    switch (mStage) {
    case 1:
        // An mStep of 4 draws all four lights and ends the waiting in Update.
        mStep = 4;
        StopSceneSound("ray1");
        break;
    case 2:
        mRockHeadCount = 2;
        StopSceneSound("waterfall_l");
        break;
    case 3:
        mRockHeadCount = 0;
        StopSceneSound("waterfall_l");
        break;
    case 4:
    case 5:
        mRockCount = mStage == 4 ? 2 : 0;
        mProgress = kSlideEnd;
        mRockSlide = kSlideEnd;
        StopSceneSound("waterfall");
        break;
    case 6:
        StopSceneSound("statue_l");
        break;
    case 7:
        mProgress = 1.0f;
        StopSceneSound("ambient2");
        break;
    case 8:
        StopSceneSound("waterfall_p");
        break;
    case 9:
        StopSceneSound("ray2");
        break;
    case 10:
        StopSceneSound("ray1");
        break;
    default:
        break;
    }
}
