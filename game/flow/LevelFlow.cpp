#include "game/flow/LevelFlow.h"

#include "game/GameGlobals.h"
#include "game/flow/FlowPort.h"
#include "game/flow/LevelFlowRules.h"
#include "game/hud/LevelClock.h"
#include "game/save/Scores.h"

#include <cstring>

namespace {

bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Toggles a debug flag between 0 and 1.
void Toggle(uint8_t& flag) { flag = flag ? 0 : 1; }

} // namespace

void LevelFlow::Enter(FlowPort& port)
{
    mOpenHint = -1;
    mWarningOpen = false;
    mLevelMayStart = true;
    mHintTimer = 0.0f;
    mHintStep = 0;
    mStatistics.Reset();
    SetState(kStateWaitingForClick, port);
    port.ForgetMusic();
    PlayAmbience(port);
}

bool LevelFlow::IsShown(int panel) const
{
    if (panel >= 0 && panel < HintSchedule::kHintCount)
        return mState == kStateHint && mOpenHint == panel;
    switch (panel) {
    case kPanelWarning:
        return mWarningOpen;
    case kPanelGameMenu:
        return mState == kStateGameMenu;
    case kPanelStatistics:
        return mState == kStateStatistics;
    case kPanelTimeIsUp:
        return mState == kStateTimeUp;
    case kPanelTryAgain:
        return mState == kStateTryAgain;
    case kPanelOptions:
        return mState == kStateOptions;
    case kPanelContinue:
        return mState == kStateWaitingForClick && IsPromptShown(gWorld, gLevel, mBusy);
    default:
        return false;
    }
}

void LevelFlow::SetState(int state, FlowPort& port)
{
    mState = state;
    port.ApplyPanels();
}

void LevelFlow::OpenGameMenu(FlowPort& port)
{
    if (!port.IsGoalReached())
        SetState(kStateGameMenu, port);
}

const char* LevelFlow::GetEscapeButton() const
{
    switch (mState) {
    case kStatePlaying:
        return "Game_GameMenu";
    case kStateStatistics:
        return "Statistics_OK";
    case kStateOptions:
        return "Options_OK";
    case kStateGameMenu:
        return "GameMenu_ResumeGame";
    case kStateTimeUp:
        return "TimeIsUp_OK";
    case kStateHint:
        return mWarningOpen ? "Warning_OK" : HintSchedule::GetButtonName(mOpenHint);
    case kStateTryAgain:
        return "TryAgain_Try";
    default:
        return nullptr;
    }
}

void LevelFlow::StartMusic(FlowPort& port) { port.FadeToMusic(MusicName(gLevel)); }

void LevelFlow::PlayAmbience(FlowPort& port) { port.FadeToMusic(AmbienceName(gWorld, gLevel)); }

bool LevelFlow::Run(FlowPort& port, float dt)
{
    if (gDebugMode)
        DebugKeys(port);

    const char* clicked = port.GetClickedElement();
    mBusy = port.IsSceneBusy();

    if (!mBusy && !WorldEnd(port))
        return false;

    if (clicked) {
        port.OnOptionsClick(clicked);
        if (!OnClick(clicked, port))
            return false;
    }
    port.UpdateOptionsVolumes();

    if (mState == kStatePlaying && !port.IsWindowActive())
        OpenGameMenu(port);

    mHintAlpha += kHintFadeRate * dt;
    if (mHintAlpha > 1.0f)
        mHintAlpha = 1.0f;

    UpdateStatistics(dt, port);
    const bool won = Win(dt, port);

    // The board takes no clicks while it animates or the win runs.
    const int animation = port.GetBoardAnimation();
    if (animation != 0)
        port.SetInputBlocked(true);
    else if (!won && mState == kStatePlaying)
        port.SetInputBlocked(false);

    UpdateHints(dt, port);

    if (port.IsMouseClicked() && mState == kStateWaitingForClick && !mBusy) {
        if (!StartLevel(port))
            return false;
    } else if (animation == 0) {
        mMusicStarted = false;
    } else if (animation == 1 && mState == kStatePlaying && !mMusicStarted) {
        // A level reloaded by the restart button, or a board dropping in again
        // after a reshuffle that stopped the music.
        mMusicStarted = true;
        StartMusic(port);
    }

    if (mState == kStatePlaying)
        mLevelTime += dt;

    OnMoveSearch(port.UpdateWorld(dt), port);
    TimeUp(port);
    UpdateClockZone(port);
    // The prompt follows the scene's finale.
    port.ApplyPanels();
    return true;
}

