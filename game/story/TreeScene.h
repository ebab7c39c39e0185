#pragma once
#include "game/story/Scene.h"

// The animated background of world 1.
class TreeScene : public Scene {
public:
    void Load() override { mLoaded = true; }
};
