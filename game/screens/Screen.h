#pragma once

class Application;
class GameScreen;
class LogoScreen;
class MainMenuScreen;
class MapScreen;

// The screens of one run, so that each can hand over to another.
struct ScreenSet {
    Application* mApplication = nullptr;
    LogoScreen* mLogo = nullptr;
    GameScreen* mGame = nullptr;
    MainMenuScreen* mMainMenu = nullptr;
    MapScreen* mMap = nullptr;
};

// What the application asks of every screen: the logo splash, the main menu,
// the map and the game screen. A screen becomes current when the screen mode
// names it; the application then calls Enter once, Run and Draw every frame,
// and Leave once when the mode has moved on.
class Screen {
public:
    virtual ~Screen() = default;

    // The other screens of the run; a screen without them hands over to none.
    void Connect(const ScreenSet& screens) { mScreens = &screens; }

    virtual void Enter() {}
    // One frame of dt seconds. False when this frame handed over to another
    // screen, which then runs in the same frame.
    virtual bool Run(float dt) = 0;
    // The scene pass, which the render system may zoom.
    virtual void Draw() = 0;
    // The overlay pass: never zoomed, drawn before the side bars and the cursor.
    virtual void DrawOverlay() {}
    virtual void Leave() {}

protected:
    const ScreenSet* mScreens = nullptr;
};