void LevelFlow::DebugKeys(FlowPort& port)
{
    if (port.IsKeyPressed(kKeyAddTime)) {
        port.PlayVoice("time_up");
        port.AddTime(kDebugAddTime);
    }
    if (port.IsKeyPressed(kKeyFreeze))
        Toggle(gDebugFreezeClock);
    if (port.IsKeyPressed(kKeyBonusFast))
        Toggle(gDebugFastBonus);
    if (port.IsKeyPressed(kKeyNoBonus))
        Toggle(gDebugNoBonus);
}

bool LevelFlow::WorldEnd(FlowPort& port)
{
    const int world = gWorld;
    // The last world ends the game instead, at the next click.
    if (IsWorldFinished(world, gLevel) && !IsGameFinished(world, gLevel)) {
        port.HidePanels();
        port.EnterMap(MapStageAfterWorld(world));
        port.StopMusic();
        gLevel = 0;
        gWorld = static_cast<uint8_t>(world + 1);
        port.SaveProgress();
        return false;
    }
    if (IsGameFinished(world, gLevel) && mState != kStateWaitingForClick)
        SetState(kStateWaitingForClick, port);
    return true;
}

bool LevelFlow::OnClick(const char* name, FlowPort& port)
{
    // The board's two buttons act only in play, so that a panel over the
    // board is never left clickable but undrawn.
    if (Is(name, "Game_GameMenu")) {
        if (mState == kStatePlaying)
            OpenGameMenu(port);
        return true;
    }
    if (Is(name, "Game_Eye")) {
        if (mState == kStatePlaying && !port.IsGoalReached()) {
            PlayAmbience(port);
            mLevelMayStart = false; // the next click resumes the level as it is
            SetState(kStateWaitingForClick, port);
        }
    } else if (Is(name, "GameMenu_ResumeGame")) {
        SetState(kStatePlaying, port);
    } else if (Is(name, "GameMenu_Options")) {
        // Opening nothing in its place would leave the game waiting for the
        // options' OK; the game menu stays open instead.
        if (port.OpenOptions())
            SetState(kStateOptions, port);
    } else if (Is(name, "Statistics_OK")) {
        gSavedLevelScore = port.GetLevelScore();
        gSavedTotalScore = port.GetTotalScore();
        gMedalTotal = AddToScore(gMedalTotal, mStatistics.GetMedal());
        port.ClearPanelEffects();
        AdvanceLevel(port);
    } else if (Is(name, "GameMenu_Exit")) {
        port.SaveProgress();
        port.StopMusic();
        port.HidePanels();
        port.ShowMainMenu();
        return false;
    } else if (Is(name, "Options_OK")) {
        port.ApplyOptions();
        SetState(kStateGameMenu, port);
    } else if (Is(name, "Options_Tips")) {
        // Touching the tips switch ends this level's hints, whatever the
        // switch says on OK.
        mHintStep = kNoMoreHints;
    } else if (Is(name, "TimeIsUp_OK")) {
        port.ClearBoardEffects();
        SetState(kStateWaitingForClick, port);
    } else if (Is(name, "TryAgain_Skip")) {
        // The level counts as passed, without medal or score.
        AdvanceLevel(port);
    } else if (Is(name, "TryAgain_Try")) {
        mLevelMayStart = true;
        port.RestoreScores();
        SetState(kStateWaitingForClick, port);
    } else if (Is(name, "Restart_Restart")) {
        if (!port.IsGoalReached() && port.GetBoardAnimation() == 0) {
            LoadLevel(port);
            mLevelTime = 0.0f;
            port.RestoreScores();
        }
    } else {
        OnHintOrWarningButton(name, port);
    }
    return true;
}

