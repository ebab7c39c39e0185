/*
 * Runs the strip above the board. Each frame, Update advances the level clock only while the strip
 * is fully in, then drives the warning, the capsule glow and the gauge, and refreshes the
 * captions. It then moves mSlide toward 0 after SetActive(true), or toward mSlideMax otherwise,
 * and Draw and DrawEffects use that same mSlide. Init must come first: Load runs once behind
 * mLoaded and fetches the windows, sprites, effects and sound that later calls test for null.
 */
#include "game/hud/TopPanel.h"

#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/MathUtil.h"
#include "game/GameGlobals.h"
#include "game/save/Scores.h"

#include <string>

namespace {

constexpr const char* kGuiFile = "gamegui.gui";
const Vector2 kRestartWindowPos{578.0f, 539.0f};
// The restart window moves 3.5 units per unit of slide: its x is 578 at mSlide 0 and 928 at mSlide
// 100.
constexpr float kRestartSlideFactor = 3.5f;
constexpr float kBubbleRate = 20.0f; // bubbles a second when the capsule is full
constexpr float kBubbleFootY = 480.0f;
constexpr float kBubbleX = 770.0f;
// Where a flyer lands, from the capsule's corner and the gauge's level.
const Vector2 kCapsuleLanding{30.0f, 10.0f};

enum ClockEffect { kClockFlash, kClockGained, kClockLost };
// Same order as ClockEffect, so one enum value indexes both these names and mClockEffects.
const char* const kClockEffectNames[3] = {"panel_clock", "panel_clock1", "panel_clock2"};

ParticleSystem* LoadEffect(ParticleManager* particles, const std::string& name)
{
    // With no particle manager this gives null; otherwise the system takes the name as its own and
    // loads the file name plus ".particle", e.g. "capsule.particle".
    return particles ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
}

float Height(const Rect& r) { return r.y2 - r.y1; }

} // namespace

TopPanel::TopPanel() = default;

TopPanel::~TopPanel() = default;

void TopPanel::Init()
{
    // The scores are taken from the saved globals on every entry, while the loading below happens
    // only on the first.
    mLevelScore = gSavedLevelScore;
    mTotalScore = gSavedTotalScore;
    if (!mLoaded) {
        Load();
        mLoaded = true;
    }
    Reset();
}

void TopPanel::Load()
{
    if (GuiManager* gui = GuiManager::GetSingletonPtr()) {
        mWindow = gui->CreateContainer(kGuiFile, "TopPanel");
        mRestartWindow = gui->CreateContainer(kGuiFile, "RestartLevel");
        // Offered only on the levels that have it, from their start on.
        if (mRestartWindow) {
            mRestartWindow->SetVisible(false);
            mRestartWindow->SetDisabled(true);
        }
    }
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    mCapsuleEffect = LoadEffect(particles, "capsule");
    for (int i = 0; i < 3; ++i)
        mClockEffects[i] = LoadEffect(particles, kClockEffectNames[i]);
    if (mClockEffects[kClockFlash])
        mClockEffects[kClockFlash]->SetActive(false);
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mCapsule = sprites->CreateAnimSpriteFromFile(kGuiFile, "Capsule");
        mDial = sprites->CreateSpriteFromFile(kGuiFile, "GameTime");
        mArrow = sprites->CreateSpriteFromFile(kGuiFile, "GameTimeArrow");
    }
    if (mCapsule) {
        mCapsulePos = mCapsule->GetPosition();
        const Rect& layout = mCapsule->GetFrame(4);
        // The gauge's travel is frame 1's height less frame 4's y2 and x2, the two offsets
        // DrawCapsule also puts above and below the moving level.
        mGauge.SetTravel(Height(mCapsule->GetFrame(1)) - (layout.y2 + layout.x2));
        // Half of frame 3's height, used to centre that frame on the level line.
        mCapsuleHalf = Height(mCapsule->GetFrame(3)) / 2.0f;
    }
    if (SoundManager* sounds = SoundManager::GetSingletonPtr())
        mWarningSound = sounds->GetByName("time_warning", false);
    mWarningEffect = LoadEffect(particles, "time_warning");
}

void TopPanel::Reset()
{
    mGlow = kGlowLow;
    mGlowRate = kGlowFall;
    if (mCapsuleEffect && mCapsuleEffect->GetEmitterCount() > 0) {
        BaseParticleSystem* emitter = mCapsuleEffect->GetBaseParticleSystem(0);
        // Reads emitter 0's first colour key on each Reset and writes it back with alpha mGlow, so
        // the capsule starts dim at kGlowLow.
        emitter->GetColourList(mGlowColour, mGlowKeyTime, 0);
        emitter->SetColourList({mGlowColour.r, mGlowColour.g, mGlowColour.b, mGlow}, mGlowKeyTime, 0);
    }
    // With mSlide at its largest, the capsule's x is mCapsulePos.x + 800 - mCapsulePos.x = 800,
    // and Draw skips the panel until it slides in.
    mSlideMax = 800.0f - mCapsulePos.x;
    mSlide = mSlideMax;
    mActive = false;
    mGauge.SetGoal(kStartGoal);
    mClock.Reset();
    mWarning = false;
}

