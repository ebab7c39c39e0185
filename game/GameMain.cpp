#include "game/GameMain.h"

#include "game/GameApplication.h"
#include "game/save/SaveFiles.h"
#include "resources/Resources.h"

int RunGame(GameApplication& application, int logFlags)
{
    // Before anything is read: a second copy of the game on the same save
    // folder writes nothing there, not even a damaged file kept aside.
    ClaimSaveFolder();
    return application.Run("Orvanthe", 800, 600, application.StartSettings().mWindowed != 0, logFlags);
}

int GameMain(int logFlags)
{
    GameApplication application;
    application.mHIcon = LoadIconResource(kIconMain);
    return RunGame(application, logFlags);
}
