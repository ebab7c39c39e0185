#pragma once
#include "game/scenes/Scene.h"

// The animated background of world 4: for now its layout alone, drawn
// and advanced by the scene base.
class IslandScene : public Scene {
public:
    void Load() override { LoadLayoutOnce("island"); }
    void SetStage(int stage) override { EnterStage(stage); }
};
