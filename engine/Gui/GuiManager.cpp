#include "engine/Gui/GuiManager.h"

GuiManager* GuiManager::GetSingleton() { return GetChecked("GuiManager", __FILE__, __LINE__); }
