#include "game/screens/MainMenuScreen.h"

#include "game/GameGlobals.h"
#include "game/screens/GameScreen.h"

// Until the menu and its player dialogs exist, the one player's game goes
// on where its progress file left it (a new game the first time), at once.
bool MainMenuScreen::Run(float)
{
    if (!mScreens || !mScreens->mGame)
        return true;
    mScreens->mGame->LoadProgress();
    mScreens->mGame->EnterGame();
    return false;
}

void MainMenuScreen::Show(bool) { gScreenMode = kModeMainMenu; }
