#pragma once

class MainMenuScreen;

// The logo splash shown after loading.
class LogoScreen {
public:
    void Init();
    bool Update(MainMenuScreen& mainMenu);
    void Draw() {}

private:
    float mShownTime = 0.0f;
};
