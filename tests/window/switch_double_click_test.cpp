// A slow double-click on the options' OK in full screen, on the real window,
// OpenGL and X mouse, with the game's own menu and options windows: the first
// click ticks the game into a window, which shrinks under the still pointer
// so that the menu's Quit lies where OK was; the second click, 0.3 s later at
// the same spot, reaches nothing. A click once the pointer has moved lands on
// the button under it. And when one of the first frames in the new mode is
// slow, a press made while it runs reaches nothing either: the player cannot
// see yet what lies under the pointer, or the pause has not yet passed.
#include "engine/App/InputManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "game/GameGlobals.h"
#include "game/screens/OptionsDialog.h"
#include "platform/window/WindowSystem.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>
// After gtest: Xlib defines None and Bool as macros.
#include "ActionScript.h"
#include "ModeSwitchProbe.h"
#include "XPointer.h"
#include "support/ChildRun.h"

namespace {

constexpr char kTitle[] = "Switch double click";
// Tries of the double-click: one whose second press a slow machine samples
// only after the switch's pause has passed tells nothing, and is made again.
constexpr int kTries = 3;

// One double-click on OK: the menu's button under the still pointer at the
// second press, what that press clicked, and whether it came within the pause.
struct DoubleClick {
    std::string under;
    std::string landed = "nothing";
    bool inPause = false;
};

// The main menu and the options over it, as the main menu shows them; OK
// shows the menu again. The script is a list of actions, one at a time, each
// done when it says so, paced by the frame clock.
class OptionsOkProbe : public ModeSwitchProbe {
public:
    bool finished = false;

protected:
    bool Init() override
    {
        if (!InitProbe())
            return false;
        mMenu = GuiManager::GetSingleton()->CreateContainer("mainmenu.gui", "MainMenu");
        if (!mMenu)
            return false;
        Script();
        return true;
    }

    void DrawPicture() override
    {
        mMenu->Render();
        if (!gOptionsDialog->IsDisabled())
            gOptionsDialog->Render();
    }

    bool Update() override
    {
        GuiElement* event = GuiManager::GetSingleton()->GetClick();
        if (event)
            OnClick(event->GetName());
        UpdateOptionsVolumes();
        if (!mScript.Step(30.0f)) {
            finished = mScript.Finished();
            DestroyWindow();
        }
        return true;
    }

    using Action = ActionScript::Action;

    static float Now() { return ActionScript::Now(); }

    void OnClick(const std::string& name)
    {
        mLanded = name;
        OnOptionsClick(name);
        if (name == "Options_OK") {
            const bool windowed = IsWindowed();
            ApplyOptionsDialog(*this);
            mMenu->SetDisabled(false);
            if (windowed != IsWindowed()) {
                mSwitchAt = Now();
                OnSwitched();
            }
        }
        // Quit is only noted: the script goes on.
    }

    // The actions of the probe, added to mScript.
    virtual void Script() = 0;
    // The frame that switched the mode has just switched.
    virtual void OnSwitched() {}

    void Do(Action action) { mScript.Do(std::move(action)); }
    // An action of a try, skipped once a try has told what it should.
    void Try(Action action)
    {
        Do([this, action] { return mSettled || action(); });
    }
    void Wait(float seconds) { mScript.Wait(seconds); }
    // Down for that long, then up, where the pointer is; in a try, or always.
    void Press(float held, bool always)
    {
        std::function<void(Action)> step = [this, always](Action action) {
            always ? Do(std::move(action)) : Try(std::move(action));
        };
        step([this] { return PressButton(mDisplay, true), true; });
        step([this, held] { return mScript.Since() >= held; });
        step([this] { return PressButton(mDisplay, false), true; });
    }
    // The pointer onto the middle of the options' element, then a click once
    // the window takes it.
    void ClickOn(const char* name)
    {
        Try([this, name] { return MoveTo(name), true; });
        Try([this] { return gOptionsDialog->TakesPressesNow(); });
        Press(0.08f, false);
        Wait(0.15f);
    }

    // The options opened over the menu, which takes no input meanwhile.
    void Open()
    {
        if (!mMenuStaysOn)
            mMenu->SetDisabled(true);
        OpenOptionsDialog(*this);
        gOptionsDialog->SetDisabled(false);
    }

    void MoveTo(const char* name)
    {
        if (const GuiElement* element = Find<GuiElement>(gOptionsDialog, name))
            MovePointerOnto(mDisplay, mWindow, *element);
    }
    void MoveBy(int dx)
    {
        int x = 0, y = 0;
        if (PointerInWindow(mDisplay, mWindow, x, y))
            MovePointer(mDisplay, mWindow, x + dx, y);
    }

