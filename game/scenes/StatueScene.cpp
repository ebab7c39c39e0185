/*
 * Drives the world 3 background through stages 1 to 9 and the finale. SetStage restarts the
 * sprites, effects and sounds of one stage. Update moves the base layout and then that stage's
 * pieces, and Draw sets the clear colour, draws the layout and then the same pieces in layer
 * order. Each stage waits on earlier pieces through Awaits, which gives way once the stage has run
 * kLongestStage seconds, and mCueDone lets a one-off sound fire once per stage. Finish sets
 * mFinished, which the update and draw branches test to show the stage's end look, and stops the
 * stage's sounds.
 */
#include "game/scenes/StatueScene.h"

#include "engine/Log/FileReport.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "game/scenes/SceneEffects.h"

namespace {

// The sprites and the two light positions come from this script; the layout itself comes from
// statue_bk.lua.
constexpr const char* kExtras = "statue_bk_ex.lua";
// The effect the finale waits for.
constexpr const char* kFinaleEffect = "statue_crystal_m";
const Colour kClearColour{0.0f, 0.3f, 0.6f, 0.0f};
// The emitters whose end moves a stage on: a ray's, the creation's burst,
// the wings' gathering light and the crystal's door.
constexpr unsigned kRayEmitter = 0;
constexpr unsigned kCreateEmitter = 0;
constexpr unsigned kWingsEmitter = 5;
constexpr unsigned kCrystalDoorEmitter = 3;

AnimSprite* ExtraAnim(const char* table)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    // With no sprite manager the sprite stays null, which every SceneEffects call accepts.
    return sprites ? sprites->CreateAnimSpriteFromFile(kExtras, table) : nullptr;
}

template <size_t N>
void LoadEffects(std::array<ParticleSystem*, N>& effects, std::initializer_list<const char*> names)
{
    // Fills the array in list order. The list must name no more entries than the array has slots,
    // because i is not bounded by N. Slots past the end of the list keep their earlier value.
    size_t i = 0;
    for (const char* name : names)
        effects[i++] = LoadSceneEffect(name);
}

template <size_t N>
void LoadSprites(std::array<AnimSprite*, N>& sprites, std::initializer_list<const char*> names)
{
    size_t i = 0;
    for (const char* name : names)
        sprites[i++] = ExtraAnim(name);
}

void MoveEffect(ParticleSystem* effect, const Vector2& to)
{
    if (effect)
        effect->SetPosition(to);
}

} // namespace

StatueScene::StatueScene() = default;

// The sprites and effects belong to their managers.
StatueScene::~StatueScene() = default;

void StatueScene::LoadLightPositions()
{
    LuaScript script;
    // The status decides below whether a bad point is reported: when the file did not run, each
    // position keeps its default and nothing more is reported.
    const int status = script.DoFile(kExtras, true);
    LuaStackGuard guard(script);
    const std::pair<const char*, Vector2*> points[] = {{"pillarlight_right", &mPillarLightPos},
                                                       {"handlight_right", &mHandLightPos}};
    // Each global must be a table of two numbers {x, y}; anything else leaves that position as it
    // was.
    for (const auto& [name, point] : points) {
        float x = 0.0f, y = 0.0f;
        LuaObject global = script.GetGlobal(name);
        if (global.IsTable() && global.GetFloats2(x, y))
            *point = Vector2(x, y);
        else if (status == 0)
            ReportBadFile("%s: \"%s\" is not a point {x, y}; its light stands at (%g, %g)", kExtras, name,
                          static_cast<double>(point->x), static_cast<double>(point->y));
    }
}

