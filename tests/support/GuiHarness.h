#pragma once
#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "support/SpriteHarness.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The GUI as the frame runs it, without a display: the sprite harness with
// the input, timer, GUI and font managers, a mouse and keyboard scripted
// frame by frame, and what the front of the event queue showed each frame.
struct GuiHarness : SpriteHarness {
    TimerManager timer;
    std::unique_ptr<InputManager> input;
    FontManager fonts;
    GuiManager gui;

    GuiHarness();

    // Writes "fixture.fnt" over "fixture.png": codes 32..126, every glyph
    // 10 x 20 but '!', which is 1 wide; and "skin.png", 256 x 256; into the
    // folder, given with its "/", or the test's folder.
    static void WriteFixtureMedia(const std::string& folder = "");

    // One frame: what waits in the window's queue, then the mouse at (x, y),
    // the left button down or up, the keys held this frame, the wheel moved,
    // dt seconds since the last frame; then the GUI's update, the front event
    // noted, the game's part of the frame (afterGui, when set), the event
    // popped and the frame presented.
    void Frame(float x, float y, bool down, std::initializer_list<int> keys = {}, int wheel = 0, float dt = 0.0f);
    // The left button goes down or up at (x, y) before the next frame, which
    // may find the pointer elsewhere; the next frame's `down` is taken as it
    // now is.
    void Button(float x, float y, bool down);
    std::function<void()> afterGui;
    // "<name>:<state>" of the front event of each frame so far, "-" for none.
    std::vector<std::string> fronts;

private:
    std::vector<int> mHeld;
    bool mDown = false;
};
