#pragma once
#include "platform/Clock.h"
#include "platform/ScriptedWindowSystem.h"

// Installs a scripted window system and a hand-set clock for the life of a
// test, and puts the real ones back afterwards.
struct ScriptedPlatform {
    platform::ScriptedWindowSystem window;
    platform::ManualClock clock{1000};

    ScriptedPlatform()
    {
        platform::SetWindowSystem(&window);
        platform::SetClock(&clock);
    }
    ~ScriptedPlatform()
    {
        platform::SetWindowSystem(nullptr);
        platform::SetClock(nullptr);
    }
};
