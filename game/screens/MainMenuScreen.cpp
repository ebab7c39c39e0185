#include "game/screens/MainMenuScreen.h"

#include "game/GameGlobals.h"
#include "game/screens/GameScreen.h"

// Until the menu and its player dialogs exist, the one player's game goes
// on where its progress file left it (a new game the first time), at once.
bool MainMenuScreen::Run(GameApplication&, MapScreen&, GameScreen& game)
{
    game.LoadProgress();
    game.EnterGame();
    return false;
}

void MainMenuScreen::Show(bool) { gScreenMode = kModeMainMenu; }
