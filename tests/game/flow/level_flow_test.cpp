// The level flow frame by frame: from each game state, each input leads to
// the commands it gives and the state after it.
#include "game/GameGlobals.h"
#include "game/flow/FlowPort.h"
#include "game/flow/LevelFlow.h"
#include "game/save/Scores.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Answers with the fields below and writes down every command.
struct RecordingPort : FlowPort {
    // This frame's input.
    float dt = 0.01f;
    // IsKeyPressed scans this list, so an empty list means no key is down and several keys can be
    // held in the same frame.
    std::vector<int> keys;
    // Frame sets this back to false after each Run, so a click lasts exactly one frame.
    bool press = false;
    bool active = true;
    // Holds the name of the clicked element, or null for none; Frame clears it after each Run,
    // like press.
    const char* event = nullptr;
    // While true, the rows expect a press in the waiting state to do nothing, even at a world's
    // end.
    bool busy = false;
    // A nonzero value is the board animating: the tests expect a restart to be ignored and the
    // hint timer to stand still.
    int animation = 0;
    bool removed = false;
    // ClearWarningRequest resets this, so a warning the flow has dropped is no longer reported on
    // the next frame.
    bool warningRequested = false;
    bool goal = false;
    // Returned by OpenOptions; false stands for an options window that could not be made, and the
    // flow then keeps the game menu.
    bool optionsMade = true;
    // Returned by UpdateWinEffects; false lets the win move on to the statistics within the same
    // frame.
    bool lightAlive = true;
    // Kept below the values the tests use for the warning zone (gHalfPi - 0.9) and for the end
    // (gHalfPi), so the clock neither warns nor runs out.
    float hand = -1.0f;
    // StatisticsOkKeepsTheScoresAndTheMedals depends on this default when it expects the medal
    // total to go from 4 to 8.
    int percent = 57;
    // After Statistics_OK the medal test expects gSavedLevelScore to equal this value, and
    // gSavedTotalScore to equal totalScore.
    int levelScore = 120;
    int totalScore = 4500;
    int checkBox = 1; // of every panel, as last set; -1 none
    // Every cell answers with this value; setting it to 2 makes the first level's second hint move
    // next to a cell.
    int fieldValue = 1;
    // What the flow did.
    std::vector<std::string> commands;
    // Keeps the last value passed to SetInputBlocked, so a test sees whether the board is blocked
    // at the end of the frame.
    bool blocked = false;
    // Set by StopClock and never cleared; each loop builds a new port, so the flag starts false
    // again.
    bool clockStopped = false;
    // Played by the board within the frame, and what its move search found.
    std::function<void()> onWorldUpdate = [] {};
    // Every UpdateWorld returns this; kNoMoves leads to try-again, and kReshuffled keeps play but
    // stops the music.
    MoveSearch search = MoveSearch::kGoesOn;

    // Appends in call order; the tests compare whole vectors, so both the order and any repeated
    // commands matter.
    void Say(const std::string& what) { commands.push_back(what); }

