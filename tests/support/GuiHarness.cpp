/*
 * Runs the GUI headless one scripted frame at a time. Frame turns the wanted mouse and key state
 * into window messages by comparing it with what the last frame held (mDown, mHeld), then advances
 * the scripted clock and updates the timer, input and GUI in that order. It notes the front event
 * before the game's hook runs and the event is popped. Button sends a button message between
 * frames and records it, so the next Frame does not send it again.
 */
#include "support/GuiHarness.h"

#include "support/ScriptedPlatform.h"
#include "support/TestFiles.h"

#include <algorithm>

GuiHarness::GuiHarness()
{
    input = std::make_unique<InputManager>(platform.window, 800, 600);
    timer.Start();
}

void GuiHarness::WriteFixtureMedia(const std::string& folder)
{
    std::string fnt = "Image = \"fixture.png\"\nCharList = {\n";
    for (int code = 32; code <= 126; ++code) {
        // Glyphs sit 16 to a row in cells 12 wide and 22 high: code 65 is index 33, so x = 1 * 12
        // = 12 and y = 2 * 22 = 44.
        int w = code == '!' ? 1 : 10;
        int x = (code - 32) % 16 * 12, y = (code - 32) / 16 * 22;
        fnt += "  {" + std::to_string(code) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(w) + ", 20},\n";
    }
    fnt += "}\nCursorRect = {250, 0, 252, 20}\n";
    WriteTestFile(folder + "fixture.fnt", fnt);
    WritePicture(folder + "fixture.png", 256, 256);
    WritePicture(folder + "skin.png", 256, 256);
}

void GuiHarness::Button(float x, float y, bool down)
{
    platform.window.DispatchMessage(ButtonAt(down, static_cast<int>(x), static_cast<int>(y)));
    mDown = down;
}

void GuiHarness::Frame(float x, float y, bool down, std::initializer_list<int> keys, int wheel, float dt)
{
    using platform::MessageType;
    // What the window's queue holds first, as the frame's loop takes it.
    platform::Message waiting;
    while (platform.window.PeekMessage(waiting))
        platform.window.DispatchMessage(waiting);
    platform.window.SetCursor(static_cast<int>(x), static_cast<int>(y));
    // Only a change sends a message, so a button held over several frames gives a single
    // ButtonDown.
    if (down != mDown)
        platform.window.DispatchMessage({down ? MessageType::ButtonDown : MessageType::ButtonUp, 1});
    mDown = down;
    // Releases go out before presses, and each only on a change, since mHeld keeps the last
    // frame's keys.
    for (int key : mHeld)
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            platform.window.DispatchMessage({MessageType::KeyUp, key});
    for (int key : keys)
        if (std::find(mHeld.begin(), mHeld.end(), key) == mHeld.end())
            platform.window.DispatchMessage({MessageType::KeyDown, key});
    mHeld.assign(keys.begin(), keys.end());
    if (wheel)
        platform.window.DispatchMessage({MessageType::MouseWheel, wheel});
    // Seconds become whole milliseconds, cut down: a dt of 0.0167 advances the clock by 16.
    platform.clock.Advance(static_cast<int64_t>(dt * 1000.0f));

    timer.Update();
    input->Update();
    gui.Update();
    GuiElement* front = gui.GetEvent();
    fronts.push_back(front ? front->GetName() + ":" + std::to_string(gui.GetEventState()) : "-");
    if (afterGui)
        afterGui();
    gui.PopEvent();
    // The frame is drawn and presented a moment after its work.
    platform.clock.Advance(1);
    input->OnFramePresented();
}
