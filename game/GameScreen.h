#pragma once

class MapScreen;
class MainMenuScreen;
class GameApplication;

// The game screen: the board, its panels and the level flow.
class GameScreen {
public:
    bool Run(MapScreen& map, MainMenuScreen& mainMenu, GameApplication& application);
    void Draw() {}
    void OnDestroy() {}
};
