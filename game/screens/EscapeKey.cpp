#include "game/screens/EscapeKey.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiManager.h"
#include "game/GameGlobals.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"
#include "platform/window/VirtualKeys.h"

namespace {

// The map's buttons slide: Escape follows the one that is on the screen.
const char* MapButton(const MapScreen& map)
{
    // Back once Back and Play have come in; Skip while Skip is in.
    if (map.GetSlide() <= 0.0f)
        return "Map_Back";
    if (map.GetSlide() >= MapScreen::kSlideMax)
        return "Map_Skip";
    return nullptr;
}

} // namespace

const char* GetEscapeButton(const ScreenSet& screens)
{
    switch (gScreenMode) {
    case kModeMainMenu:
        return screens.mMainMenu ? screens.mMainMenu->GetEscapeButton() : nullptr;
    case kModeGame:
        return screens.mGame ? screens.mGame->GetFlow().GetEscapeButton() : nullptr;
    case kModeMap:
        return screens.mMap ? MapButton(*screens.mMap) : nullptr;
    default:
        return nullptr;
    }
}

void PressEscapeButton(const ScreenSet& screens)
{
    const InputManager* input = InputManager::GetSingletonPtr();
    GuiManager* gui = GuiManager::GetSingletonPtr();
    if (!input || !gui || !input->IsKeyPressed(platform::kVkEscape))
        return;
    if (const char* name = GetEscapeButton(screens))
        gui->PushKeyClick(name);
}
