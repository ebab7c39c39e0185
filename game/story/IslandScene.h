#pragma once
#include "game/story/Scene.h"

// The animated background of world 4.
class IslandScene : public Scene {
public:
    void Load() override { mLoaded = true; }
};
