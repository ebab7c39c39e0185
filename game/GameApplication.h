#pragma once
#include "engine/App/Application.h"
#include "game/ScreenDispatch.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"

class Sprite;

// The game: its screens, its start-up behind the loading screen, and the
// dispatch of every frame to the screen that the screen mode names.
class GameApplication : public Application {
public:
    GameApplication();
    ~GameApplication() override;

    float GetLoadProgress() const { return mLoadProgress; }
    GameScreen& GetGameScreen() { return mGameScreen; }

    // Screen handlers are re-run while they switch the mode; more switches
    // than this in one frame mean two screens keep handing over to each other.
    static constexpr int kMaxScreenSwitches = 8;

protected:
    void OnCreate() override;
    bool Init() override;
    void OnDestroy() override;
    void Render() override;
    bool Update() override;

private:
    void ProgressStep(float progress);
    void DrawLoadingScreen();

    LogoScreen mLogoScreen;
    GameScreen mGameScreen;
    MainMenuScreen mMainMenuScreen;
    MapScreen mMapScreen;
    ScreenSet mScreens;
    ScreenDispatch mDispatch;
    Sprite* mLoadingSprite = nullptr;
    float mLoadProgress = 0.0f;
    Sprite* mEmptySprite = nullptr;
};
