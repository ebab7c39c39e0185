#pragma once
#include "game/scenes/Scene.h"

class GameScreen;
class MainMenuScreen;

// The episode map between the worlds. It owns no scene: it borrows the cave
// scene of world 5 as its background.
class MapScreen : public Scene {
public:
    void Load() override;
    bool Run(GameScreen& game, MainMenuScreen& mainMenu);
    void DrawSkipButton() {}
};
