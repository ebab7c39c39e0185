#include "game/GameGlobals.h"

int gScreenMode = kModeLoading;
uint8_t gTipsEnabled = 1;
Array<Scene*> gScenes;
const std::string gSaveFolderName = "/Orvanthe";
