// The whole game headless, played by a scripted player through the mouse:
// world 1 from its first level, through the hints and the statistics of
// every level, to the world's end and into world 2, with the progress saved
// where the game saves it and kept when the window closes.
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "game/board/ScriptedPlayer.h"
#include "game/flow/HintSchedule.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"
#include "game/scenes/CaveScene.h"
#include "game/scenes/Scene.h"
#include "game/screens/GameScreen.h"
#include "support/ScriptedPlatform.h"
#include "support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 30;

// The progress record as the game would write it now.
struct Progress {
    int world = 0, level = 0, levelScore = 0, totalScore = 0, medals = 0;
    bool operator==(const Progress&) const = default;
};

Progress CurrentProgress() { return {gWorld, gLevel, gSavedLevelScore, gSavedTotalScore, gMedalTotal}; }

// The progress in the player's file, read without touching the game's globals.
bool SavedProgress(Progress& out)
{
    const GameGlobals live = gGlobals;
    const bool read = LoadProgress();
    out = CurrentProgress();
    gGlobals = live;
    return read;
}

// Plays like a person with a mouse: it looks at the screen's state each
// frame and moves, presses and releases the button of the scripted window.
class PlayedGame : public GameApplication {
public:
    explicit PlayedGame(ScriptedPlatform& platform) : mPlatform(platform)
    {
        WriteTestFile("media/config.cfg", "FileSysLocal = { \"" ORV_BINARY_DIR "/media\" }\n");
    }

    // Ends the game the first time this holds, before the frame's update.
    std::function<bool()> closeWhen = [] { return false; };
    std::vector<std::string> log; // what the player did
    std::vector<Progress> savesAtWorldEnds;
    // How many times the player starts or goes on with a game from the main menu.
    int menuPlays = 1000;
    int statisticsSeen = 0;
    int skipped = 0;
    int levelsStarted = 0;
    int frames = 0;

protected:
    bool Update() override
    {
        mPlatform.clock.Advance(1000 / kFramesPerSecond);
        if (auto* device = mPlatform.render.mDevice)
            device->ClearRecord();
        if (gScreenMode == kModeLoading)
            return GameApplication::Update();
        ++frames;
        if (closeWhen() || frames > kFramesPerSecond * 60 * 90) {
            DestroyWindow();
            return GameApplication::Update();
        }
        const int worldBefore = gWorld;
        Act();
        const bool result = GameApplication::Update();
        if (gWorld != worldBefore) {
            Progress saved;
            EXPECT_TRUE(SavedProgress(saved));
            savesAtWorldEnds.push_back(saved);
        }
        return result;
    }

private:
    // Over the button, then down, then up: a click on a GUI button.
    void ClickButton(int panel, const char* name)
    {
        GuiContainer* window = GetGameScreen().GetPanel(panel);
        GuiElement* button = window ? window->GetGuiElement(name) : nullptr;
        ASSERT_NE(button, nullptr) << name;
        const Rect& hit = button->GetHitRect();
        const Vector2& at = button->GetPosition();
        Click(at.x + (hit.x1 + hit.x2) / 2, at.y + (hit.y1 + hit.y2) / 2);
        if (log.empty() || log.back().rfind(name, 0) != 0)
            log.push_back(std::string(name) + "@" + std::to_string(gLevel));
    }

    void ClickMenuButton(const char* name, const char* window = "MainMenu")
    {
        const auto* menu = dynamic_cast<GuiContainer*>(GuiManager::GetSingleton()->GetGuiElement(window));
        GuiElement* button = menu ? menu->GetGuiElement(name) : nullptr;
        ASSERT_NE(button, nullptr) << name;
        const Rect& hit = button->GetHitRect();
        const Vector2& at = button->GetPosition();
        Click(at.x + (hit.x1 + hit.x2) / 2, at.y + (hit.y1 + hit.y2) / 2);
        log.push_back(name);
    }

    // A window just shown takes presses a quarter second after the player
    // first sees it, and the player waits for that.
    static bool WindowsTakePresses()
    {
        for (GuiElement* element : GuiManager::GetSingleton()->GetChildren()) {
            const auto* window = dynamic_cast<const GuiContainer*>(element);
            if (window && !window->IsDisabled() && window->IsVisible() && !window->TakesPressesNow())
                return false;
        }
        return true;
    }

    void Click(float x, float y)
    {
        mPlatform.window.SetCursor(static_cast<int>(x), static_cast<int>(y));
        mPending = 3;
    }

