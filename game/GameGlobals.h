#pragma once
#include "engine/Sound/SoundPlayer.h"
#include "engine/Util/Array.h"
#include "engine/Util/Vector2.h"
#include "game/save/Worlds.h"

#include <cstdint>
#include <string>

class GuiContainer;
class Scene;

// The screen shown: 0 loading, 1 game, 2 map, 3 main menu, 4 logo.
enum ScreenMode { kModeLoading = 0, kModeGame = 1, kModeMap = 2, kModeMainMenu = 3, kModeLogo = 4 };

// Every plain value of the game's shared state, with its start value. One
// object, so that a test can put them all back with ResetGameGlobals; the
// program reads and writes them through the g names below. A value that one
// part of the game keeps to itself lives there instead: the level flow keeps
// the game state, the level time, the hint step, the clock zone and the
// time-up and music flags, the game screen the music playing, the board
// effects their idle search count and the figures their walls' wiggle clock.
struct GameGlobals {
    // Screen and game flow.
    int mScreenMode = kModeLoading;
    uint8_t mWorld = 1; // 1..5
    int mLevel = 0;     // levels won in the world: the 0-based number of the next one
    uint8_t mTipsEnabled = 1;
    uint8_t mLevelNoRefill = 0;

    // The profile, saved in the player's progress file.
    int mSavedLevelScore = 0;
    int mSavedTotalScore = 0;
    uint8_t mMisclickWarningShown = 0;
    uint8_t mHardMode = 0; // the clock runs 1.5 times faster, one misclick allowed
    int mMedalTotal = 0;

    // The player.
    std::string mPlayerName;
    // No player yet, and no file: "no player" saves nothing and reads no
    // one else's progress.
    int mPlayerFileIndex = -1;

    // The hidden debug mode; none of it is saved.
    uint8_t mDebugMode = 0;
    uint8_t mDebugFreezeClock = 0;
    uint8_t mDebugFastBonus = 0;
    uint8_t mDebugNoBonus = 0;

    // Moved every frame while the board shakes.
    Vector2 mFieldOrigin{22.0f, 70.0f};
    GuiContainer* mOptionsDialog = nullptr;
    GuiContainer* mBookTextLeft = nullptr;

    // Values that one screen keeps between frames.
    int mIntroLetter = 0;
    float mIntroClock = 0.0f;
};

extern GameGlobals gGlobals;

// Puts every value of gGlobals back to its start value and empties the voice
// queue. The scenes in gScenes stay: the application owns and frees them.
void ResetGameGlobals();

extern int& gScreenMode;
extern uint8_t& gWorld;
extern int& gLevel;
extern uint8_t& gTipsEnabled;
extern uint8_t& gLevelNoRefill;
extern int& gSavedLevelScore;
extern int& gSavedTotalScore;
extern uint8_t& gMisclickWarningShown;
extern uint8_t& gHardMode;
extern int& gMedalTotal;
extern std::string& gPlayerName;
extern int& gPlayerFileIndex;
extern uint8_t& gDebugMode;
extern uint8_t& gDebugFreezeClock;
extern uint8_t& gDebugFastBonus;
extern uint8_t& gDebugNoBonus;
extern Vector2& gFieldOrigin;
extern GuiContainer*& gOptionsDialog;
extern GuiContainer*& gBookTextLeft;
extern int& gIntroLetter;
extern float& gIntroClock;

// The width and height of one field cell.
extern const Vector2 gCellSize;
// The end angle of the clock hand: the level clock's kClockEnd.
extern const float gHalfPi;
// Appended to the user's application-data folder to form the save folder.
extern const std::string gSaveFolderName;
// The three digit keys that switch the debug mode on when typed on the main menu.
extern const std::string gDebugAccessCode;

// The five world scenes; slot w - 1 holds world w. The array is their only owner.
extern Array<Scene*> gScenes;
// The queue of at most three voices for the board's short sounds. Emptied
// before the sound manager deletes the sounds it points to.
extern SoundPlayer gSoundPlayer;
