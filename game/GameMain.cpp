#include "game/GameMain.h"

#include "game/GameApplication.h"
#include "game/save/SaveFiles.h"
#include "resources/Resources.h"

int GameMain(int logFlags)
{
    // Before anything is read: a second copy of the game on the same save
    // folder writes nothing there, not even a damaged file kept aside.
    ClaimSaveFolder();
    GameSettings settings;
    bool windowed = LoadSettings(settings) && settings.mWindowed != 0;

    GameApplication application;
    application.mHIcon = LoadIconResource(kIconMain);
    return application.Run("Orvanthe", 800, 600, windowed, logFlags);
}
