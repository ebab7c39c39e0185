#pragma once
#include "game/story/Scene.h"

// The animated background of world 2.
class WaterfallScene : public Scene {
public:
    void Load() override { mLoaded = true; }
};
