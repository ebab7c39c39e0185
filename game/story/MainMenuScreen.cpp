/*
 * Show switches the global screen mode to the main menu whatever its flag; Run always returns
 * true.
 */
#include "game/story/MainMenuScreen.h"

#include "game/GameGlobals.h"

bool MainMenuScreen::Run(GameApplication&, MapScreen&, GameScreen&) { return true; }

void MainMenuScreen::Show(bool) { gScreenMode = kModeMainMenu; }