    void Act()
    {
        // A click in progress: the pointer moved, then the button goes down, then up.
        if (mPending > 0) {
            if (mPending == 2)
                mPlatform.window.Push(platform::MessageType::ButtonDown, 1);
            if (mPending == 1)
                mPlatform.window.Push(platform::MessageType::ButtonUp, 1);
            --mPending;
            return;
        }
        // The screen reads one GUI event a frame: a click waits behind the
        // mouse's earlier events, and the player waits for it to be read.
        if (++mWait < 3 || GuiManager::GetSingleton()->GetEventCount() > 0 || !WindowsTakePresses())
            return;
        mWait = 0;
        if (gScreenMode == kModeLogo) {
            Click(790, 590); // the splash is clicked away
            return;
        }
        if (gScreenMode == kModeMainMenu) {
            // A window just shown takes presses after a quarter second. A
            // player with progress is asked whether to go on: yes.
            const auto* ask = dynamic_cast<GuiContainer*>(GuiManager::GetSingleton()->GetGuiElement("ContinueGame"));
            if (++mMenuLooks > 4 && mPlays < menuPlays) {
                if (ask && !ask->IsDisabled() && ask->IsVisible()) {
                    ClickMenuButton("ContinueGame_Continue", "ContinueGame");
                    ++mPlays;
                } else {
                    ClickMenuButton("MainMenu_Play");
                    mMenuLooks = 0;
                    mPlays += ask == nullptr;
                }
            }
            return;
        }
        if (gScreenMode == kModeMap) {
            // The story of a new game, or the map between two worlds: skipped.
            if (++mMenuLooks > 4)
                ClickMenuButton("Map_Skip", "mapskip_but");
            return;
        }
        mMenuLooks = 0;
        GameScreen& screen = GetGameScreen();
        const LevelFlow& flow = screen.GetFlow();
        switch (flow.GetState()) {
        case kStateWaitingForClick:
            if (gScreenMode == kModeGame && !flow.IsSceneBusy()) {
                ++levelsStarted;
                Click(400, 330); // on the board
            }
            break;
        case kStatePlaying: {
            ScriptedPlayer player(screen.GetBoard(), *screen.GetBoard().GetTopPanel());
            if (!player.IsStill())
                break;
            ScriptedPlayer::Move moves[ScriptedPlayer::kMaxMoves];
            const int count = player.FindMoves(moves, ScriptedPlayer::kMaxMoves);
            // Without refill the small groups go first, so that the large ones grow.
            const int take = gLevelNoRefill && mTries == 0 ? count - 1 : 0;
            if (count > 0)
                Click(gFieldOrigin.x + (moves[take].col + 0.5f) * gCellSize.x,
                      gFieldOrigin.y + (moves[take].row + 0.5f) * gCellSize.y);
            break;
        }
        case kStateHint:
            if (flow.IsWarningOpen())
                ClickButton(kPanelWarning, "Warning_OK");
            else if (flow.GetOpenHint() >= 0)
                ClickButton(flow.GetOpenHint(), HintSchedule::GetButtonName(flow.GetOpenHint()));
            break;
        case kStateStatistics:
            if (flow.GetStatistics().GetStep() >= StatisticsSequence::kLastStep) {
                ++statisticsSeen;
                mTries = 0;
                ClickButton(kPanelStatistics, "Statistics_OK");
            }
            break;
        case kStateTimeUp:
            ClickButton(kPanelTimeIsUp, "TimeIsUp_OK");
            break;
        case kStateTryAgain:
            // A puzzle without refill: once more the other way, then on.
            if (mTries++ == 0) {
                ClickButton(kPanelTryAgain, "TryAgain_Try");
            } else {
                ++skipped;
                mTries = 0;
                ClickButton(kPanelTryAgain, "TryAgain_Skip");
            }
            break;
        case kStateGameMenu:
            ClickButton(kPanelGameMenu, "GameMenu_ResumeGame");
            break;
        default:
            break;
        }
    }

    ScriptedPlatform& mPlatform;
    int mPending = 0;
    int mWait = 0;
    int mTries = 0;
    int mMenuLooks = 0;
    int mPlays = 0;
};

// One player, who has not played yet: the menu's Play starts a new game.
bool AddNewPlayer()
{
    ResetGameGlobals();
    PlayerEntryList players;
    players.AddItem({"Ann", CreatePlayerFile(nullptr)});
    const bool saved = SaveUsers(&players);
    ResetGameGlobals();
    return saved;
}

