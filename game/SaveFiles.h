#pragma once
// The game's save files in the user's data folder: the players
// ("Users.dat"), each player's progress ("User<n>.dat") and the options
// ("Settings.dat").
#include "game/GameSettings.h"
#include "game/GuiPlayerList.h"
#include "game/PlayerProfiles.h"
#include "game/PlayerProgress.h"
#include "game/SaveStore.h"
