#pragma once
#include "game/scenes/Scene.h"
#include "game/screens/Screen.h"

// The main menu with its player dialogs.
class MainMenuScreen : public Scene, public Screen {
public:
    bool Run(float dt) override;
    void Draw() override {}
    void Show(bool withMusic);
};
