#pragma once
#include "game/scenes/Scene.h"

// The animated background of world 2: for now its layout alone, drawn
// and advanced by the scene base.
class WaterfallScene : public Scene {
public:
    void Load() override { LoadLayoutOnce("waterfall"); }
    void SetStage(int stage) override { EnterStage(stage); }
};
