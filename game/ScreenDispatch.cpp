/*
 * Maps screen modes to screens. Follow notices when gScreenMode has changed and calls Leave on the
 * old screen and then Enter on the new one before returning it. Run repeats this on every pass, so
 * a mode switch made by a handler takes effect within the same frame.
 */
#include "game/ScreenDispatch.h"

#include "game/GameGlobals.h"

void ScreenDispatch::SetScreen(int mode, Screen* screen)
{
    if (mode >= 0 && mode < kModeCount)
        mScreens[mode] = screen;
}

Screen* ScreenDispatch::Follow()
{
    // A mode outside 0..4, or one without a screen, gives null; the previous screen still hears
    // Leave.
    Screen* named = gScreenMode >= 0 && gScreenMode < kModeCount ? mScreens[gScreenMode] : nullptr;
    if (named != mCurrent) {
        if (mCurrent)
            mCurrent->Leave();
        mCurrent = named;
        if (mCurrent)
            mCurrent->Enter();
    }
    return mCurrent;
}

bool ScreenDispatch::Run(float dt, int maxPasses)
{
    return RunScreenHandlers(
        [&] {
            Screen* screen = Follow();
            // No screen counts as finished, so the loading mode ends the frame's passes.
            return !screen || screen->Run(dt);
        },
        maxPasses);
}
