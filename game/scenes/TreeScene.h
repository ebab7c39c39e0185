#pragma once
#include "game/scenes/Scene.h"

// The animated background of world 1: for now its layout alone, drawn
// and advanced by the scene base.
class TreeScene : public Scene {
public:
    void Load() override { LoadLayoutOnce("tree"); }
    void SetStage(int stage) override { EnterStage(stage); }
};
