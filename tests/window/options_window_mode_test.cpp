// The options window on the real window, OpenGL and X mouse: a volume slider
// follows the pointer while its button is held; unticking "play in a window"
// and pressing OK puts the game in full screen at once, with the picture
// between black side bars; ticking it again and OK brings the window back.
// The window still draws after each switch.
#include "engine/App/Application.h"
#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/save/GameSettings.h"
#include "game/screens/OptionsDialog.h"
#include "platform/window/WindowSystem.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>
// After gtest: Xlib defines None and Bool as macros.
#include "ModeSwitchProbe.h"
#include "XPointer.h"
#include "support/ChildRun.h"

namespace {

constexpr char kTitle[] = "Options window mode";
constexpr uint32_t kClear = 0x004D99; // the render system's clear colour

bool IsBlack(uint32_t rgb) { return (rgb & 0xF0F0F0u) == 0; }

// What a frame showed after a switch.
struct Look {
    bool windowed = false;
    platform::Size size;
    bool barsBlack = false;    // left and right of the 4:3 picture (when there are bars)
    bool clearOutside = false; // the picture's corner, away from the window
    double windowShown = 0.0;  // the share of the window's middle that is not the clear colour
    bool boxShowsMode = false; // the window opened again shows the mode
};

// The options window over the cleared screen, as a screen shows it, driven by
// the X server's test mouse. The script is a list of actions, one at a time,
// each done when it says so; a switch is awaited until the drawable has its
// new size.
class OptionsProbe : public ModeSwitchProbe {
public:
    std::vector<Look> looks;
    std::vector<float> dragged; // the music slider's value after each move of a drag
    bool finished = false;

protected:
    bool Init() override
    {
        if (!InitProbe())
            return false;
        Open();
        Script();
        return true;
    }

    void DrawPicture() override
    {
        if (gOptionsDialog && !gOptionsDialog->IsDisabled())
            gOptionsDialog->Render();
    }
    void AfterFrame() override
    {
        if (mLookNow) {
            mLookNow = false;
            Take();
        }
    }

    bool Update() override
    {
        GuiElement* event = GuiManager::GetSingleton()->GetClick();
        if (event) {
            OnOptionsClick(event);
            if (event->GetName() == "Options_OK")
                ApplyOptionsDialog(*this);
        }
        UpdateOptionsVolumes();
        // About a minute for every action: a switch that never came ends the run.
        if (mAt == mActions.size() || ++mWaited > 3000) {
            finished = mAt == mActions.size();
            DestroyWindow();
        } else if (mActions[mAt]()) {
            ++mAt;
            mWaited = 0;
        }
        return true;
    }

private:
    using Action = std::function<bool()>;

    void Script()
    {
        Settle(); // a window just shown takes no press for a moment
        // A drag of the music slider: the thumb follows the pointer while the
        // button is held, also when the pointer leaves the window.
        Do([this] { return Move("Options_Music", 0.5f, 0.5f), Button(true), true; });
        for (float along : {0.7f, 0.9f, -2.0f}) {
            Wait(5);
            Do([this, along] { return Move("Options_Music", along, along < 0 ? 3.0f : 0.5f), true; });
            Wait(5);
            Do([this] {
                dragged.push_back(Find<GuiSlider>(gOptionsDialog, "Options_Music")->GetValue());
                return true;
            });
        }
        Do([this] { return Button(false), true; });
        Wait(10);
        // Full screen, then back in a window.
        for (bool windowed : {false, true}) {
            Click("Options_Windowed");
            Click("Options_OK");
            Do([this, windowed] {
                const platform::Size wanted =
                    windowed ? platform::Size{800, 600} : platform::GetWindowSystem().GetDesktopSize();
                const platform::Size size = platform::GetWindowSystem().GetDrawableSize();
                return IsWindowed() == windowed && size.width == wanted.width && size.height == wanted.height;
            });
            Do([this] { return Open(), true; }); // opened again from the menu, in the new mode
            Settle();
            Do([this] { return mLookNow = true, true; });
            Wait(2);
        }
    }

    void Do(Action action) { mActions.push_back(std::move(action)); }
    void Wait(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Do([] { return true; });
    }
    // Half a second of frames.
    void Settle()
    {
        Do([this] { return mSettleFrom = TimerManager::GetSingleton()->GetTotal(), true; });
        Do([this] { return TimerManager::GetSingleton()->GetTotal() - mSettleFrom > 0.5f; });
    }
    void Click(const char* name)
    {
        Do([this, name] { return Move(name, 0.5f, 0.5f), true; });
        Wait(3);
        Do([this] { return Button(true), true; });
        Wait(5);
        Do([this] { return Button(false), true; });
        Wait(10);
    }

    void Open()
    {
        OpenOptionsDialog(*this);
        gOptionsDialog->SetDisabled(false);
    }