    // Returns true as soon as the key appears in keys; a key listed twice changes nothing.
    bool IsKeyPressed(int key) override
    {
        for (int k : keys)
            if (k == key)
                return true;
        return false;
    }
    bool IsMouseClicked() override { return press; }
    bool IsWindowActive() override { return active; }
    const char* GetClickedElement() override { return event; }
    bool IsSceneBusy() override { return busy; }
    void FinishScene() override { Say("FinishScene"); }
    void SetSceneStage(int stage) override { Say("SetSceneStage " + std::to_string(stage)); }
    // Ignores the time step, runs the hook first and then reports the move search.
    MoveSearch UpdateWorld(float) override
    {
        onWorldUpdate();
        return search;
    }
    int GetBoardAnimation() override { return animation; }
    void SetInputBlocked(bool value) override { blocked = value; }
    bool WasRemoved() override { return removed; }
    bool IsWarningRequested() override { return warningRequested; }
    // Both clears the request and records the command, so the rows can check when the flow drops a
    // warning.
    void ClearWarningRequest() override
    {
        warningRequested = false;
        Say("ClearWarningRequest");
    }
    int GetFieldValue(int, int) override { return fieldValue; }
    void LoadLevel() override { Say("LoadLevel"); }
    void ClearBoardEffects() override { Say("ClearBoardEffects"); }
    bool IsGoalReached() override { return goal; }
    float GetHandAngle() override { return hand; }
    int GetTimeLeftPercent() override { return percent; }
    // The seconds are truncated toward zero, so -20.0f is recorded as "AddTime -20".
    void AddTime(float seconds) override { Say("AddTime " + std::to_string(static_cast<int>(seconds))); }
    // Not recorded as a command, so no row's command list includes the clock stopping; tests check
    // clockStopped instead.
    void StopClock() override { clockStopped = true; }
    void SaveScores() override { Say("SaveScores"); }
    void RestoreScores() override { Say("RestoreScores"); }
    void AddTimeBonus() override { Say("AddTimeBonus"); }
    int GetLevelScore() override { return levelScore; }
    int GetTotalScore() override { return totalScore; }
    void ShowRestartWindow(bool shown) override { Say(std::string("ShowRestartWindow ") + (shown ? "1" : "0")); }
    // Each call is recorded, and every frame of the win shows one "UpdateWinEffects" before the
    // other commands.
    bool UpdateWinEffects(float) override
    {
        Say("UpdateWinEffects");
        return lightAlive;
    }
    void RestartWinEffects() override { Say("RestartWinEffects"); }
    // Not recorded: panel effects play no part in any expected command list.
    void UpdatePanelEffects(float) override {}
    void ClearPanelEffects() override { Say("ClearPanelEffects"); }
    void ApplyPanels() override {}
    void HidePanels() override { Say("HidePanels"); }
    void PrepareStatistics() override { Say("PrepareStatistics"); }
    int GetCheckBox(int) override { return checkBox; }
    // The requested value is always recorded, but checkBox changes only when it is not -1, so a
    // port set to -1 stays with no box.
    void SetCheckBox(int panel, bool checked) override
    {
        if (checkBox >= 0)
            checkBox = checked ? 1 : 0;
        Say("SetCheckBox " + std::to_string(panel) + (checked ? " 1" : " 0"));
    }
    // The coordinates are truncated to int; the first level's second hint gives "MoveHint 1
    // 590,266".
    void MoveHint(int hint, const Vector2& at) override
    {
        Say("MoveHint " + std::to_string(hint) + " " + std::to_string(static_cast<int>(at.x)) + "," +
            std::to_string(static_cast<int>(at.y)));
    }
    void PlayVoice(const char* name) override { Say(std::string("PlayVoice ") + name); }
    void PlaySound(const char* name) override { Say(std::string("PlaySound ") + name); }
    // A null name is written as "-", so asking for silence can still be compared as text.
    void FadeToMusic(const char* name) override { Say(std::string("FadeToMusic ") + (name ? name : "-")); }
    void StopMusic() override { Say("StopMusic"); }
    void ForgetMusic() override { Say("ForgetMusic"); }
    void OnOptionsClick(const char*) override {}
    void UpdateOptionsVolumes() override {}
    // Records the call first and then reports whether the window could be made, so the game-menu
    // row sees "OpenOptions" either way.
    bool OpenOptions() override
    {
        Say("OpenOptions");
        return optionsMade;
    }
    void ApplyOptions() override { Say("ApplyOptions"); }
    void SaveProgress() override { Say("SaveProgress"); }
    void ResetProgress() override { Say("ResetProgress"); }
    void SaveSettings() override { Say("SaveSettings"); }
    void EnterMap(int stage) override { Say("EnterMap " + std::to_string(stage)); }
    // Records the row index and its text; no expected list in this file checks statistics rows.
    void ShowStatisticsRow(int row, const char* text) override
    {
        Say("ShowStatisticsRow " + std::to_string(row) + " " + text);
    }
    void LightMedal(int index) override { Say("LightMedal " + std::to_string(index)); }
    void ShowMainMenu() override { Say("ShowMainMenu"); }
};

// Each test starts with globals reset, the screen mode set to the game, and the flow already
// entered with one frame run.
class LevelFlowTest : public ::testing::Test {
public:
    LevelFlowTest()
    {
        // gWorld, gLevel, the tip and debug flags and the medal total are globals shared between
        // tests, so they are reset here and again in the destructor.
        ResetGameGlobals();
        gScreenMode = kModeGame;
        Begin();
    }

    // The screen entered and its first frame run, with the hand far from the end.
    void Begin()
    {
        // Enter issues the ambience commands; the idle frame after it is run and then cleared, so
        // each test sees only its own frames.
        flow.Enter(port);
        Frame();
        port.commands.clear();
    }
    ~LevelFlowTest() override { ResetGameGlobals(); }

    // One frame with this input; the port's commands are those of this frame.
    bool Frame()
    {
        // Cleared before Run so that commands holds this frame's output and nothing from the
        // frames before it.
        port.commands.clear();
        // False means the flow leaves the screen: the exit button, the end of a world and the end
        // of the game all return false.
        bool stays = flow.Run(port, port.dt);
        port.press = false;
        port.event = nullptr;
        return stays;
    }

    // A level started by a click and played for a frame.
    void StartLevel()
    {
        // A single click in the waiting state loads the level and runs its first frame of play;
        // the assertion stops a test whose globals prevent this.
        port.press = true;
        Frame();
        ASSERT_EQ(flow.GetState(), kStatePlaying);
    }
    // Only a shorter name for StartLevel, used by the rows' setups.
    void Playing() { StartLevel(); }
    // The state reached the way a player gets there, the input at rest again.
    void Reach(int state)
    {
        // Each case repeats a player's input and then puts the inputs back to rest, so the frame a
        // test checks next starts from neutral input.
        switch (state) {
        case kStatePlaying:
            StartLevel();
            break;
        case kStateHint:
            OpenHint();
            break;
        case kStateStatistics:
            // Reaching the goal with the light already ended brings the statistics in one frame;
            // both flags are cleared afterwards so the next frame does not win again.
            StartLevel();
            port.goal = true;
            port.lightAlive = false;
            Frame();
            port.goal = false;
            port.lightAlive = true;
            break;
        case kStateGameMenu:
        case kStateOptions:
            StartLevel();
            port.event = "Game_GameMenu";
            Frame();
            if (state == kStateOptions) {
                port.event = "GameMenu_Options";
                Frame();
            }
            break;
        case kStateTimeUp:
            StartLevel();
            // The hand stays at its end after this case; the time-up test that follows clicks OK
            // without moving it.
            port.hand = gHalfPi;
            Frame();
            break;
        case kStateTryAgain:
            StartLevel();
            // The search is set back to kGoesOn afterwards, so the try-again panel is not reached
            // a second time.
            port.search = MoveSearch::kNoMoves;
            Frame();
            port.search = MoveSearch::kGoesOn;
            break;
        // The waiting state needs no input, because Begin already left the flow there.
        default:
            break;
        }
        port.commands.clear();
        // ASSERT aborts only this helper, but gtest still marks the test as failed.
        ASSERT_EQ(flow.GetState(), state);
    }
    // The level's first hint open.
    void OpenHint()
    {
        StartLevel();
        // The step is put back right after, so later frames advance the hint timer only a little.
        port.dt = 0.6f; // past the hint check
        Frame();
        port.dt = 0.01f;
        ASSERT_EQ(flow.GetState(), kStateHint);
    }