void LevelFlow::AdvanceLevel(FlowPort& port)
{
    mLevelMayStart = true;
    ++gLevel;
    port.SetSceneStage(gLevel);
    PlayAmbience(port);
    SetState(kStateWaitingForClick, port);
}

bool LevelFlow::OnHintOrWarningButton(const char* name, FlowPort& port)
{
    if (Is(name, "Warning_OK")) {
        if (!mWarningOpen)
            return false;
        port.PlayVoice("time_down");
        port.AddTime(-kWarningCost);
        mWarningOpen = false;
        port.SetInputBlocked(false);
        const int checked = port.GetCheckBox(kPanelWarning);
        if (checked >= 0)
            gTipsEnabled = static_cast<uint8_t>(checked);
        port.ClearWarningRequest();
        SetState(kStatePlaying, port);
        return true;
    }
    const int hint = HintSchedule::FindByButton(name);
    if (hint < 0 || hint != mOpenHint)
        return false;
    mOpenHint = -1;
    port.SetInputBlocked(false);
    ++mHintStep;
    SetState(kStatePlaying, port);
    const int checked = port.GetCheckBox(hint);
    if (checked >= 0) {
        gTipsEnabled = static_cast<uint8_t>(checked);
        port.SaveSettings();
    }
    return true;
}

bool LevelFlow::Win(float dt, FlowPort& port)
{
    if (mState != kStatePlaying || !port.IsGoalReached())
        return false;
    port.SetInputBlocked(true);
    // A warning asked for in the winning frame would hold the win up and
    // cost its 20 seconds before the statistics read the clock.
    ForgetWarning(port);
    const bool lightAlive = port.UpdateWinEffects(dt);
    port.StopMusic();
    port.PlaySound("win"); // a playing "win" is not restarted
    if (lightAlive)
        return true;
    // The win phase lasts as long as the capsule's light.
    port.PrepareStatistics();
    mStatistics.Reset();
    SetState(kStateStatistics, port);
    port.AddTimeBonus();
    port.RestartWinEffects();
    return true;
}

void LevelFlow::UpdateStatistics(float dt, FlowPort& port)
{
    if (mState != kStateStatistics)
        return;
    port.UpdatePanelEffects(dt);
    StatisticsValues values;
    values.percent = port.GetTimeLeftPercent();
    values.playTime = mLevelTime;
    values.levelScore = port.GetLevelScore();
    values.totalScore = port.GetTotalScore();
    mStatistics.Update(dt, values, port);
}

void LevelFlow::UpdateHints(float dt, FlowPort& port)
{
    if (port.GetBoardAnimation() != 0) {
        // The first check comes as soon as the board has settled.
        mHintTimer = kHintTimerWhileAnimating;
        return;
    }
    if (mState == kStatePlaying) {
        mHintTimer += dt;
        if (mHintTimer > kHintCheckTime) {
            mHintTimer = 0.0f;
            const int hint = HintSchedule::GetDue(gWorld, gLevel, mHintStep, gTipsEnabled != 0);
            if (hint >= 0)
                ShowHint(hint, port);
        }
    }
    if (gTipsEnabled && gWorld == 1 && port.WasRemoved()) {
        const int step = HintSchedule::StepAfterRemoval(gWorld, gLevel, mHintStep);
        if (step != mHintStep) {
            mHintStep = step;
            mHintTimer = HintSchedule::TimerAfterRemoval(gLevel);
        }
    }
    // One panel over the board at a time: the warning waits for play.
    if (gTipsEnabled && port.IsWarningRequested() && !mWarningOpen && mState == kStatePlaying)
        ShowWarning(port);
    if (mState == kStateHint) {
        port.SetInputBlocked(true);
        port.StopClock(); // the next removal starts it again
    }
}