void TopPanel::AddTime(float seconds)
{
    mClock.AddTime(seconds);
    if (mClockEffects[kClockFlash])
        mClockEffects[kClockFlash]->Restart();
    // Zero seconds counts as lost time, since only a positive value picks the gained sparks;
    // Update advances the copy and DrawEffects renders it.
    mClockCopies.AddCopy(mClockEffects[seconds > 0.0f ? kClockGained : kClockLost]);
}

bool TopPanel::IsGoalReached()
{
    if (!mGauge.IsReached())
        return false;
    // A true answer also halts the hand until StartClock(true) is called.
    mClockRunning = false;
    return true;
}

Vector2 TopPanel::GetCapsulePos() const
{
    // Example: a capsule at (600, 20), mSlide 0 and a gauge showing 40 give (630, 70); the x
    // follows mSlide while the strip slides.
    return {mSlide + mCapsulePos.x + kCapsuleLanding.x, mGauge.GetShown() + mCapsulePos.y + kCapsuleLanding.y};
}

void TopPanel::AddScore(int points)
{
    mLevelScore = AddToScore(mLevelScore, points);
    mTotalScore = AddToScore(mTotalScore, points);
}

void TopPanel::SaveScores()
{
    mSavedLevelScore = mLevelScore;
    mSavedTotalScore = mTotalScore;
}

void TopPanel::RestoreScores()
{
    mLevelScore = mSavedLevelScore;
    mTotalScore = mSavedTotalScore;
}

int TopPanel::ComputeTimeBonus()
{
    // Kept so that GetTimeBonus can return it later without asking the clock again.
    mTimeBonus = mClock.ComputeTimeBonus();
    return mTimeBonus;
}

void TopPanel::RestartCapsule()
{
    if (mCapsuleEffect)
        mCapsuleEffect->Restart();
}

void TopPanel::Update(float dt)
{
    mClockCopies.Update(dt);

    // The exact comparison works because the slide below is clamped to exactly 0.
    const bool shown = mSlide == 0.0f;
    if (shown && mClockRunning) {
        // gDebugFreezeClock holds the hand; the second argument is true only when gHardMode is 1.
        if (!gDebugFreezeClock)
            mClock.Advance(dt, gHardMode == 1);
    }
    // The game screen sees the time up when the hand stands at the end.
    SetWarning(shown && mClockRunning && mClock.IsSoundWarning(), dt);

    if (shown)
        UpdateGlow(dt);
    mGauge.Update(dt);

    if (mCapsuleEffect) {
        // While the strip moves, the capsule effect is frozen (dt 0) and told to move its
        // particles; once the strip is in, it runs with that flag off.
        mCapsuleEffect->SetMoveParticles(!shown);
        mCapsuleEffect->Update(shown ? dt : 0.0f);
    }
    if (mClockEffects[kClockFlash])
        mClockEffects[kClockFlash]->Update(dt);

    UpdateTexts();

    // At kSlideSpeed, an mSlideMax of 300 takes 3 seconds to come in; the clamps keep mSlide
    // within 0..mSlideMax, and the positions below use this frame's new value.
    if (mActive) {
        mSlide -= kSlideSpeed * dt;
        if (mSlide < 0.0f)
            mSlide = 0.0f;
    } else {
        mSlide += kSlideSpeed * dt;
        if (mSlide > mSlideMax)
            mSlide = mSlideMax;
    }
    if (mWindow) {
        mWindow->SetPosition({0.0f, -mSlide});
        mWindow->Update();
    }
    if (mRestartWindow) {
        mRestartWindow->SetPosition({kRestartWindowPos.x + kRestartSlideFactor * mSlide, kRestartWindowPos.y});
        mRestartWindow->Update();
    }
}

void TopPanel::SetWarning(bool on, float dt)
{
    mWarning = on;
    if (on) {
        // Every frame: a sound whose buffers all play is not started again.
        if (mWarningSound)
            mWarningSound->Play(true);
        if (mWarningEffect) {
            mWarningEffect->SetActive(true);
            mWarningEffect->Update(dt);
        }
    } else {
        // Stopped on every frame the warning is off, not only when it changes.
        if (mWarningSound)
            mWarningSound->StopAll();
        if (mWarningEffect)
            mWarningEffect->SetActive(false);
    }
}