    RecordingPort port;
    LevelFlow flow;
};

using Commands = std::vector<std::string>;

TEST_F(LevelFlowTest, EnteringWaitsForAClickWithTheWorldsAmbience)
{
    // With world 3 and level 4 the ambience is expected to be "water", after the music memory is
    // cleared.
    gWorld = 3;
    gLevel = 4;
    flow.Enter(port);
    EXPECT_EQ(port.commands, (Commands{"ForgetMusic", "FadeToMusic water"}));
    EXPECT_EQ(flow.GetState(), kStateWaitingForClick);
    EXPECT_TRUE(flow.IsLevelMayStart());
    // Before play, the Continue panel is the only one shown.
    for (int panel = 0; panel < kPanelCount; ++panel)
        EXPECT_EQ(flow.IsShown(panel), panel == kPanelContinue) << panel;
}

// Each row: the state it starts from, how it was reached, this frame's
// input, the commands and the state after the frame.
struct Row {
    const char* name;
    // Runs after Begin and before the checked frame; any Frame it calls clears the commands, so
    // only the last frame is compared.
    std::function<void(LevelFlowTest&, RecordingPort&)> setup;
    Commands commands;
    int state;
    // Most rows stay on the screen; only rows that leave it set this to false.
    bool stays = true;
};

class LevelFlowRows : public LevelFlowTest {
public:
    // Runs the row's setup and then exactly one frame, and checks its commands, its state and its
    // return value.
    void Check(const Row& row)
    {
        // Labels any failure with the row's name, since every row runs inside a single test.
        SCOPED_TRACE(row.name);
        row.setup(*this, port);
        const bool stays = Frame();
        EXPECT_EQ(port.commands, row.commands);
        EXPECT_EQ(flow.GetState(), row.state);
        EXPECT_EQ(stays, row.stays);
    }
};

