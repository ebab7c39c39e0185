#include "engine/App/InputManager.h"

InputManager* InputManager::GetSingleton() { return GetChecked("InputManager", __FILE__, __LINE__); }
