#include "game/screens/LogoScreen.h"

#include "engine/App/TimerManager.h"
#include "game/GameGlobals.h"
#include "game/screens/MainMenuScreen.h"

void LogoScreen::Init()
{
    gScreenMode = kModeLogo;
    mShownTime = 0.0f;
}

// Until the splash has its pictures, it is shown for no more than a frame:
// it hands over to the main menu as soon as the frame clock has moved.
bool LogoScreen::Update(MainMenuScreen& mainMenu)
{
    if (TimerManager* timer = TimerManager::GetSingletonPtr())
        mShownTime += timer->GetDelta();
    if (mShownTime <= 0.0f)
        return true;
    mainMenu.Show(false);
    return false;
}
