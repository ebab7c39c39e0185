#pragma once
// A window whose frames take a set time longer than the display's, driven by
// a script of X pointer actions, one at a time; and a run of such a probe at
// the display's pace and at five frames a second.
// Include after gtest: Xlib defines None and Bool as macros; define Font as
// XFont around it where the engine's Font is used too.
#include "engine/App/TimerManager.h"
#include "game/GameGlobals.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "ActionScript.h"
#include "ModeSwitchProbe.h"

// How much longer than the display's each frame takes: none, and 200 ms (five
// frames a second on a busy machine).
constexpr int kPaces[] = {0, 200};

class ClickProbe : public ModeSwitchProbe {
public:
    ClickProbe(const char* title, int slowMs) : mTitle(title), mSlowMs(slowMs) {}
    bool finished = false;

protected:
    bool Init() override
    {
        if (!InitProbe() || !Prepare())
            return false;
        mScript.Do(
            [this] { return mWindow = FindWindow(mDisplay, DefaultRootWindow(mDisplay), mTitle), mWindow != 0; });
        mScript.Wait(0.5f);
        Script();
        return true;
    }

    bool Update() override
    {
        Tick(TimerManager::GetSingleton()->GetDelta());
        if (!mScript.Step(30.0f)) {
            finished = mScript.Finished();
            DestroyWindow();
        }
        return true;
    }

    void AfterFrame() override
    {
        if (mSlowMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(mSlowMs));
    }

    // What the probe shows, loaded; false when it could not be.
    virtual bool Prepare() = 0;
    // The actions, added to mScript.
    virtual void Script() = 0;
    // The frame's own work, before the script's turn.
    virtual void Tick(float dt) = 0;

    ActionScript mScript;
    Window mWindow = 0;

private:
    const char* mTitle;
    int mSlowMs;
};

// The probe's script at every pace, each in a fresh game in a window with
// that caption, then its check.
template <typename Probe, typename Check>
void AtEveryPace(const char* title, Check check)
{
    for (int slowMs : kPaces) {
        SCOPED_TRACE("frames " + std::to_string(slowMs) + " ms longer");
        ResetGameGlobals();
        Probe probe(title, slowMs);
        ASSERT_EQ(probe.Run(title, 800, 600, true, 0), 0);
        gOptionsDialog = nullptr;
        ASSERT_TRUE(probe.finished);
        check(probe);
    }
}
