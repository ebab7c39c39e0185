/*
 * Defines the one GameGlobals object and binds each g name to a member of it as a reference, so
 * that reading gLevel reads gGlobals.mLevel. ResetGameGlobals can therefore restore every value
 * with a single assignment. The file also defines the fixed values, the scene array and the voice
 * queue.
 */
#include "game/GameGlobals.h"

#include "game/hud/LevelClock.h"

#ifndef ORV_DEBUG_ACCESS_CODE
// A build can define this macro to set its own debug access code; otherwise this default is used.
#define ORV_DEBUG_ACCESS_CODE "846"
#endif

GameGlobals gGlobals;

void ResetGameGlobals()
{
    // The assignment overwrites the members in place, so every g reference stays bound and sees
    // the start values at once.
    gGlobals = GameGlobals();
    gSoundPlayer.Clear();
}

int& gScreenMode = gGlobals.mScreenMode;
uint8_t& gWorld = gGlobals.mWorld;
int& gLevel = gGlobals.mLevel;
uint8_t& gTipsEnabled = gGlobals.mTipsEnabled;
uint8_t& gLevelNoRefill = gGlobals.mLevelNoRefill;
int& gSavedLevelScore = gGlobals.mSavedLevelScore;
int& gSavedTotalScore = gGlobals.mSavedTotalScore;
uint8_t& gMisclickWarningShown = gGlobals.mMisclickWarningShown;
uint8_t& gHardMode = gGlobals.mHardMode;
int& gMedalTotal = gGlobals.mMedalTotal;
std::string& gPlayerName = gGlobals.mPlayerName;
int& gPlayerFileIndex = gGlobals.mPlayerFileIndex;
uint8_t& gDebugMode = gGlobals.mDebugMode;
uint8_t& gDebugFreezeClock = gGlobals.mDebugFreezeClock;
uint8_t& gDebugFastBonus = gGlobals.mDebugFastBonus;
uint8_t& gDebugNoBonus = gGlobals.mDebugNoBonus;
Vector2& gFieldOrigin = gGlobals.mFieldOrigin;
GuiContainer*& gOptionsDialog = gGlobals.mOptionsDialog;
GuiContainer*& gBookTextLeft = gGlobals.mBookTextLeft;
int& gIntroLetter = gGlobals.mIntroLetter;
float& gIntroClock = gGlobals.mIntroClock;

const Vector2 gCellSize{36.0f, 36.0f};
const float gHalfPi = kClockEnd;
const std::string gSaveFolderName = "/Orvanthe";
const std::string gDebugAccessCode = ORV_DEBUG_ACCESS_CODE;

Array<Scene*> gScenes;
SoundPlayer gSoundPlayer;