void LevelFlow::ShowHint(int hint, FlowPort& port)
{
    if (hint == HintSchedule::kLevel01_1) {
        // Next to the first cell that must be cleared more than once.
        static const int kCells[3][2] = {{13, 6}, {14, 8}, {15, 10}};
        for (const auto& cell : kCells) {
            if (port.GetFieldValue(cell[0], cell[1]) > 1) {
                port.MoveHint(hint, Vector2(cell[0] * gCellSize.x + gFieldOrigin.x + 100.0f,
                                            cell[1] * gCellSize.y + gFieldOrigin.y - 20.0f));
                break;
            }
        }
    }
    mOpenHint = hint;
    mHintAlpha = 0.0f;
    SetState(kStateHint, port);
    port.PlaySound("hint");
    // The box shows the setting: the restart hint, shown with tips off, must
    // not switch them on again at OK.
    port.SetCheckBox(hint, gTipsEnabled != 0);
}

void LevelFlow::ShowWarning(FlowPort& port)
{
    mWarningOpen = true;
    mHintAlpha = 0.0f;
    SetState(kStateHint, port);
    port.PlaySound("hint");
    port.SetCheckBox(kPanelWarning, gTipsEnabled != 0);
}

bool LevelFlow::StartLevel(FlowPort& port)
{
    port.FinishScene();
    if (IsGameFinished(gWorld, gLevel)) {
        // The last world is done: the game goes on in hard mode from the menu.
        port.StopMusic();
        port.ResetProgress();
        gHardMode = 1;
        port.SaveProgress();
        port.HidePanels();
        port.ShowMainMenu();
        return false;
    }
    if (gLevel < kMaxLevel && mLevelMayStart) {
        LoadLevel(port);
        mLevelTime = 0.0f;
        mHintStep = 0;
        mHintTimer = 0.0f;
        port.SaveScores();
        port.ShowRestartWindow(IsRestartLevel(gWorld, gLevel));
    }
    SetState(kStatePlaying, port);
    mMusicStarted = true;
    StartMusic(port);
    return true;
}

void LevelFlow::LoadLevel(FlowPort& port)
{
    port.LoadLevel();
    // A warning asked for on the level before (in its time-up frame) is not
    // this level's.
    ForgetWarning(port);
}

void LevelFlow::ForgetWarning(FlowPort& port)
{
    if (port.IsWarningRequested())
        port.ClearWarningRequest();
}

void LevelFlow::TimeUp(FlowPort& port)
{
    if (!LevelClock::IsTimeUpAt(port.GetHandAngle())) {
        mTimeUpShown = false;
        return;
    }
    if (mTimeUpShown)
        return;
    port.StopMusic();
    port.PlaySound("time_is_up");
    mTimeUpShown = true;
    mLevelMayStart = true;
    SetState(kStateTimeUp, port);
}

void LevelFlow::OnMoveSearch(MoveSearch search, FlowPort& port)
{
    // The search runs in play only; a board out of moves stays so until the
    // next level clears it.
    if (search == MoveSearch::kGoesOn || mState != kStatePlaying)
        return;
    // The music comes back with the new board's drop-in, or with the next level.
    port.StopMusic();
    if (search == MoveSearch::kNoMoves)
        SetState(kStateTryAgain, port);
}

void LevelFlow::UpdateClockZone(FlowPort& port)
{
    const ClockZone zone = LevelClock::IsMusicWarningAt(port.GetHandAngle()) ? ClockZone::kWarning : ClockZone::kNormal;
    if (zone == mClockZone)
        return;
    if (zone == ClockZone::kWarning)
        port.FadeToMusic("time_warning_music");
    else if (mState == kStatePlaying)
        StartMusic(port);
    mClockZone = zone;
}
