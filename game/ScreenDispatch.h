#pragma once
#include "game/screens/Screen.h"

// Runs the handler of the current screen mode; a handler that switched the
// mode returns false, and the new mode's handler then runs at once, in the
// same frame. Modes without a handler stop it (the handler returns true for
// them). Gives false when the handlers kept switching past maxPasses.
template <typename Handler>
bool RunScreenHandlers(Handler&& handler, int maxPasses)
{
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (handler())
            return true;
    }
    return false;
}

// The one place where the screen mode picks a screen. Whoever switches the
// mode, the screen it left hears Leave and the one it names hears Enter
// before either runs or draws again.
class ScreenDispatch {
public:
    static constexpr int kModeCount = 5;

    // The screen of a screen mode; modes without one (loading) run and draw nothing here.
    void SetScreen(int mode, Screen* screen);
    // The screen that the screen mode names now.
    Screen* Follow();
    // One frame of the current screen, and of each screen it hands over to
    // in this frame; false when they kept switching past maxPasses.
    bool Run(float dt, int maxPasses);

private:
    Screen* mScreens[kModeCount] = {};
    Screen* mCurrent = nullptr;
};
