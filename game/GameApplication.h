#pragma once
#include "engine/App/Application.h"
#include "game/ScreenDispatch.h"
#include "game/save/GameSettings.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"

#include <optional>

class Sprite;

// The game: its screens, its start-up behind the loading screen, and the
// dispatch of every frame to the screen that the screen mode names.
class GameApplication : public Application {
public:
    GameApplication();
    ~GameApplication() override;

    float GetLoadProgress() const { return mLoadProgress; }
    GameScreen& GetGameScreen() { return mGameScreen; }

    // The options this run starts with: "Settings.dat" read the first time
    // they are asked for (for the window mode, before the window opens) and
    // kept for the volumes, the cursor and the tips, so that a damaged file
    // is salvaged, and a failed save of it told, once a run. Without a
    // readable file, what a fresh GameSettings holds.
    const GameSettings& StartSettings();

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
    std::optional<GameSettings> mStartSettings;
};
