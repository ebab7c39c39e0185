#pragma once
// World scenes for the screens' tests, in place of the worlds' own.
#include "game/scenes/Scene.h"

// A world scene that needs no data.
class PlainScene : public Scene {};

// One that counts its loads.
class CountedScene : public Scene {
public:
    void Load() override
    {
        if (mLoaded)
            return;
        mLoaded = true;
        ++loads;
    }
    int loads = 0;
};
