#pragma once
// The game's save files in the user's data folder: the players
// ("Users.dat"), each player's progress ("User<n>.dat") and the options
// ("Settings.dat").
#include "game/save/GameSettings.h"
#include "game/save/GuiPlayerList.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"
#include "game/save/SaveStore.h"
