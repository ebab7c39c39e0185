#pragma once
#include "platform/audio/fake/FakeAudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/clock/fake/FakeClock.h"
#include "platform/render/fake/FakeRenderDevice.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/fake/FakeWindowSystem.h"

// Installs a scripted window system, a recording render driver, a hand-set
// clock and the in-memory audio device for the life of a test, and puts the
// real ones back afterwards.
struct ScriptedPlatform {
    platform::FakeWindowSystem window;
    platform::FakeRenderDriver render;
    platform::FakeClock clock{1000};
    platform::FakeAudioSystem audio;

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

// The left button going down or up at (x, y) in client pixels, as the window
// system hands it on.
inline platform::Message ButtonAt(bool down, int x, int y)
{
    platform::Message message{down ? platform::MessageType::ButtonDown : platform::MessageType::ButtonUp,
                              platform::kVkLButton};
    message.hasPoint = true;
    message.x = x;
    message.y = y;
    return message;
}