TEST_F(LevelFlowRows, EveryTransition)
{
    const std::vector<Row> rows = {
        {"1: a press loads the level and starts its music",
         [](auto&, auto& p) { p.press = true; },
         {"FinishScene", "LoadLevel", "SaveScores", "ShowRestartWindow 0", "FadeToMusic music1"},
         kStatePlaying},
        {"1: a press on a restart level offers the restart window",
         [](auto&, auto& p) {
             // This world and level count as a restart level, so the window is offered with 1
             // instead of 0.
             gWorld = 2;
             gLevel = 9;
             p.press = true;
         },
         {"FinishScene", "LoadLevel", "SaveScores", "ShowRestartWindow 1", "FadeToMusic music1"},
         kStatePlaying},
        {"1: a press while the scene is busy does nothing",
         [](auto&, auto& p) {
             p.press = true;
             p.busy = true;
         },
         {},
         kStateWaitingForClick},
        {"1: a press after the game's last world resets it in hard mode and leaves for the menu",
         [](auto&, auto& p) {
             // World 5, level 7 is past the last level: the progress is reset and saved, the flow
             // returns false and keeps its state.
             gWorld = 5;
             gLevel = 7;
             p.press = true;
         },
         {"FinishScene", "StopMusic", "ResetProgress", "SaveProgress", "HidePanels", "ShowMainMenu"},
         kStateWaitingForClick,
         false},
        {"1: the end of world 1 saves and leaves for the map",
         [](auto&, auto&) { gLevel = 11; },
         {"HidePanels", "EnterMap 12", "StopMusic", "SaveProgress"},
         kStateWaitingForClick,
         false},
        {"1: the end of world 4 leaves for the map at its stage",
         [](auto&, auto&) {
             gWorld = 4;
             gLevel = 8;
         },
         {"HidePanels", "EnterMap 11", "StopMusic", "SaveProgress"},
         kStateWaitingForClick,
         false},
        {"1: the world's end waits for the finale",
         [](auto&, auto& p) {
             gLevel = 11;
             p.busy = true;
             // The scene being busy holds back even the world's end until it is over.
             p.press = true;
         },
         {},
         kStateWaitingForClick},
        {"0: the goal reached runs the win while the capsule's light lives",
         [](auto& t, auto& p) {
             t.Playing();
             p.goal = true;
         },
         {"UpdateWinEffects", "StopMusic", "PlaySound win"},
         kStatePlaying},
        {"0: the capsule's light ended: the statistics with the time bonus",
         [](auto& t, auto& p) {
             t.Playing();
             p.goal = true;
             p.lightAlive = false;
         },
         {"UpdateWinEffects", "StopMusic", "PlaySound win", "PrepareStatistics", "AddTimeBonus", "RestartWinEffects"},
         kStateStatistics},
        {"0: the hand at its end: time is up",
         [](auto& t, auto& p) {
             t.Playing();
             p.hand = gHalfPi - 0.9f; // the warning music plays already
             // This frame plays the warning music, so the checked frame records only the time-up
             // commands.
             t.Frame();
             // The hand reaches its end inside the board update, so the time-up is caught in the
             // same frame.
             p.onWorldUpdate = [&p] { p.hand = gHalfPi; };
         },
         {"StopMusic", "PlaySound time_is_up"},
         kStateTimeUp},
        {"0: the window loses the focus: the game menu",
         [](auto& t, auto& p) {
             t.Playing();
             p.active = false;
         },
         {},
         kStateGameMenu},
        {"0: the game menu button",
         [](auto& t, auto& p) {
             t.Playing();
             p.event = "Game_GameMenu";
         },
         {},
         kStateGameMenu},
        {"0: no game menu once the goal is reached",
         [](auto& t, auto& p) {
             t.Playing();
             p.goal = true;
             // Once the goal is reached, the menu button is ignored and only the win commands
             // follow.
             p.event = "Game_GameMenu";
         },
         {"UpdateWinEffects", "StopMusic", "PlaySound win"},
         kStatePlaying},
        {"0: the eye button waits for a click with the ambience",
         [](auto& t, auto& p) {
             t.Playing();
             p.event = "Game_Eye";
         },
         {"FadeToMusic rain"},
         kStateWaitingForClick},
        {"0: a hint due",
         [](auto& t, auto& p) {
             t.Playing();
             p.dt = 0.6f;
         },
         {"PlaySound hint", "SetCheckBox 0 1"},
         kStateHint},
        {"0: too many misclicks: the warning",
         [](auto& t, auto& p) {
             gLevel = 5; // no hint of its own
             t.Playing();
             p.warningRequested = true;
         },
         {"PlaySound hint", "SetCheckBox 16 1"},
         kStateHint},
        {"0: with tips off the restart hint shows its box unticked",
         [](auto& t, auto& p) {
             gLevel = 4;
             gTipsEnabled = 0;
             t.Playing();
             p.dt = 0.6f;
         },
         {"PlaySound hint", "SetCheckBox 8 0"},
         kStateHint},
        {"0: the goal reached in the frame of the fifth misclick: the win, no warning",
         [](auto& t, auto& p) {
             gLevel = 5;
             t.Playing();
             // The goal and the warning both come inside one update; in the checked frame the
             // warning is expected to be cleared first, before the win.
             p.onWorldUpdate = [&p] {
                 p.goal = true;
                 p.warningRequested = true;
             };
             t.Frame();
             // Cleared so the checked frame does not run the hook again; goal stays true from the
             // frame before.
             p.onWorldUpdate = [] {};
         },
         {"ClearWarningRequest", "UpdateWinEffects", "StopMusic", "PlaySound win"},
         kStatePlaying},
        {"0: the board found no moves in a level without refill",
         [](auto& t, auto& p) {
             t.Playing();
             p.search = MoveSearch::kNoMoves;
         },
         {"StopMusic"},
         kStateTryAgain},
        {"0: no moves in a level with refill: the music stops for the new board",
         [](auto& t, auto& p) {
             t.Playing();
             // A reshuffled board keeps play going and only stops the music.
             p.search = MoveSearch::kReshuffled;
         },
         {"StopMusic"},
         kStatePlaying},
        {"2: statistics OK: the next level waits with its ambience",
         [](auto& t, auto& p) {
             t.Playing();
             p.goal = true;
             p.lightAlive = false;
             t.Frame();
             // Goal cleared so the statistics frame does not start another win.
             p.goal = false;
             p.event = "Statistics_OK";
         },
         {"ClearPanelEffects", "SetSceneStage 1", "FadeToMusic wind"},
         kStateWaitingForClick},
        {"4: resume",
         [](auto& t, auto& p) {
             t.Playing();
             p.event = "Game_GameMenu";
             t.Frame();
             p.event = "GameMenu_ResumeGame";
         },
         {},
         kStatePlaying},
        {"4: options",
         [](auto& t, auto& p) {
             t.Playing();
             p.event = "Game_GameMenu";
             t.Frame();
             p.event = "GameMenu_Options";
         },
         {"OpenOptions"},
         kStateOptions},
        {"4: options whose window could not be made: the game menu stays open",
         [](auto& t, auto& p) {
             t.Playing();
             p.event = "Game_GameMenu";
             t.Frame();
             // Set after the menu is open, so only the options click meets a window that could not
             // be made.
             p.optionsMade = false;
             p.event = "GameMenu_Options";
         },
         {"OpenOptions"},
         kStateGameMenu},
        {"4: exit saves and leaves for the menu",
         [](auto& t, auto& p) {
             t.Playing();
             p.event = "Game_GameMenu";
             t.Frame();
             // The exit returns false but leaves the state at the game menu.
             p.event = "GameMenu_Exit";
         },
         {"SaveProgress", "StopMusic", "HidePanels", "ShowMainMenu"},
         kStateGameMenu,
         false},
        {"3: options OK back to the game menu",
         [](auto& t, auto& p) {
             t.Reach(kStateOptions);
             p.event = "Options_OK";
         },
         {"ApplyOptions"},
         kStateGameMenu},
        {"1: a press loads the level without the warning asked for in its time-up frame",
         [](auto& t, auto& p) {
             gLevel = 5;
             t.Playing();
             p.onWorldUpdate = [&p] {
                 // Time runs out and a warning is requested in the same update; the press later on
                 // expects the stale warning to be cleared right after the reload.
                 p.hand = gHalfPi;
                 p.warningRequested = true;
             };
             t.Frame();
             p.onWorldUpdate = [] {};
             // The hand is moved back so the reloaded level does not run out of time again.
             p.hand = -1.0f;
             p.event = "TimeIsUp_OK";
             t.Frame();
             p.press = true;
         },
         {"FinishScene", "LoadLevel", "ClearWarningRequest", "SaveScores", "ShowRestartWindow 0", "FadeToMusic music3"},
         kStatePlaying},
        {"5: time-up OK waits for a click",
         [](auto& t, auto& p) {
             t.Reach(kStateTimeUp);
             p.event = "TimeIsUp_OK";
         },
         {"ClearBoardEffects"},
         kStateWaitingForClick},
        {"6: the hint's OK saves the tips",
         [](auto& t, auto& p) {
             t.OpenHint();
             p.event = "Level01_OK";
         },
         {"SaveSettings"},
         kStatePlaying},
        {"6: the warning's OK costs 20 seconds",
         [](auto& t, auto& p) {
             gLevel = 5;
             t.Playing();
             p.warningRequested = true;
             t.Frame();
             // The warning's OK plays a voice, takes 20 seconds and clears the request, and play
             // continues.
             p.event = "Warning_OK";
         },
         {"PlayVoice time_down", "AddTime -20", "ClearWarningRequest"},
         kStatePlaying},
        {"6: the game menu button does nothing under a hint",
         [](auto& t, auto& p) {
             t.OpenHint();
             p.event = "Game_GameMenu";
         },
         {},
         kStateHint},
        {"6: the eye button does nothing under a hint",
         [](auto& t, auto& p) {
             t.OpenHint();
             p.event = "Game_Eye";
         },
         {},
         kStateHint},
        {"7: try again",
         [](auto& t, auto& p) {
             t.Reach(kStateTryAgain);
             p.event = "TryAgain_Try";
         },
         {"RestoreScores"},
         kStateWaitingForClick},
        {"7: skip passes the level",
         [](auto& t, auto& p) {
             t.Reach(kStateTryAgain);
             p.event = "TryAgain_Skip";
         },
         {"SetSceneStage 1", "FadeToMusic wind"},
         kStateWaitingForClick},
        {"any: restart reloads the level and its scores",
         [](auto& t, auto& p) {
             t.Playing();
             // A restart reloads the level and restores the scores saved at its start, with no
             // state change.
             p.event = "Restart_Restart";
         },
         {"LoadLevel", "RestoreScores"},
         kStatePlaying},
        {"any: restart drops a warning asked for before it",
         [](auto& t, auto& p) {
             gLevel = 5;
             t.Playing();
             p.warningRequested = true;
             p.event = "Restart_Restart";
         },
         {"LoadLevel", "ClearWarningRequest", "RestoreScores"},
         kStatePlaying},
        {"any: no restart while the board animates",
         [](auto& t, auto& p) {
             t.Playing();
             // A nonzero animation makes the restart click produce no commands.
             p.animation = 1;
             p.event = "Restart_Restart";
         },
         {},
         kStatePlaying},
        {"any: no restart once the goal is reached",
         [](auto& t, auto& p) {
             t.Playing();
             p.goal = true;
             p.event = "Restart_Restart";
         },
         {"UpdateWinEffects", "StopMusic", "PlaySound win"},
         kStatePlaying},
        {"any: restart keeps the waiting state",
         [](auto&, auto& p) { p.event = "Restart_Restart"; },
         {"LoadLevel", "RestoreScores"},
         kStateWaitingForClick},
    };
    // Each row gets new globals, a new port and a new flow entered again, so no row depends on an
    // earlier one.
    for (const Row& row : rows) {
        ResetGameGlobals();
        port = RecordingPort();
        flow = LevelFlow();
        Begin();
        Check(row);
    }
}

