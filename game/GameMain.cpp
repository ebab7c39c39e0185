#include "game/GameMain.h"

#include "game/GameApplication.h"
#include "game/save/SaveFiles.h"
#include "resources/Resources.h"

int GameMain(int logFlags)
{
    GameSettings settings;
    bool windowed = LoadSettings(settings) && settings.mWindowed != 0;

    GameApplication application;
    application.mHIcon = LoadIconResource(kIconMain);
    return application.Run("Orvanthe", 800, 600, windowed, logFlags);
}
