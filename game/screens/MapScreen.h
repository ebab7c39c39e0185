#pragma once
#include "game/scenes/Scene.h"
#include "game/screens/Screen.h"

// The episode map between the worlds. It owns no scene: it borrows the cave
// scene of world 5 as its background.
class MapScreen : public Scene, public Screen {
public:
    void Load() override;
    bool Run(float dt) override;
    void Draw() override {}
};
