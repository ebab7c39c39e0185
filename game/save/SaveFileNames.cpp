/*
 * Tells whether a name is the players file, the settings file or a progress file as
 * ProgressFileName spells it.
 */
#include "game/save/SaveFileNames.h"

#include "game/save/GameSettings.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"

bool IsSaveFileName(const std::string& name)
{
    return name == kUsersFile || name == kSettingsFile || ProgressFileNumber(name) >= 0;
}