void StatueScene::Load()
{
    if (mLoaded)
        return;
    // Set first so that a second Load returns at once. The light positions are read before the
    // effects that are moved to them.
    mLoaded = true;
    LoadLightPositions();
    LoadSceneTable("statue_bk.lua", "statue_bk");

    mSpatter[0] = LoadSceneEffect("statue_spatter03");
    // Both pillar lights are the same effect. The first stays where its file puts it, and the
    // second is moved to the point read from the extras script; the hand lights below work the
    // same way.
    LoadEffects(mPillarLights, {"statue_pillar_light", "statue_pillar_light"});
    MoveEffect(mPillarLights[1], mPillarLightPos);
    LoadEffects(mCreateEffects, {"statue_create_bl", "statue_biglight", "statue_create_bs"});
    mLight = LoadSceneEffect("statue_light");
    LoadEffects(mHandLights, {"statue_light_h", "statue_light_h"});
    MoveEffect(mHandLights[1], mHandLightPos);
    // The second crystal is the finale effect that IsBusy waits for by name.
    LoadEffects(mCrystals, {"statue_crystal", kFinaleEffect});
    LoadEffects(mRayLights, {"statue_ray_light01", "statue_ray_light02"});
    LoadEffects(mPillarMovesA, {"statue_pillar_move01", "statue_pillar_move02"});
    LoadEffects(mPillarMovesB, {"statue_pillar_move_01", "statue_pillar_move_02", "statue_pillar_move_03"});
    mLightSt = LoadSceneEffect("statue_light_st");
    mWingsEffect = LoadSceneEffect("statue_wings");

    LoadSprites(mPillarsLeft, {"pillar_left_01", "pillar_left_02", "pillar_left_03"});
    LoadSprites(mPillarsRight, {"pillar_right_01", "pillar_right_02", "pillar_right_03"});
    LoadSprites(mStatues, {"statue_01", "statue_02"});
    LoadSprites(mWings, {"wing_left", "wing_right"});

    mCueDone = false;
    // Kept as a pointer because the water loops across stages and is stopped and restarted from
    // several places.
    mWater = FindSceneSound("statue_water");
    mTimer = 0.0f;
}

void StatueScene::SetStage(int stage)
{
    // EnterStage clears mFinished and the stage clock starts again at zero, so Awaits once more
    // waits up to kLongestStage seconds for this stage's pieces.
    EnterStage(stage);
    mFinaleWait.Start();
    mStageTime = 0.0f;
    switch (stage) {
    case 1:
    case 2: {
        // side is 0 for stage 1 (left) and 1 for stage 2 (right), and indexes the ray, the move
        // effects and the choice of pillar array.
        const int side = stage - 1;
        mCueDone = false;
        RestartSprite(side == 0 ? mPillarsLeft[0] : mPillarsRight[0]);
        RestartEffect(mRayLights[side]);
        RestartLooping(mPillarMovesB[side]);
        RestartLooping(mPillarMovesA[side]);
        // In stage 2 the water may still be looping from stage 1 if stage 1 never stopped it. It
        // is stopped here before UpdateRaise starts it again after the ray.
        if (stage == 2)
            StopSceneSound(mWater);
        PlaySceneSound("statue_meteor");
        break;
    }
    case 3:
        mCueDone = false;
        // mTimer counts toward kPillarLightDelay; UpdateStage then holds it exactly there, and
        // from that point the second light is drawn.
        mTimer = 0.0f;
        RestartLooping(mPillarLights[0]);
        RestartLooping(mPillarLights[1]);
        StopSceneSound(mWater);
        PlaySceneSound("light");
        break;
    case 4:
        RestartSprite(mPillarsLeft[1]);
        RestartSprite(mPillarsRight[1]);
        // The create effects run in order across stages: the first two here, and the third in
        // stage 5 after both pillars have sunk. The pillar lights stop looping and die out.
        RestartEffect(mCreateEffects[0]);
        RestartLooping(mCreateEffects[1]);
        SetEffectLoop(mPillarLights[0], false);
        SetEffectLoop(mPillarLights[1], false);
        PlaySceneSound("statue_l");
        break;
    case 5:
        mCueDone = false;
        RestartSprite(mPillarsLeft[2]);
        RestartSprite(mPillarsRight[2]);
        // Takes the sinking right pillar's first key, so that it stands
        // where the standing one stood until its turn comes.
        UpdateSprite(mPillarsRight[2], 0.0f);
        RestartEffect(mPillarMovesA[0]);
        RestartEffect(mPillarMovesA[1]);
        RestartEffect(mCreateEffects[2]);
        RestartLooping(mSpatter[0]);
        // The water loops while the pillars sink; UpdateSinking stops it once the right pillar's
        // clip ends.
        PlaySceneSound(mWater, true);
        break;
    case 6:
        RestartSprite(mStatues[0]);
        RestartEffect(mPillarMovesB[2]);
        // Stopped and started again so that the loop begins from its start under the rising
        // statue; stage 6 then ends it with a knock.
        StopSceneSound(mWater);
        PlaySceneSound(mWater, true);
        break;
    case 7:
        RestartSprite(mStatues[1]);
        RestartEffect(mLight);
        StopSceneSound(mWater);
        PlaySceneSound("statue_l2");
        break;
    case 8:
        RestartSprite(mWings[0]);
        RestartSprite(mWings[1]);
        RestartEffect(mWingsEffect);
        PlaySceneSound("statue_wings");
        break;
    case 9:
        // mTimer counts toward kHandLightDelay. The hand lights loop until the finale switches
        // their loop off.
        mTimer = 0.0f;
        RestartEffect(mLightSt);
        RestartLooping(mHandLights[0]);
        RestartLooping(mHandLights[1]);
        PlaySceneSound("statue_hands");
        break;
    case kFinale:
        mCueDone = false;
        mTimer = 0.0f;
        // The hand lights stop looping while the first crystal forms. The second crystal, the
        // finale effect, is updated and drawn only after the first one's door emitter ends.
        SetEffectLoop(mHandLights[0], false);
        SetEffectLoop(mHandLights[1], false);
        RestartEffect(mCrystals[0]);
        RestartEffect(mCrystals[1]);
        PlaySceneSound("ray1");
        break;
    default:
        break;
    }
}

