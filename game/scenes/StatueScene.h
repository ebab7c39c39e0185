#pragma once
#include "game/scenes/Scene.h"

// The animated background of world 3: for now its layout alone, drawn
// and advanced by the scene base.
class StatueScene : public Scene {
public:
    void Load() override { LoadLayoutOnce("statue"); }
    void SetStage(int stage) override { EnterStage(stage); }
};
