#pragma once
#include "game/story/Scene.h"

// The animated background of world 3.
class StatueScene : public Scene {
public:
    void Load() override { mLoaded = true; }
};