void StatueScene::Update(float dt)
{
    // The base clock moves first and then the stage clock that Awaits reads, so the stage logic
    // sees this frame's time.
    Scene::Update(dt);
    mStageTime += dt;
    UpdateStage(dt);
}

void StatueScene::StopWaterWithKnock()
{
    // Tested first so that a call on every frame after the pillar lands plays the knock only once:
    // after the first call the water no longer plays.
    if (!IsScenePlaying(mWater))
        return;
    StopSceneSound(mWater);
    PlaySceneSound("knock");
}

// Stages 1 and 2: the ray falls, then the pillar of that side rises with the
// water running until it stands.
void StatueScene::UpdateRaise(float dt, int side)
{
    const auto& pillars = side == 0 ? mPillarsLeft : mPillarsRight;
    // Finished: only the standing pillar sprite and its lower move effect keep running; the ray
    // and the rising pieces are skipped.
    if (mFinished) {
        UpdateSprite(pillars[1], dt);
        UpdateEffect(mPillarMovesB[side], dt);
        return;
    }
    UpdateEffect(mRayLights[side], dt);
    // Nothing below starts until the ray's emitter ends or the stage has run 20 seconds.
    if (Awaits(IsEmitterAlive(mRayLights[side], kRayEmitter)))
        return;
    if (!mCueDone) {
        mCueDone = true;
        PlaySceneSound(mWater, true);
    }
    UpdateSprite(pillars[0], dt);
    UpdateEffect(mPillarMovesB[side], dt);
    UpdateEffect(mPillarMovesA[side], dt);
    if (Awaits(IsClipRunning(pillars[0])))
        return;
    // Reached on every frame once the clip ends: the upper move effect stops looping, and the
    // water stops with a single knock.
    SetEffectLoop(mPillarMovesA[side], false);
    StopWaterWithKnock();
}

// Stage 5: the left pillar sinks, then the right one, then the creation bursts
// and the sand spatters.
void StatueScene::UpdateSinking(float dt)
{
    if (mFinished) {
        UpdateEffect(mSpatter[0], dt);
        return;
    }
    // The three steps nest: the right pillar moves only once the left one's clip has ended, and
    // the creation burst only once the right one's has. Each Awaits gives way after 20 seconds of
    // stage time.
    UpdateSprite(mPillarsLeft[2], dt);
    UpdateEffect(mPillarMovesA[0], dt);
    if (!Awaits(IsClipRunning(mPillarsLeft[2]))) {
        SetEffectLoop(mPillarMovesA[0], false);
        SetEffectLoop(mPillarMovesB[0], false);
        UpdateSprite(mPillarsRight[2], dt);
        UpdateEffect(mPillarMovesA[1], dt);
        if (!Awaits(IsClipRunning(mPillarsRight[2]))) {
            StopSceneSound(mWater);
            SetEffectLoop(mPillarMovesA[1], false);
            SetEffectLoop(mPillarMovesB[1], false);
            SetEffectLoop(mCreateEffects[1], false);
            if (!mCueDone) {
                mCueDone = true;
                PlaySceneSound("statue_l1");
            }
            UpdateEffect(mCreateEffects[2], dt);
            // The spatter, looping since SetStage, runs once the burst's first emitter ends.
            if (!Awaits(IsEmitterAlive(mCreateEffects[2], kCreateEmitter)))
                UpdateEffect(mSpatter[0], dt);
        }
    }
    // These run at every step of the sinking, outside the nested waits.
    UpdateEffect(mCreateEffects[1], dt);
    UpdateEffect(mPillarMovesB[0], dt);
    UpdateEffect(mPillarMovesB[1], dt);
}

