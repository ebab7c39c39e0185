#pragma once
#include "platform/Clock.h"
#include "platform/MemoryAudioSystem.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScriptedWindowSystem.h"

// Installs a scripted window system, a recording render driver, a hand-set
// clock and the in-memory audio device for the life of a test, and puts the
// real ones back afterwards.
struct ScriptedPlatform {
    platform::ScriptedWindowSystem window;
    platform::RecordingRenderDriver render;
    platform::ManualClock clock{1000};
    platform::MemoryAudioSystem audio;

    ScriptedPlatform()
    {
        platform::SetWindowSystem(&window);
        platform::SetRenderDriver(&render);
        platform::SetClock(&clock);
        platform::SetAudioSystem(&audio);
    }
    ~ScriptedPlatform()
    {
        platform::SetWindowSystem(nullptr);
        platform::SetRenderDriver(nullptr);
        platform::SetClock(nullptr);
        platform::SetAudioSystem(nullptr);
    }
};