    std::string MenuButtonUnderPointer() const
    {
        int x = 0, y = 0;
        if (!PointerInWindow(mDisplay, mWindow, x, y))
            return "unknown";
        float vx = 0, vy = 0;
        PixelsToVirtual(platform::GetWindowSystem().GetDrawableSize(), x, y, vx, vy);
        for (const char* name : {"MainMenu_Play", "MainMenu_Options", "MainMenu_Profiles", "MainMenu_Exit"}) {
            const GuiElement* button = Find<GuiElement>(mMenu, name);
            Rect hit = button ? button->GetHitRect() : Rect();
            hit += button ? button->GetPosition() : Vector2();
            if (button && hit.Contains(Vector2(vx, vy)))
                return name;
        }
        return "no button";
    }

    Window mWindow = 0;
    GuiContainer* mMenu = nullptr;
    ActionScript mScript;
    float mSwitchAt = 0.0f;
    std::string mLanded = "nothing";
    // A try's second press came within the pause: the tries are done.
    bool mSettled = false;
    // The menu takes input under the options: OK, closing them, does not
    // show it anew, so its own guard for a window just shown keeps no press
    // out, and only the switch's rules judge a press.
    bool mMenuStaysOn = false;
};

class DoubleClickProbe : public OptionsOkProbe {
public:
    std::vector<DoubleClick> tries;
    std::string movedMeant = "none", movedLanded = "nothing";

private:
    void Script() override
    {
        Do([this] { return mWindow = FindWindow(mDisplay, DefaultRootWindow(mDisplay), kTitle), mWindow != 0; });
        Wait(0.5f);
        for (int i = 0; i < kTries; ++i) {
            // Each try from full screen; one after a try that told nothing
            // goes back there first.
            if (i > 0) {
                Try([this] { return Open(), true; });
                ClickOn("Options_Windowed");
                ClickOn("Options_OK");
                Try([this] { return !IsWindowed(); });
            }
            Try([this] { return Open(), true; });
            ClickOn("Options_Windowed");
            ClickOn("Options_OK");
            // The second press at the same spot, 0.3 s after the first click
            // switched the mode.
            Try([this] { return IsWindowed() && Now() - mSwitchAt >= 0.3f; });
            Try([this] {
                DoubleClick click;
                click.under = MenuButtonUnderPointer();
                tries.push_back(click);
                mLanded = "nothing";
                return true;
            });
            Press(0.08f, false);
            Try([this] {
                tries.back().inPause = Now() - mSwitchAt < InputManager::kSwitchPause;
                return true;
            });
            Wait(0.15f); // a frame has seen the release, and a click would have landed
            Try([this] {
                tries.back().landed = mLanded;
                mSettled = tries.back().inPause;
                return true;
            });
        }
        // Off the spot by a little more than a resting hand's jitter, on the
        // same button: the press counts.
        Do([this] {
            if (mSettled)
                MoveBy(InputManager::kSwitchSlop + 6);
            return true;
        });
        Wait(0.05f);
        Do([this] {
            movedMeant = MenuButtonUnderPointer();
            mLanded = "nothing";
            return true;
        });
        Press(0.1f, true);
        Do([this] { return mLanded != "nothing" || mScript.Since() > 3.0f; });
        Do([this] { return movedLanded = mLanded, true; });
    }
};

// One of the first frames in the new mode is slow, and the player, seeing
// what was there before it is shown, clicks while it runs; the click reaches
// nothing, and a press after a move once the frame shows lands.
//  - The first frame takes 0.3 s: the player moves the pointer a little and
//    clicks 0.2 s into it (after the window system's own answers to the
//    switch, whose loss of focus would drop the click before any guard
//    could), and moves back as soon as the frame shows, before a frame reads
//    the click: neither a still pointer nor the pause after the switch keeps
//    the click out, only when it was made.
//  - The first frame is quick and the second takes 1 s: the player clicks
//    0.2 s into it without moving, within the pause after the switch; the
//    click is taken in only after the pause, once the slow frame is shown.
class SlowFrameProbe : public OptionsOkProbe {
public:
    // The frame in the new mode that is slow: 1 or 2.
    explicit SlowFrameProbe(int slowFrame) : mSlowFrame(slowFrame) { mMenuStaysOn = true; }
    std::string under = "none"; // the menu's button under the pointer at that press
    std::string slowLanded = "nothing", laterLanded = "nothing";

private:
    void Script() override
    {
        Do([this] { return mWindow = FindWindow(mDisplay, DefaultRootWindow(mDisplay), kTitle), mWindow != 0; });
        Wait(0.5f);
        Do([this] { return Open(), true; });
        ClickOn("Options_Windowed");
        ClickOn("Options_OK");
        Do([this] { return IsWindowed(); });
        // The press made in the slow frame has been read, and the pause is over.
        Wait(1.5f);
        Do([this] { return slowLanded = mLanded, true; });
        // Once the new layout shows, a press after a move lands.
        Do([this] { return MoveBy(InputManager::kSwitchSlop + 6), true; });
        Wait(0.05f);
        Do([this] { return mLanded = "nothing", true; });
        Press(0.1f, true);
        Do([this] { return mLanded != "nothing" || mScript.Since() > 3.0f; });
        Do([this] { return laterLanded = mLanded, true; });
    }