void StatueScene::UpdateFinale(float dt)
{
    // mFinaleWait is given each finale frame's time, and IsBusy reads it. This function does not
    // test mFinished, so the finale plays on after Finish.
    mFinaleWait.Advance(dt);
    UpdateSprite(mStatues[1], dt);
    UpdateEffect(mLight, dt);
    UpdateSprite(mWings[0], dt);
    UpdateSprite(mWings[1], dt);
    UpdateEffect(mHandLights[0], dt);
    UpdateEffect(mHandLights[1], dt);
    UpdateEffect(mCrystals[0], dt);
    if (!Awaits(IsEmitterAlive(mCrystals[0], kCrystalDoorEmitter))) {
        UpdateEffect(mCrystals[1], dt);
        if (!mCueDone) {
            mCueDone = true;
            PlaySceneSound("door_crystal2");
        }
    }
    UpdateEffect(mPillarMovesB[2], dt);
    mTimer += dt;
    // At 5 seconds the teleport sounds once. mTimer is then set to -10000, so it would take more
    // than 10005 seconds to pass 5 again.
    if (mTimer > kTeleportDelay) {
        PlaySceneSound("teleport");
        mTimer = kTeleportDone;
    }
}

void StatueScene::UpdateStage(float dt)
{
    // Each stage updates the pieces that stay on screen from earlier stages as well as its own;
    // for example, stage 2 keeps the left pillar standing from stage 1.
    switch (mStage) {
    case 1:
        UpdateRaise(dt, 0);
        break;
    case 2:
        UpdateSprite(mPillarsLeft[1], dt);
        UpdateEffect(mPillarMovesB[0], dt);
        UpdateRaise(dt, 1);
        break;
    case 3:
        UpdateSprite(mPillarsLeft[1], dt);
        UpdateSprite(mPillarsRight[1], dt);
        UpdateEffect(mPillarMovesB[0], dt);
        UpdateEffect(mPillarMovesB[1], dt);
        UpdateEffect(mPillarLights[0], dt);
        mTimer += dt;
        // Until 2 seconds into the stage only the left pillar light runs. The light sound below
        // plays once, and not at all when the stage was finished.
        if (mTimer <= kPillarLightDelay)
            return;
        if (!mFinished && !mCueDone) {
            mCueDone = true;
            PlaySceneSound("light");
        }
        UpdateEffect(mPillarLights[1], dt);
        // Held at exactly kPillarLightDelay so that DrawStage's equality test draws the second
        // light from now on.
        mTimer = kPillarLightDelay;
        break;
    case 4:
        UpdateSprite(mPillarsLeft[1], dt);
        UpdateSprite(mPillarsRight[1], dt);
        UpdateEffect(mPillarLights[0], dt);
        UpdateEffect(mPillarLights[1], dt);
        UpdateEffect(mCreateEffects[0], dt);
        UpdateEffect(mCreateEffects[1], dt);
        UpdateEffect(mPillarMovesB[0], dt);
        UpdateEffect(mPillarMovesB[1], dt);
        break;
    case 5:
        UpdateSinking(dt);
        break;
    case 6:
        // Finished: the statue clip and the spatter stay where they are, and only the third lower
        // move effect and mLight keep running.
        if (mFinished) {
            UpdateEffect(mPillarMovesB[2], dt);
            UpdateEffect(mLight, dt);
            return;
        }
        UpdateSprite(mStatues[0], dt);
        UpdateEffect(mSpatter[0], dt);
        UpdateEffect(mPillarMovesB[2], dt);
        if (Awaits(IsClipRunning(mStatues[0])))
            return;
        // Once the statue clip ends, the water stops with one knock and the spatter stops looping.
        StopWaterWithKnock();
        SetEffectLoop(mSpatter[0], false);
        break;
    case 7:
        UpdateSprite(mStatues[1], dt);
        UpdateEffect(mPillarMovesB[2], dt);
        UpdateEffect(mLight, dt);
        break;
    case 8:
        UpdateEffect(mLight, dt);
        UpdateSprite(mStatues[1], dt);
        // The wings move only after the wings effect's emitter 5 ends. When finished, they move at
        // once and the effect is skipped.
        if (!mFinished) {
            UpdateEffect(mWingsEffect, dt);
            if (Awaits(IsEmitterAlive(mWingsEffect, kWingsEmitter))) {
                UpdateEffect(mPillarMovesB[2], dt);
                return;
            }
        }
        UpdateSprite(mWings[0], dt);
        UpdateSprite(mWings[1], dt);
        UpdateEffect(mPillarMovesB[2], dt);
        break;
    case 9:
        UpdateSprite(mStatues[1], dt);
        UpdateEffect(mLight, dt);
        UpdateSprite(mWings[0], dt);
        UpdateSprite(mWings[1], dt);
        UpdateEffect(mPillarMovesB[2], dt);
        if (!mFinished)
            UpdateEffect(mLightSt, dt);
        mTimer += dt;
        // The hand lights wait 4 seconds; mTimer is then held at kHandLightDelay, which DrawStage
        // tests for exact equality.
        if (mTimer <= kHandLightDelay)
            return;
        mTimer = kHandLightDelay;
        UpdateEffect(mHandLights[0], dt);
        UpdateEffect(mHandLights[1], dt);
        break;
    case kFinale:
        UpdateFinale(dt);
        break;
    default:
        break;
    }
}