    void ToPixels(float vx, float vy, int& x, int& y) const
    {
        VirtualToPixels(platform::GetWindowSystem().GetDrawableSize(), vx, vy, x, y);
    }

    // The pointer to a point of the widget, in fractions of its hit rectangle.
    void Move(const char* name, float alongX, float alongY)
    {
        const GuiElement* element = Find<GuiElement>(gOptionsDialog, name);
        Window window = FindWindow(mDisplay, DefaultRootWindow(mDisplay), kTitle);
        if (!element || !window)
            return;
        const Rect& hit = element->GetHitRect();
        const Vector2& at = element->GetPosition();
        int x = 0, y = 0;
        ToPixels(at.x + hit.x1 + (hit.x2 - hit.x1) * alongX, at.y + hit.y1 + (hit.y2 - hit.y1) * alongY, x, y);
        MovePointer(mDisplay, window, x, y);
    }
    void Button(bool down) { PressButton(mDisplay, down); }

    void Take()
    {
        Look look;
        look.windowed = IsWindowed();
        const GuiCheckBox* box = Find<GuiCheckBox>(gOptionsDialog, "Options_Windowed");
        look.boxShowsMode = box && box->IsChecked() == look.windowed;
        look.size = platform::GetWindowSystem().GetDrawableSize();
        const int w = look.size.width, h = look.size.height;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        platform::RenderDevice* device = RenderSystem::GetSingleton()->GetDevice();
        if (!device || !device->ReadBackBuffer(0, 0, w, h, pixels.data())) {
            looks.push_back(look);
            return;
        }
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFFu; };
        int left = 0, top = 0;
        ToPixels(0, 0, left, top);
        look.barsBlack = true;
        for (int y = 0; y < h; y += 9)
            for (int x = 0; x + 1 < left; x += 7)
                look.barsBlack = look.barsBlack && IsBlack(at(x, y)) && IsBlack(at(w - 1 - x, y));
        int cx = 0, cy = 0;
        ToPixels(20, 20, cx, cy);
        look.clearOutside = at(cx, cy) == kClear;
        // The middle of the window, 200 x 200 units around the screen's centre.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, shown = 0, all = 0;
        ToPixels(300, 200, x0, y0);
        ToPixels(500, 400, x1, y1);
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3) {
                ++all;
                shown += at(x, y) != kClear;
            }
        look.windowShown = all ? static_cast<double>(shown) / all : 0.0;
        looks.push_back(look);
    }

    std::vector<Action> mActions;
    size_t mAt = 0;
    int mWaited = 0;
    bool mLookNow = false;
    float mSettleFrom = 0.0f;
};

// Runs in a process of its own on the display the parent chose.
CHILD_TEST(OptionsWindowModeOnThisDisplay, DragsASliderAndSwitchesToFullScreenAndBack)
{
    ResetGameGlobals();
    OptionsProbe probe;
    ASSERT_EQ(probe.Run(kTitle, 800, 600, true, 0), 0);
    gOptionsDialog = nullptr;
    ASSERT_TRUE(probe.finished) << "the window mode did not switch (" << probe.looks.size() << " switches seen)";
    // Dragged right to 0.7 and 0.9 of the track, then left out of the window.
    ASSERT_EQ(probe.dragged.size(), 3u);
    EXPECT_NEAR(probe.dragged[0], 0.7f, 0.05f);
    EXPECT_NEAR(probe.dragged[1], 0.9f, 0.05f);
    EXPECT_EQ(probe.dragged[2], 0.0f);
    ASSERT_EQ(probe.looks.size(), 2u);
    const platform::Size desktop = platform::GetWindowSystem().GetDesktopSize();

    const Look& full = probe.looks[0];
    EXPECT_FALSE(full.windowed);
    EXPECT_EQ(full.size.width, desktop.width);
    EXPECT_EQ(full.size.height, desktop.height);
    EXPECT_TRUE(full.barsBlack);
    EXPECT_TRUE(full.clearOutside);
    EXPECT_GT(full.windowShown, 0.9);
    EXPECT_TRUE(full.boxShowsMode);

    const Look& window = probe.looks[1];
    EXPECT_TRUE(window.windowed);
    EXPECT_EQ(window.size.width, 800);
    EXPECT_EQ(window.size.height, 600);
    EXPECT_TRUE(window.clearOutside);
    EXPECT_GT(window.windowShown, 0.9);
    EXPECT_TRUE(window.boxShowsMode);

    // OK wrote the mode of each switch; the last one is kept.
    GameSettings settings;
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings.mWindowed, 1);
}

// The virtual display's screen 0 is wide (1280 x 720), so full screen has side bars.
TEST(OptionsWindowMode, ASliderDragsAndTheModeSwitchesToFullScreenAndBackFromTheOptionsWindow)
{
    EXPECT_CHILD_RUN_PASSES("OptionsWindowModeOnThisDisplay.*");
}

} // namespace