    void OnSwitched() override { mFramesInMode = 0; }

    // A frame is drawn and not yet shown.
    void AfterFrame() override
    {
        if (mFramesInMode < 0 || ++mFramesInMode != mSlowFrame)
            return;
        mFramesInMode = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (mSlowFrame == 1)
            MoveBy(InputManager::kSwitchSlop + 6);
        under = MenuButtonUnderPointer();
        mLanded = "nothing";
        PressButton(mDisplay, true);
        PressButton(mDisplay, false);
        mMoveBack = mSlowFrame == 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(mSlowFrame == 1 ? 100 : 800));
    }

    // The click's press is taken in once the frame has been shown, and no
    // frame has read it yet.
    void WndProc(const platform::Message& message) override
    {
        if (message.type == platform::MessageType::ButtonDown && std::exchange(mMoveBack, false))
            MoveBy(-(InputManager::kSwitchSlop + 6));
        OptionsOkProbe::WndProc(message);
    }

    int mSlowFrame;
    int mFramesInMode = -1;
    bool mMoveBack = false;
};

// Runs in a process of its own on the display the parent chose.
CHILD_TEST(SwitchDoubleClickOnThisDisplay, TheSecondClickOfASlowDoubleClickOnOkNeverQuits)
{
    ResetGameGlobals();
    DoubleClickProbe probe;
    ASSERT_EQ(probe.Run(kTitle, 800, 600, false, 0), 0);
    gOptionsDialog = nullptr;
    ASSERT_TRUE(probe.finished) << "the script stopped after " << probe.tries.size() << " tries";
    bool inPause = false;
    for (const DoubleClick& click : probe.tries) {
        if (!click.inPause)
            continue;
        inPause = true;
        // The virtual display's screen 0 is 1280 x 720: in full screen the
        // middle of OK lies where Quit lies in the window.
        EXPECT_EQ(click.under, "MainMenu_Exit");
        EXPECT_EQ(click.landed, "nothing");
    }
    if (!inPause) {
        std::fprintf(stderr, "No second press came within %.2f s of the switch on this machine\n",
                     InputManager::kSwitchPause);
        GTEST_SKIP();
    }
    EXPECT_EQ(probe.movedMeant, "MainMenu_Exit");
    EXPECT_EQ(probe.movedLanded, "MainMenu_Exit");
}

// The click made in the slow frame reached nothing; the one after a move
// once the frame showed landed on the button under the pointer.
void ExpectOnlyTheClickAfterTheSlowFrameLands(int slowFrame)
{
    ResetGameGlobals();
    SlowFrameProbe probe(slowFrame);
    ASSERT_EQ(probe.Run(kTitle, 800, 600, false, 0), 0);
    gOptionsDialog = nullptr;
    ASSERT_TRUE(probe.finished);
    EXPECT_EQ(probe.under, "MainMenu_Exit");
    EXPECT_EQ(probe.slowLanded, "nothing");
    EXPECT_EQ(probe.laterLanded, "MainMenu_Exit");
}

// The new layout shows only when the slow first frame in it is presented: a
// press made while that frame ran is judged as made before it showed, though
// the pointer moved after.
CHILD_TEST(SwitchDoubleClickOnThisDisplay, APressMadeWhileTheFirstFrameInTheNewModeRunsNeverCounts)
{
    ExpectOnlyTheClickAfterTheSlowFrameLands(1);
}

// A still press made within the pause after the switch, while the second
// frame in the new mode runs for a second, is judged as made then, at the
// earliest, not when the slow frame was shown and it was taken in.
CHILD_TEST(SwitchDoubleClickOnThisDisplay, AStillPressMadeInThePauseWhileTheSecondFrameRunsNeverCounts)
{
    ExpectOnlyTheClickAfterTheSlowFrameLands(2);
}

TEST(SwitchDoubleClick, TheSecondClickOfASlowDoubleClickOnOkNeverQuits)
{
    EXPECT_CHILD_RUN_PASSES("SwitchDoubleClickOnThisDisplay.*");
}

} // namespace