void StatueScene::Draw()
{
    // Set on every draw, before the layout; without a render system the current clear colour
    // stays.
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->SetClearColour(kClearColour);
    Scene::Draw();
    DrawStage();
}

void StatueScene::DrawRaise(int side)
{
    // Stage 2 also draws the left pillar as it stood at the end of stage 1, beneath the right
    // side's pieces.
    if (side == 1) {
        DrawOnTrack(mPillarsLeft[1]);
        RenderEffect(mPillarMovesB[0]);
    }
    const auto& pillars = side == 0 ? mPillarsLeft : mPillarsRight;
    if (mFinished) {
        DrawOnTrack(pillars[1]);
        RenderEffect(mPillarMovesB[side]);
        return;
    }
    RenderEffect(mRayLights[side]);
    // The same wait as in UpdateRaise, so the pillar shows only after the ray's emitter has ended.
    if (Awaits(IsEmitterAlive(mRayLights[side], kRayEmitter)))
        return;
    DrawOnTrack(pillars[0]);
    RenderEffect(mPillarMovesB[side]);
    RenderEffect(mPillarMovesA[side]);
}

void StatueScene::DrawSinking()
{
    if (mFinished) {
        RenderEffect(mSpatter[0]);
        return;
    }
    DrawOnTrack(mPillarsLeft[2]);
    DrawOnTrack(mPillarsRight[2]);
    RenderEffect(mCreateEffects[1]);
    RenderEffect(mPillarMovesB[0]);
    RenderEffect(mPillarMovesB[1]);
    RenderEffect(mPillarMovesA[0]);
    // Tests the same waits as UpdateSinking, so the later move effect, the burst and the spatter
    // appear as they start to run.
    if (!Awaits(IsClipRunning(mPillarsLeft[2])))
        RenderEffect(mPillarMovesA[1]);
    if (!Awaits(IsClipRunning(mPillarsRight[2]))) {
        RenderEffect(mCreateEffects[2]);
        if (!Awaits(IsEmitterAlive(mCreateEffects[2], kCreateEmitter)))
            RenderEffect(mSpatter[0]);
    }
}

