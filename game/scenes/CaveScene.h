#pragma once
#include "game/scenes/Scene.h"

// The animated background of world 5: for now its layout alone, drawn
// and advanced by the scene base.
class CaveScene : public Scene {
public:
    void Load() override { LoadLayoutOnce("cave"); }
    void SetStage(int stage) override { EnterStage(stage); }
};
