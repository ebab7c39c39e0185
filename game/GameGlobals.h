#pragma once
#include "engine/Util/Array.h"

#include <cstdint>
#include <string>

class Scene;

// The screen shown: 0 loading, 1 game, 2 map, 3 main menu, 4 logo.
enum ScreenMode { kModeLoading = 0, kModeGame = 1, kModeMap = 2, kModeMainMenu = 3, kModeLogo = 4 };

extern int gScreenMode;
extern uint8_t gTipsEnabled;
// The five world scenes; slot w - 1 holds world w. The array is their only owner.
extern Array<Scene*> gScenes;
// Appended to the user's application-data folder to form the save folder.
extern const std::string gSaveFolderName;

constexpr unsigned kWorldCount = 5;
