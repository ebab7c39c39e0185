/*
 * Init switches the global screen mode to the logo; Update always returns true.
 */
#include "game/story/LogoScreen.h"

#include "game/GameGlobals.h"

void LogoScreen::Init() { gScreenMode = kModeLogo; }

bool LogoScreen::Update(MainMenuScreen&) { return true; }
