#include "game/screens/MapScreen.h"

#include "game/GameGlobals.h"
#include "game/scenes/Scene.h"
#include "game/scenes/WorldScenes.h"
#include "game/screens/GameScreen.h"

void MapScreen::Load()
{
    gScreenMode = kModeMap;
    // The background is the world-5 scene; before the worlds are loaded the
    // map makes it, and gScenes owns it from then on.
    if (gScenes.mUsed >= kWorldCount) {
        Scene* cave = WorldScene(kWorldCount);
        cave->Load();
        cave->SetStage(0);
    }
}

// Until the map has its episodes, the next world starts at once.
bool MapScreen::Run(float)
{
    if (!mScreens || !mScreens->mGame)
        return true;
    mScreens->mGame->EnterGame();
    return false;
}
