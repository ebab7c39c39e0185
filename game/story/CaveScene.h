#pragma once
#include "game/story/Scene.h"

// The animated background of world 5.
class CaveScene : public Scene {
public:
    void Load() override { mLoaded = true; }
};