// Start-up loads what the first screens show: the first level's prompt has
// loaded its own world's scene and the map's alone, and the sounds wait for their first play.
TEST(GamePlay, TheFirstLevelHasLoadedItsWorldsSceneAloneAndNoSoundItHasNotPlayed)
{
    ScriptedPlatform platform;
    ASSERT_TRUE(AddNewPlayer());
    PlayedGame game(platform);
    std::vector<bool> loaded;
    bool comboDeferred = false, musicDeferred = false, ambienceDeferred = true;
    game.closeWhen = [&] {
        if (gScreenMode != kModeGame || game.GetGameScreen().GetFlow().GetState() != kStateWaitingForClick)
            return false;
        for (unsigned i = 0; i < gScenes.mUsed; ++i)
            loaded.push_back(gScenes[i] && gScenes[i]->IsLoaded());
        SoundManager* sounds = SoundManager::GetSingleton();
        comboDeferred = sounds->GetByName("combo8", false)->IsDeferred();
        musicDeferred = sounds->GetByName("music1", false)->IsDeferred();
        ambienceDeferred = sounds->GetByName("rain", false)->IsDeferred();
        return true;
    };
    ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);
    // A new game passes the map, whose background is the cave's scene.
    EXPECT_EQ(loaded, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_TRUE(comboDeferred);
    EXPECT_TRUE(musicDeferred) << "the level's music starts with the level";
    EXPECT_FALSE(ambienceDeferred) << "the prompt plays the world's rain";
}

TEST(GamePlay, TheScriptedPlayerFinishesWorldOneAndItsProgressOutlivesTheWindow)
{
    ScriptedPlatform platform;
    ASSERT_TRUE(AddNewPlayer());
    PlayedGame game(platform);
    // Two levels into world 2, the window's close box.
    game.closeWhen = [&game] {
        return gWorld == 2 && gLevel == 2 && game.GetGameScreen().GetFlow().GetState() == kStateWaitingForClick;
    };
    ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);

    std::string trail;
    for (const std::string& step : game.log)
        trail += step + " ";
    EXPECT_EQ(game.statisticsSeen + game.skipped, 13)
        << "11 levels of world 1 and 2 of world 2; " << game.levelsStarted << " starts, world " << int(gWorld)
        << " level " << gLevel << " state " << game.GetGameScreen().GetFlow().GetState() << ": " << trail;
    ASSERT_EQ(game.savesAtWorldEnds.size(), 1u);
    EXPECT_EQ(game.savesAtWorldEnds[0].world, 2);
    EXPECT_EQ(game.savesAtWorldEnds[0].level, 0);
    EXPECT_GT(game.savesAtWorldEnds[0].totalScore, 0);
    EXPECT_GE(game.savesAtWorldEnds[0].medals, 11 - game.skipped);
    EXPECT_LE(game.skipped, 2) << "only the two puzzles of world 1 may be skipped";

    Progress kept;
    ASSERT_TRUE(SavedProgress(kept)) << "closing the window keeps the levels won";
    EXPECT_EQ(kept.world, 2);
    EXPECT_EQ(kept.level, 2);
    EXPECT_GT(kept.totalScore, game.savesAtWorldEnds[0].totalScore);
    EXPECT_GE(kept.medals, 13 - game.skipped);
}

// The last level of world 5, played through the menu's Continue: the cave
// plays its finale, the book takes the player's name, rank and score, the game
// waits for it, and the next click goes on in hard mode from the main menu.
TEST(GamePlay, TheLastLevelOfWorldFiveEndsTheGameWithTheCavesBook)
{
    ScriptedPlatform platform;
    ASSERT_TRUE(AddNewPlayer());
    gPlayerFileIndex = 0;
    gWorld = 5;
    gLevel = 6;
    gMedalTotal = 150;
    gSavedTotalScore = 5000;
    ASSERT_TRUE(SaveProgress());
    ResetGameGlobals();
    PlayedGame game(platform);
    game.menuPlays = 1;
    int busyFrames = 0;
    std::string rank, score;
    game.closeWhen = [&] {
        auto* cave = gScenes.mUsed >= 5 ? dynamic_cast<CaveScene*>(gScenes[4]) : nullptr;
        if (gScreenMode == kModeGame && cave && cave->IsBusy())
            ++busyFrames;
        if (cave && cave->GetStage() == CaveScene::kFinale && !cave->IsBusy() && score.empty()) {
            rank = cave->RankFor(gMedalTotal);
            score = std::to_string(gSavedTotalScore);
        }
        return gScreenMode == kModeMainMenu && busyFrames > 0 && game.frames > 60;
    };
    ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_GT(busyFrames, kFramesPerSecond * 10) << "the finale plays for a while, and the game waits for it";
    EXPECT_EQ(rank, "Keeper of the Light");
    EXPECT_GE(std::stoi(score.empty() ? "0" : score), 5000);
    EXPECT_EQ(gHardMode, 1) << "the game goes on in hard mode";
    EXPECT_EQ(gWorld, 1);
    EXPECT_EQ(gLevel, 0);
}

} // namespace
