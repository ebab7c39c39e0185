#pragma once
#include "engine/Particle/ParticleList.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"
#include "game/hud/GoalGauge.h"
#include "game/hud/LevelClock.h"

class AnimSprite;
class GuiContainer;
class ParticleSystem;
class Sound;
class Sprite;

// The strip above the board: the level clock, whose hand sweeps half a turn
// in the level's time, the goal gauge (a capsule that fills as the level's
// goal is met), the total score and the level, and the small restart window
// at the bottom right. It keeps the level's time, goal and scores for the
// rest of the game and slides in and out with the board.
class TopPanel {
public:
    static constexpr float kSlideSpeed = 100.0f; // units a second
    static constexpr float kGlowLow = 0.2f;
    static constexpr float kGlowFall = -0.05f; // a second
    static constexpr float kGlowRise = 1.0f;
    static constexpr float kStartGoal = 15.0f;

    TopPanel();
    ~TopPanel();
    TopPanel(const TopPanel&) = delete;
    TopPanel& operator=(const TopPanel&) = delete;

    // On every entry into the game: the scores from the saved profile, the
    // windows, sprites, effects and sound loaded the first time, the panel
    // hidden, the clock at the start of the dial and the goal 15.
    void Init();
    void Update(float dt);
    void Draw();
    // The time-change sparks, drawn over the board while fully shown.
    void DrawEffects();

    void SetActive(bool active) { mActive = active; }
    void StartClock(bool running) { mClockRunning = running; }
    bool IsClockRunning() const { return mClockRunning; }
    void SetLevelTime(float scale, float seconds) { mClock.SetLevelTime(scale, seconds); }
    float GetHandAngle() const { return mClock.GetHand(); }
    const LevelClock& GetClock() const { return mClock; }
    // Moves the hand back (forward for a negative value) with a flash and sparks.
    void AddTime(float seconds);

    void SetGoal(int count) { mGauge.SetGoal(static_cast<float>(count)); }
    void AddProgress() { mGauge.AddProgress(); }
    // Reaching the goal stops the clock.
    bool IsGoalReached();
    const GoalGauge& GetGauge() const { return mGauge; }
    // Where pieces flying to the gauge land.
    Vector2 GetCapsulePos() const;

    // Adds to the level and the total score; each stops at kMaxScore.
    void AddScore(int points);
    int GetLevelScore() const { return mLevelScore; }
    int GetTotalScore() const { return mTotalScore; }
    void SetLevelScore(int score) { mLevelScore = score; }
    // Copies for a restart of the level.
    void SaveScores();
    void RestoreScores();
    int ComputeTimeBonus();
    int GetTimeBonus() const { return mTimeBonus; }

    // A piece has reached the capsule: its glow rises to full and sinks back.
    void FlashCapsule() { mGlowRate = kGlowRise; }
    void RestartCapsule();

    float GetSlide() const { return mSlide; }
    float GetSlideMax() const { return mSlideMax; }
    bool IsWarning() const { return mWarning; }
    float GetGlow() const { return mGlow; }
    GuiContainer* GetWindow() const { return mWindow; }
    GuiContainer* GetRestartWindow() const { return mRestartWindow; }

private:
    void Load();
    void Reset();
    void SetWarning(bool on, float dt);
    void UpdateGlow(float dt);
    void UpdateTexts();
    void DrawCapsule();

    GuiContainer* mWindow = nullptr;
    GuiContainer* mRestartWindow = nullptr;
    Vector2 mCapsulePos;
    AnimSprite* mCapsule = nullptr;
    GoalGauge mGauge;
    float mCapsuleHalf = 0.0f;
    ParticleSystem* mCapsuleEffect = nullptr;
    Colour mGlowColour{1.0f, 1.0f, 1.0f, 1.0f};
    float mGlowKeyTime = 0.0f;
    float mGlow = kGlowLow;
    float mGlowRate = kGlowFall;
    LevelClock mClock;
    ParticleSystem* mClockEffects[3] = {}; // "panel_clock", "panel_clock1", "panel_clock2"
    ParticleList mClockCopies;
    float mSlideMax = 0.0f;
    float mSlide = 0.0f;
    bool mActive = false;
    int mLevelScore = 0;
    int mTotalScore = 0;
    int mSavedLevelScore = 0;
    int mSavedTotalScore = 0;
    ParticleSystem* mWarningEffect = nullptr;
    Sprite* mDial = nullptr;
    Sprite* mArrow = nullptr;
    Sound* mWarningSound = nullptr;
    bool mLoaded = false;
    bool mWarning = false;
    int mTimeBonus = 0;
    bool mClockRunning = false;
};