void StatueScene::DrawStage()
{
    switch (mStage) {
    case 1:
    case 2:
        DrawRaise(mStage - 1);
        break;
    case 3:
        DrawOnTrack(mPillarsLeft[1]);
        DrawOnTrack(mPillarsRight[1]);
        RenderEffect(mPillarMovesB[0]);
        RenderEffect(mPillarMovesB[1]);
        RenderEffect(mPillarLights[0]);
        // True from the frame UpdateStage clamps mTimer, or at once after Finish sets it; before
        // that only the left light shows.
        if (mTimer == kPillarLightDelay)
            RenderEffect(mPillarLights[1]);
        break;
    case 4:
        DrawOnTrack(mPillarsLeft[1]);
        DrawOnTrack(mPillarsRight[1]);
        RenderEffect(mPillarLights[0]);
        RenderEffect(mPillarLights[1]);
        RenderEffect(mCreateEffects[0]);
        RenderEffect(mCreateEffects[1]);
        RenderEffect(mPillarMovesB[0]);
        RenderEffect(mPillarMovesB[1]);
        break;
    case 5:
        DrawSinking();
        break;
    case 6:
        // Finished: the second statue sprite, the one stage 7 animates, is drawn in place of the
        // rising one and its spatter.
        if (mFinished) {
            DrawOnTrack(mStatues[1]);
        } else {
            DrawOnTrack(mStatues[0]);
            RenderEffect(mSpatter[0]);
        }
        RenderEffect(mPillarMovesB[2]);
        break;
    case 7:
        RenderEffect(mLight);
        DrawOnTrack(mStatues[1]);
        RenderEffect(mPillarMovesB[2]);
        break;
    case 8:
        RenderEffect(mLight);
        // The wings appear when the wings effect's emitter 5 has ended or after 20 stage seconds,
        // as in UpdateStage. When finished, they show without the effect.
        if (mFinished || !Awaits(IsEmitterAlive(mWingsEffect, kWingsEmitter))) {
            DrawOnTrack(mWings[0]);
            DrawOnTrack(mWings[1]);
        }
        if (!mFinished)
            RenderEffect(mWingsEffect);
        DrawOnTrack(mStatues[1]);
        RenderEffect(mPillarMovesB[2]);
        break;
    case 9:
        RenderEffect(mLight);
        DrawOnTrack(mWings[0]);
        DrawOnTrack(mWings[1]);
        DrawOnTrack(mStatues[1]);
        RenderEffect(mPillarMovesB[2]);
        if (!mFinished)
            RenderEffect(mLightSt);
        if (mTimer == kHandLightDelay) {
            RenderEffect(mHandLights[0]);
            RenderEffect(mHandLights[1]);
        }
        break;
    case kFinale:
        RenderEffect(mLight);
        DrawOnTrack(mWings[0]);
        DrawOnTrack(mWings[1]);
        DrawOnTrack(mStatues[1]);
        RenderEffect(mHandLights[0]);
        RenderEffect(mHandLights[1]);
        RenderEffect(mCrystals[0]);
        if (!Awaits(IsEmitterAlive(mCrystals[0], kCrystalDoorEmitter)))
            RenderEffect(mCrystals[1]);
        RenderEffect(mPillarMovesB[2]);
        break;
    default:
        break;
    }
}

// False in every stage but the finale; in the finale the answer is mFinaleWait's, given the second
// crystal and its effect name.
bool StatueScene::IsBusy() { return mStage == kFinale && mFinaleWait.Holds(mCrystals[1], kFinaleEffect); }

void StatueScene::Finish()
{
    // mFinished is set before the switch. Each stage stops its own sounds, and stages 3 and 9 put
    // mTimer at the mark their draw tests, so the delayed lights show at once. The finale has no
    // branch, so its sounds play on.
    mFinished = true;
    switch (mStage) {
    case 1:
    case 2:
        StopSceneSound("statue_meteor");
        StopSceneSound(mWater);
        StopSceneSound("knock");
        break;
    case 3:
        mTimer = kPillarLightDelay;
        StopSceneSound("light");
        break;
    case 4:
        StopSceneSound("statue_l");
        break;
    case 5:
        StopSceneSound(mWater);
        StopSceneSound("statue_l1");
        break;
    case 6:
        StopSceneSound(mWater);
        break;
    case 7:
        StopSceneSound("statue_l2");
        break;
    case 8:
        StopSceneSound("statue_wings");
        break;
    case 9:
        mTimer = kHandLightDelay;
        StopSceneSound("statue_hands");
        break;
    default:
        break;
    }
}
