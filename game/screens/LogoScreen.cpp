#include "game/screens/LogoScreen.h"

#include "game/GameGlobals.h"
#include "game/screens/MainMenuScreen.h"

void LogoScreen::Init()
{
    gScreenMode = kModeLogo;
    mShownTime = 0.0f;
}

// Until the splash has its pictures, it is shown for no more than a frame:
// it hands over to the main menu as soon as the frame clock has moved.
bool LogoScreen::Run(float dt)
{
    mShownTime += dt;
    if (mShownTime <= 0.0f || !mScreens || !mScreens->mMainMenu)
        return true;
    mScreens->mMainMenu->Show(false);
    return false;
}
