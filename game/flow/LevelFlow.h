#pragma once
#include "game/board/MoveSearch.h"
#include "game/flow/HintSchedule.h"
#include "game/flow/StatisticsSequence.h"

class FlowPort;

// The game screen's state, which the level flow keeps.
enum GameState {
    kStatePlaying = 0,
    kStateWaitingForClick = 1, // to start, restart or resume the level
    kStateStatistics = 2,      // after a win
    kStateOptions = 3,         // the options window opened from the game menu
    kStateGameMenu = 4,
    kStateTimeUp = 5,
    kStateHint = 6,     // a tutorial hint or the misclick warning
    kStateTryAgain = 7, // no moves left in a level without refill
};

// The game screen's panels. The hints come first, by their index.
enum FlowPanel {
    kPanelWarning = HintSchedule::kHintCount,
    kPanelGameMenu,
    kPanelStatistics,
    kPanelTimeIsUp,
    kPanelTryAgain,
    kPanelOptions,
    kPanelContinue,
    kPanelCount
};

// The flow of a level on the game screen, one frame at a time: waiting for
// the click that starts, restarts or resumes the level, play, the win with
// its statistics, time-up, the game menu, the options, the hints and the
// misclick warning, try-again, and the ends of the worlds. It owns the game
// state, the level time, the hint step, the clock zone and the time-up and
// music flags, moves the world and level in gWorld and gLevel, decides, and
// has its port carry out what it decided.
class LevelFlow {
public:
    static constexpr float kHintCheckTime = 0.5f;
    static constexpr float kHintFadeRate = 2.0f;
    static constexpr float kHintTimerWhileAnimating = 1.0f;
    static constexpr float kDebugAddTime = 20.0f; // seconds
    static constexpr float kWarningCost = 20.0f;  // seconds
    static constexpr int kMaxLevel = 20;          // no level file at or past this index
    static constexpr int kNoMoreHints = 100;      // a hint step past every hint of a level

    // The virtual keys of the debug mode.
    enum DebugKey { kKeyAddTime = 0x41, kKeyBonusFast = 0x45, kKeyFreeze = 0x46, kKeyNoBonus = 0x42 };

    // Every entry into the game screen: waiting for a click, no panel shown,
    // the level to be loaded by that click, the world's ambience.
    void Enter(FlowPort& port);
    // One frame of dt seconds; false when the screen was left for the map or the main menu.
    bool Run(FlowPort& port, float dt);

    // The one answer to both "is it drawn" and "does it take the mouse".
    bool IsShown(int panel) const;
    int GetState() const { return mState; }
    // Seconds played in the level: they count in play only.
    float GetLevelTime() const { return mLevelTime; }
    // Tutorial hints shown in this level.
    int GetHintStep() const { return mHintStep; }
    // The game menu opens while the level's goal is still open.
    void OpenGameMenu(FlowPort& port);
    // The element that Escape clicks in this state: the open panel's way
    // back (its OK, Resume, Try), whether its window holds it or not, or in
    // play the game menu's button; null while the game waits for a click.
    const char* GetEscapeButton() const;

    int GetOpenHint() const { return mOpenHint; }
    bool IsWarningOpen() const { return mWarningOpen; }
    bool IsLevelMayStart() const { return mLevelMayStart; }
    bool IsSceneBusy() const { return mBusy; }
    float GetHintAlpha() const { return mHintAlpha; }
    float GetHintTimer() const { return mHintTimer; }
    const StatisticsSequence& GetStatistics() const { return mStatistics; }

private:
    void SetState(int state, FlowPort& port);
    void DebugKeys(FlowPort& port);
    // The world's end; false when the map takes over.
    bool WorldEnd(FlowPort& port);
    // A clicked element; false when the screen was left.
    bool OnClick(const char* name, FlowPort& port);
    bool OnHintOrWarningButton(const char* name, FlowPort& port);
    void AdvanceLevel(FlowPort& port);
    bool Win(float dt, FlowPort& port);
    void UpdateStatistics(float dt, FlowPort& port);
    void UpdateHints(float dt, FlowPort& port);
    void ShowHint(int hint, FlowPort& port);
    void ShowWarning(FlowPort& port);
    // The click in the waiting state; false when the game went back to the menu.
    bool StartLevel(FlowPort& port);
    // Loads the level onto the board, without a warning asked for before.
    void LoadLevel(FlowPort& port);
    void ForgetWarning(FlowPort& port);
    void TimeUp(FlowPort& port);
    // What the board's search for a move found in this frame.
    void OnMoveSearch(MoveSearch search, FlowPort& port);
    void UpdateClockZone(FlowPort& port);
    void StartMusic(FlowPort& port);
    void PlayAmbience(FlowPort& port);

    // Where the clock's hand stood: in the last radian, where the warning
    // music plays, or before it; unknown before the first frame.
    enum class ClockZone { kUnknown, kWarning, kNormal };

    int mState = kStateWaitingForClick;
    float mLevelTime = 0.0f;
    int mHintStep = 0;
    // The level's music was started since the board last stood still.
    bool mMusicStarted = false;
    // The time-up window was opened for the hand standing at its end.
    bool mTimeUpShown = false;
    ClockZone mClockZone = ClockZone::kUnknown; // the last frame's
    bool mLevelMayStart = true;
    bool mBusy = false;
    float mHintTimer = 0.0f;
    float mHintAlpha = 0.0f;
    int mOpenHint = -1;
    bool mWarningOpen = false;
    StatisticsSequence mStatistics;
};
