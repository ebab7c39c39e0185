#pragma once
#include "game/scenes/Scene.h"

class GameApplication;
class MapScreen;
class GameScreen;

// The main menu with its player dialogs.
class MainMenuScreen : public Scene {
public:
    bool Run(GameApplication& application, MapScreen& map, GameScreen& game);
    void Show(bool withMusic);
};