TEST_F(LevelFlowTest, ThePanelShownIsThePanelOfTheState)
{
    // state -> the one panel drawn and clickable
    const std::vector<std::pair<int, int>> cases = {
        {kStatePlaying, -1},
        {kStateWaitingForClick, kPanelContinue},
        {kStateStatistics, kPanelStatistics},
        {kStateOptions, kPanelOptions},
        {kStateGameMenu, kPanelGameMenu},
        {kStateTimeUp, kPanelTimeIsUp},
        {kStateHint, HintSchedule::kLevel01}, // its hint alone
        {kStateTryAgain, kPanelTryAgain},
    };
    for (auto [state, shown] : cases) {
        ResetGameGlobals();
        port = RecordingPort();
        flow = LevelFlow();
        Begin();
        // Reach asserts the state, so a failure points at the way there rather than at the panels.
        Reach(state);
        for (int panel = 0; panel < kPanelCount; ++panel)
            EXPECT_EQ(flow.IsShown(panel), panel == shown) << "state " << state << " panel " << panel;
    }
}

// Escape clicks the way back of the state's panel, which the flow never
// needs a window for (this port has none), and in play the game menu's
// button: no state keeps the player for want of a window.
TEST_F(LevelFlowTest, EscapeLeadsOutOfEveryStateWithoutAnyWindow)
{
    const struct {
        int state;
        const char* escape;
        int after;
    } cases[] = {
        {kStateWaitingForClick, nullptr, kStateWaitingForClick},
        {kStatePlaying, "Game_GameMenu", kStateGameMenu},
        {kStateGameMenu, "GameMenu_ResumeGame", kStatePlaying},
        {kStateOptions, "Options_OK", kStateGameMenu},
        {kStateStatistics, "Statistics_OK", kStateWaitingForClick},
        {kStateTimeUp, "TimeIsUp_OK", kStateWaitingForClick},
        {kStateHint, "Level01_OK", kStatePlaying},
        {kStateTryAgain, "TryAgain_Try", kStateWaitingForClick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ResetGameGlobals();
        port = RecordingPort();
        flow = LevelFlow();
        Begin();
        Reach(c.state);
        const char* escape = flow.GetEscapeButton();
        EXPECT_EQ(escape ? std::string(escape) : "(none)", c.escape ? c.escape : "(none)");
        // A null escape is a frame without any click, and the waiting state is expected to stay.
        port.event = escape;
        // Every escape must keep the flow on its screen; none of them is the exit.
        EXPECT_TRUE(Frame());
        EXPECT_EQ(flow.GetState(), c.after);
    }

    // The misclick warning, on a level without hints: its OK, at its price.
    ResetGameGlobals();
    port = RecordingPort();
    flow = LevelFlow();
    Begin();
    // Level index 5 has no hint of its own, so the warning request opens the warning rather than a
    // hint.
    gLevel = 5;
    StartLevel();
    port.warningRequested = true;
    Frame();
    ASSERT_TRUE(flow.IsWarningOpen());
    ASSERT_EQ(std::string(flow.GetEscapeButton()), "Warning_OK");
    port.event = flow.GetEscapeButton();
    Frame();
    EXPECT_FALSE(flow.IsWarningOpen());
    EXPECT_EQ(flow.GetState(), kStatePlaying);
    // The escape's price is checked with find, because the frame records other commands as well.
    EXPECT_NE(std::find(port.commands.begin(), port.commands.end(), "AddTime -20"), port.commands.end());
}

TEST_F(LevelFlowTest, TheWarningWaitsWhileAHintIsOpenAndNeverShowsWithIt)
{
    StartLevel();
    port.dt = 0.6f;
    // A hint and a warning both due in one frame: the hint opens and the warning waits.
    port.warningRequested = true;
    Frame();
    EXPECT_EQ(flow.GetOpenHint(), HintSchedule::kLevel01);
    EXPECT_FALSE(flow.IsWarningOpen());
    port.dt = 0.01f;
    port.event = "Level01_OK";
    Frame();
    // The first frame takes the OK; on the next, the pending warning opens, still in the hint
    // state but with no hint panel shown.
    Frame();
    EXPECT_TRUE(flow.IsWarningOpen());
    EXPECT_EQ(flow.GetState(), kStateHint);
    for (int hint = 0; hint < HintSchedule::kHintCount; ++hint)
        EXPECT_FALSE(flow.IsShown(hint));
}

TEST_F(LevelFlowTest, AHintBlocksTheBoardAndStopsTheClockUntilItsOk)
{
    StartLevel();
    port.dt = 0.6f;
    // The hint's first frame shows it fully transparent and stops the board and the clock.
    Frame();
    EXPECT_TRUE(port.blocked);
    EXPECT_TRUE(port.clockStopped);
    EXPECT_TRUE(flow.IsShown(HintSchedule::kLevel01));
    EXPECT_EQ(flow.GetHintAlpha(), 0.0f);
    port.dt = 0.1f;
    Frame();
    // After the 0.6 s opening frame, one frame of 0.1 s out of a 0.5 s fade gives 0.1 / 0.5 = 0.2.
    EXPECT_FLOAT_EQ(flow.GetHintAlpha(), 0.2f); // fades in over half a second
    port.checkBox = 0;                          // the player unticked "show tips"
    port.event = "Level01_OK";
    Frame();
    EXPECT_FALSE(port.blocked);
    EXPECT_EQ(flow.GetHintStep(), 1);
    // The OK reads the box unticked and turns the tips off for good.
    EXPECT_EQ(gTipsEnabled, 0);
    EXPECT_FALSE(flow.IsShown(HintSchedule::kLevel01));
}

TEST_F(LevelFlowTest, TheRestartHintShownWithTipsOffLeavesThemOff)
{
    gLevel = 4;
    gTipsEnabled = 0;
    StartLevel();
    port.dt = 0.6f;
    Frame();
    ASSERT_EQ(flow.GetOpenHint(), HintSchedule::kLevel05);
    // SetCheckBox 8 0 ticked nothing, so the port's box went from 1 to 0 and stays off after the
    // OK.
    EXPECT_EQ(port.checkBox, 0);
    port.event = "Level05_OK";
    Frame();
    EXPECT_EQ(flow.GetState(), kStatePlaying);
    EXPECT_EQ(gTipsEnabled, 0);
}

// A click on the options' tips box during a level shows no further hint
// in it, even when the box ends checked again.
TEST_F(LevelFlowTest, TheOptionsTipsBoxEndsTheLevelsHints)
{
    Reach(kStateOptions);
    // Clicking the tips box once during the level is expected to end its hints, whatever value the
    // box ends with.
    port.event = "Options_Tips";
    Frame();
    port.event = "Options_OK";
    Frame();
    port.event = "GameMenu_ResumeGame";
    Frame();
    EXPECT_EQ(flow.GetHintStep(), LevelFlow::kNoMoreHints);
    port.dt = 0.6f;
    // Four frames of 0.6 s each, 2.4 s in all, and still no hint opens.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(flow.GetOpenHint(), -1);
    EXPECT_EQ(flow.GetState(), kStatePlaying);
}

TEST_F(LevelFlowTest, AnOkOfAHintNotOpenIsIgnored)
{
    StartLevel();
    // The second hint's OK comes while no hint is open, so the step stays at 0.
    port.event = "Level02_OK";
    Frame();
    EXPECT_EQ(flow.GetHintStep(), 0);
    EXPECT_EQ(flow.GetState(), kStatePlaying);
}

TEST_F(LevelFlowTest, TheFirstLevelsSecondAndThirdHintsFollowRemovals)
{
    StartLevel();
    port.dt = 0.6f;
    Frame(); // "Level01"
    port.event = "Level01_OK";
    Frame();
    EXPECT_EQ(flow.GetHintStep(), 1);
    for (int i = 0; i < 4; ++i)
        Frame(); // no removal, no hint
    EXPECT_EQ(flow.GetState(), kStatePlaying);
    port.fieldValue = 2; // a cell to clear twice: the hint moves next to it
    port.removed = true;
    Frame();
    port.removed = false;
    // The removal frame arms the hint; it is expected to open on the next frame.
    Frame();
    EXPECT_EQ(flow.GetOpenHint(), HintSchedule::kLevel01_1);
    // The expected spot traced: 13 * 36 + 22 + 100 = 590 and 6 * 36 + 70 - 20 = 266.
    EXPECT_NE(std::find(port.commands.begin(), port.commands.end(), "MoveHint 1 590,266"), port.commands.end())
        << "13 * 36 + 22 + 100, 6 * 36 + 70 - 20";
}

TEST_F(LevelFlowTest, TheEleventhLevelsSecondHintComesTenSecondsAfterTheRemoval)
{
    // Index 10, since the first level is index 0 (the time-up test expects gLevel 0 after
    // reloading it).
    gLevel = 10;
    StartLevel();
    port.dt = 0.6f;
    Frame();
    port.event = "Level011_OK";
    Frame();
    port.dt = 0.1f;
    port.removed = true;
    Frame();
    port.removed = false;
    // Right after the removal frame the timer stands at -10.
    EXPECT_FLOAT_EQ(flow.GetHintTimer(), -10.0f + 0.0f);
    int frames = 0;
    // The cap of 1000 frames ends the loop if the hint never opens.
    while (flow.GetState() == kStatePlaying && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(flow.GetOpenHint(), HintSchedule::kLevel011_1);
    // About 105 frames of 0.1 s, 10.5 s, with about one frame allowed either way.
    EXPECT_NEAR(frames * 0.1f, 10.5f, 0.11f);
}

TEST_F(LevelFlowTest, TheHintTimerStandsWhileTheBoardAnimates)
{
    StartLevel();
    port.animation = 1;
    // A 5 s frame while the board animates leaves the hint timer at 1.0 and the board blocked.
    port.dt = 5.0f;
    Frame();
    EXPECT_EQ(flow.GetState(), kStatePlaying);
    EXPECT_EQ(flow.GetHintTimer(), 1.0f);
    EXPECT_TRUE(port.blocked);
    port.animation = 0;
    port.dt = 0.01f;
    // Once the board settles, a 0.01 s frame is enough to open the hint.
    Frame(); // settled: the check comes at once
    EXPECT_EQ(flow.GetState(), kStateHint);
}

TEST_F(LevelFlowTest, TheEyeResumesTheLevelWithoutReloadingItAndRestartsItsMusic)
{
    StartLevel();
    port.event = "Game_Eye";
    Frame();
    ASSERT_EQ(flow.GetState(), kStateWaitingForClick);
    // After the eye, the level may not start again, so the next press only resumes it.
    EXPECT_FALSE(flow.IsLevelMayStart());
    port.press = true;
    Frame();
    // No LoadLevel: the press finishes the scene and starts the level's music again.
    EXPECT_EQ(port.commands, (Commands{"FinishScene", "FadeToMusic music1"}));
    EXPECT_EQ(flow.GetState(), kStatePlaying);
}

TEST_F(LevelFlowTest, TimeUpThenOkThenAClickReloadsTheSameLevelWithItsHintsAgain)
{
    OpenHint();
    port.event = "Level01_OK";
    Frame();
    ASSERT_EQ(flow.GetHintStep(), 1);
    port.hand = gHalfPi;
    Frame();
    ASSERT_EQ(flow.GetState(), kStateTimeUp);
    Frame();
    // A second frame with the hand still at its end records nothing more.
    EXPECT_EQ(port.commands, Commands{}) << "time-up comes once for each arrival";
    port.event = "TimeIsUp_OK";
    Frame();
    port.hand = -1.0f;
    port.press = true;
    Frame();
    // at(1) because FinishScene comes first; at throws if fewer than two commands were recorded.
    EXPECT_EQ(port.commands.at(1), "LoadLevel");
    EXPECT_EQ(gLevel, 0);
    // The reload puts the hint step back to 0, so the level's hints come again.
    EXPECT_EQ(flow.GetHintStep(), 0);
}

TEST_F(LevelFlowTest, TheLevelTimeRunsOnlyInPlay)
{
    port.dt = 0.5f;
    Frame();
    // A 0.5 s frame in the waiting state adds nothing to the level time.
    EXPECT_EQ(flow.GetLevelTime(), 0.0f);
    StartLevel(); // a click sets it to 0, then the frame counts
    EXPECT_EQ(flow.GetLevelTime(), 0.5f);
    port.event = "Game_GameMenu"; // the menu opens before the time would count
    // The menu opens in this frame, and neither this frame nor the next adds to the level time.
    Frame();
    Frame();
    EXPECT_EQ(flow.GetLevelTime(), 0.5f);
}

TEST_F(LevelFlowTest, TheWarningZoneSwitchesTheMusicOnceAndBackInPlay)
{
    StartLevel();
    port.hand = gHalfPi - 0.9f;
    // Entering the warning zone switches the music once; staying there is silent, and leaving it
    // brings the level's music back.
    Frame();
    EXPECT_EQ(port.commands, Commands{"FadeToMusic time_warning_music"});
    Frame();
    EXPECT_EQ(port.commands, Commands{});
    port.hand = -1.0f; // time won back
    Frame();
    EXPECT_EQ(port.commands, Commands{"FadeToMusic music1"});
}

TEST_F(LevelFlowTest, TheDropInAfterARestartStartsTheMusicOnce)
{
    StartLevel();
    // The frame after the start, with the board settled.
    Frame(); // settled: music marked as not started
    port.event = "Restart_Restart";
    Frame();
    port.animation = 1;
    // The first animating frame after the restart starts the music, and the frame after it does
    // not repeat it.
    Frame();
    EXPECT_EQ(port.commands, Commands{"FadeToMusic music1"});
    Frame();
    EXPECT_EQ(port.commands, Commands{});
}

TEST_F(LevelFlowTest, LosingTheFocusOutsidePlayChangesNothing)
{
    // Losing the window focus changes nothing outside of play; the game-menu state is not listed
    // here.
    for (int state : {kStateWaitingForClick, kStateStatistics, kStateOptions, kStateTimeUp, kStateTryAgain}) {
        ResetGameGlobals();
        port = RecordingPort();
        flow = LevelFlow();
        Begin();
        Reach(state);
        port.active = false;
        Frame();
        EXPECT_EQ(flow.GetState(), state);
    }
}

TEST_F(LevelFlowTest, WorldsNeverPassFive)
{
    gWorld = 5;
    gLevel = 7;
    // While the finale runs, the Continue panel is hidden.
    port.busy = true; // the finale
    Frame();
    EXPECT_FALSE(flow.IsShown(kPanelContinue));
    port.busy = false;
    Frame();
    // Once the finale is over, the world count stays at 5 and Continue shows.
    EXPECT_EQ(gWorld, 5);
    EXPECT_TRUE(flow.IsShown(kPanelContinue));
}

TEST_F(LevelFlowTest, DebugKeysActOnlyInTheDebugMode)
{
    // Four debug keys are held down; outside the debug mode they produce no command and set no
    // flag.
    port.keys = {LevelFlow::kKeyAddTime, LevelFlow::kKeyFreeze, LevelFlow::kKeyBonusFast, LevelFlow::kKeyNoBonus};
    Frame();
    EXPECT_EQ(port.commands, Commands{});
    EXPECT_EQ(gDebugFreezeClock, 0);
    gDebugMode = 1;
    Frame();
    EXPECT_EQ(port.commands, (Commands{"PlayVoice time_up", "AddTime 20"}));
    // In the debug mode the first frame adds 20 s and sets the three flags, 1 + 1 + 1 = 3.
    EXPECT_EQ(gDebugFreezeClock + gDebugFastBonus + gDebugNoBonus, 3);
    Frame();
    // The keys are still held on the second frame, and all three flags go back to 0.
    EXPECT_EQ(gDebugFreezeClock + gDebugFastBonus + gDebugNoBonus, 0);
}

// The medal total stops at the highest score instead of overflowing.
TEST_F(LevelFlowTest, StatisticsOkKeepsTheScoresAndTheMedals)
{
    const struct {
        int medalsBefore, medalsAfter;
    } levels[] = {{4, 8}, {kMaxScore - 2, kMaxScore}};
    // The flow is not rebuilt between the loop's passes, so the second pass plays the level after
    // the first.
    int level = 0;
    for (const auto& c : levels) {
        StartLevel();
        gMedalTotal = c.medalsBefore;
        port.goal = true;
        port.lightAlive = false;
        port.percent = 57; // medal 4
        Frame();
        // 600 idle frames let the statistics count up to at least step 10 before the OK.
        for (int i = 0; i < 600; ++i)
            Frame();
        EXPECT_GE(flow.GetStatistics().GetStep(), 10);
        port.event = "Statistics_OK";
        Frame();
        // Each OK moves to the next level: index 1 after the first pass, 2 after the second.
        EXPECT_EQ(gLevel, ++level);
        EXPECT_EQ(gSavedLevelScore, 120);
        EXPECT_EQ(gSavedTotalScore, 4500);
        EXPECT_EQ(gMedalTotal, c.medalsAfter);
        // Goal cleared so the next StartLevel begins a level that has not been won yet.
        port.goal = false;
    }
}

} // namespace
