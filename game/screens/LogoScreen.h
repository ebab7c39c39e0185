#pragma once
#include "game/screens/Screen.h"

// The logo splash shown after loading.
class LogoScreen : public Screen {
public:
    void Init();
    bool Run(float dt) override;
    void Draw() override {}

private:
    float mShownTime = 0.0f;
};