void TopPanel::UpdateGlow(float dt)
{
    // Example: after FlashCapsule, a rate of 1 takes mGlow from 0.2 to 1 in 0.8 s; it then flips
    // to kGlowFall and sinks 0.05 a second, back to 0.2 in 16 s, where it is held.
    mGlow += dt * mGlowRate;
    if (mGlow > 1.0f) {
        mGlow = 1.0f;
        mGlowRate = kGlowFall;
    }
    if (mGlow < kGlowLow)
        mGlow = kGlowLow;
    if (mCapsuleEffect && mCapsuleEffect->GetEmitterCount() > 0)
        mCapsuleEffect->GetBaseParticleSystem(0)->SetColourList({mGlowColour.r, mGlowColour.g, mGlowColour.b, mGlow},
                                                                mGlowKeyTime, 0);
}

void TopPanel::UpdateTexts()
{
    if (GuiText* score = Find<GuiText>(mWindow, "Game_Score"))
        score->mCaption.SetText(std::to_string(mTotalScore));
    if (GuiText* level = Find<GuiText>(mWindow, "Game_Level"))
        level->mCaption.SetText(std::to_string(gWorld) + "-" + std::to_string(gLevel + 1));
}

void TopPanel::Draw()
{
    // When mSlide is exactly mSlideMax, which the clamp in Update produces, nothing is drawn.
    if (mSlide == mSlideMax)
        return;
    if (mDial)
        mDial->DrawEx(mDial->GetPosition().x, -mSlide, 1.0f, 1.0f, mClock.GetHand(), 0.0f, 0.0f);
    if (mWindow)
        mWindow->Render();
    if (mArrow) {
        // The hand turns about a point 3 units below its upper end.
        const float offsetY = mArrow->GetSrcRect().y2 / 2.0f - 3.0f;
        mArrow->DrawEx(mArrow->GetPosition().x, -mSlide, 1.0f, 1.0f, mClock.GetHand(), 0.0f, offsetY);
    }
    DrawCapsule();
    if (mSlide == 0.0f) {
        if (mClockEffects[kClockFlash])
            mClockEffects[kClockFlash]->Render();
        if (mWarningEffect)
            mWarningEffect->Render();
    }
    // A window draws its frame whatever its flags say: a hidden one would
    // leave an empty frame under the capsule.
    if (mRestartWindow && mRestartWindow->IsVisible())
        mRestartWindow->Render();
}

void TopPanel::DrawCapsule()
{
    if (!mCapsule)
        return;
    const Vector2 c{mCapsulePos.x + mSlide, mCapsulePos.y};
    const Rect& empty = mCapsule->GetFrame(1);
    const Rect& filling = mCapsule->GetFrame(2);
    const Rect& layout = mCapsule->GetFrame(4);
    const Vector2 q{c.x + layout.x1, c.y + layout.y1};
    const float shown = mGauge.GetShown();
    const float level = layout.x2 + shown;
    // The empty part above the level, then the filling below it.
    mCapsule->DrawFrameClip(q.x, q.y, 1, Rect(q.x, q.y, q.x + (empty.x2 - empty.x1), q.y + level));
    // The source rows start at the same level, so the filling shows from the level down to x2 +
    // travel + y2, the bottom of the gauge's range.
    mCapsule->DrawSrc(static_cast<int>(q.x), static_cast<int>(q.y + level),
                      Rect(filling.x1, level, filling.x2, layout.x2 + mGauge.GetTravel() + layout.y2));
    // Frame 3 is centred on the level line using mCapsuleHalf; frame 0 is drawn last, over all of
    // it.
    mCapsule->DrawFrame(static_cast<int>(c.x), static_cast<int>(c.y + level - mCapsuleHalf), 3);
    mCapsule->DrawFrame(static_cast<int>(c.x), static_cast<int>(c.y), 0);
    if (mCapsuleEffect && mCapsuleEffect->GetEmitterCount() > 0) {
        BaseParticleSystem* bubbles = mCapsuleEffect->GetBaseParticleSystem(0);
        // Bubbles travel between two moveable points, from y 480 at the foot up to the level line,
        // both shifted by the slide; a system with fewer than two points keeps its own.
        if (bubbles->GetMoveable().GetSize() >= 2) {
            bubbles->GetMoveable().SetValue(0, {kBubbleX + mSlide, kBubbleFootY});
            bubbles->GetMoveable().SetValue(1, {kBubbleX + mSlide, q.y + level});
        }
        // The rate scales with fullness: a half-full capsule gives 10 bubbles a second.
        bubbles->SetPerSecond(kBubbleRate * mGauge.GetFullness());
        mCapsuleEffect->Render();
    }
}

void TopPanel::DrawEffects()
{
    // The sparks appear only while the strip is fully in, though Update advances them at any
    // slide.
    if (mSlide == 0.0f)
        mClockCopies.Render();
}
