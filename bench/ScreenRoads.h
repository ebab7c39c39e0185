#pragma once
// The screens that the processor benchmarks measure, each by name, and the
// road a player takes to it from a fresh start: the logos clicked away, then
// clicks on the named buttons of the main menu, the dialogs and the game.
// The player is prepared beforehand in a data folder of its own: one player
// with progress in the screen's world and level, full screen, tips off (so
// no hint covers the board), written by the game's own save functions.
#include "game/GameGlobals.h"
#include "game/save/GameSettings.h"
#include "game/save/PlayerList.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// A click on a GUI element (the file and window that hold it), or, without
// an element, on a point of the 800 x 600 screen, made on the screen of
// that screen mode (and on a button once its window shows); then the wait
// before the next step, in seconds.
struct RoadClick {
    const char* file;
    const char* window;
    const char* element;
    float x, y;
    int mode;
    float waitAfter;
};

struct ScreenRoad {
    const char* name;
    const char* what;
    int world, level; // the prepared player's progress
    std::vector<RoadClick> clicks;
    int mode;      // the screen mode the road ends in
    float settle;  // seconds on the screen before measuring
    float arrival; // seconds the last click takes to reach the screen, at most
};

// Any point where the logos are and the main menu has nothing to click.
constexpr float kQuietX = 20.0f, kQuietY = 20.0f;
// Where "Click to play" is taken and nothing else lies: left of and below the board.
constexpr float kPromptX = 10.0f, kPromptY = 590.0f;

inline const std::vector<ScreenRoad>& ScreenRoads()
{
    const RoadClick play{"mainmenu.gui", "MainMenu", "MainMenu_Play", 0, 0, kModeMainMenu, 1.0f};
    const RoadClick goOn{"continuegame.gui", "ContinueGame", "ContinueGame_Continue", 0, 0, kModeMainMenu, 3.0f};
    const RoadClick prompt{nullptr, nullptr, nullptr, kPromptX, kPromptY, kModeGame, 1.0f};
    static const std::vector<ScreenRoad> roads = {
        {"menu", "the main menu", 1, 0, {}, kModeMainMenu, 3.0f, 0.0f},
        {"options",
         "the options window over the main menu",
         1,
         0,
         {{"mainmenu.gui", "MainMenu", "MainMenu_Options", 0, 0, kModeMainMenu, 1.0f}},
         kModeMainMenu,
         2.0f,
         0.0f},
        {"story",
         "the story of a new game on the map",
         1,
         0,
         {play,
          {"continuegame.gui", "ContinueGame", "ContinueGame_New", 0, 0, kModeMainMenu, 1.0f},
          {"continuegame.gui", "NewGame", "NewGame_Yes", 0, 0, kModeMainMenu, 1.0f}},
         kModeMap,
         3.0f,
         5.0f},
        {"map", "the map after world 1, at rest", 1, 11, {play, goOn}, kModeMap, 10.0f, 30.0f},
        {"world1", "world 1's board, first level, in play", 1, 0, {play, goOn, prompt}, kModeGame, 3.0f, 1.0f},
        {"world2", "world 2's board, first level, in play", 2, 0, {play, goOn, prompt}, kModeGame, 3.0f, 1.0f},
        {"world3", "world 3's board, first level, in play", 3, 0, {play, goOn, prompt}, kModeGame, 3.0f, 1.0f},
        {"world4", "world 4's board, first level, in play", 4, 0, {play, goOn, prompt}, kModeGame, 3.0f, 1.0f},
        {"world5",
         "world 5's board, fifth level (the light), in play",
         5,
         4,
         {play, goOn, prompt},
         kModeGame,
         3.0f,
         1.0f},
        {"pause",
         "the pause window over world 1's board",
         1,
         0,
         {play, goOn, prompt, {"gamegui.gui", "TopPanel", "Game_GameMenu", 0, 0, kModeGame, 1.0f}},
         kModeGame,
         2.0f,
         10.0f},
    };
    return roads;
}

inline const ScreenRoad* FindScreenRoad(const char* name)
{
    for (const ScreenRoad& road : ScreenRoads())
        if (std::strcmp(road.name, name) == 0)
            return &road;
    return nullptr;
}

// Makes the prepared player in dataHome through the game's save functions
// and points XDG_DATA_HOME there. False when a file could not be written.
inline bool PreparePlayer(const std::string& dataHome, int world, int level)
{
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    GameSettings settings;
    settings.mWindowed = 0;
    settings.mTips = 0;
    if (!SaveSettings(settings))
        return false;
    PlayerEntryList players;
    const int file = CreatePlayerFile(&players);
    if (file < 0)
        return false;
    players.AddItem({"Bench", file});
    if (!SaveUsers(&players))
        return false;
    ResetProgress();
    gWorld = static_cast<uint8_t>(world);
    gLevel = level;
    const bool saved = SaveProgress();
    ResetGameGlobals();
    return saved;
}

} // namespace bench
