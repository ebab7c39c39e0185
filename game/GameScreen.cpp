/*
 * The game screen's Run only returns true and does not use its arguments.
 */
#include "game/GameScreen.h"

bool GameScreen::Run(MapScreen&, MainMenuScreen&, GameApplication&) { return true; }
