// The options window on the real window, OpenGL and X mouse: unticking "play
// in a window" and pressing OK puts the game in full screen at once, with the
// picture between black side bars; ticking it again and OK brings the window
// back. The window still draws after each switch.
#include "engine/App/Application.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/save/GameSettings.h"
#include "game/screens/OptionsDialog.h"
#include "platform/window/WindowSystem.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

constexpr char kTitle[] = "Options window mode";
constexpr uint32_t kClear = 0x004D99; // the render system's clear colour

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

Window FindWindow(Display* display, Window root, const char* name)
{
    Window rootOut, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* caption = nullptr;
        if (XFetchName(display, children[i], &caption) && caption) {
            if (std::strcmp(caption, name) == 0)
                found = children[i];
            XFree(caption);
        }
        if (!found)
            found = FindWindow(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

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
// the X server's test mouse: frame counts pace the presses, and each switch is
// awaited until the drawable has its new size.
class OptionsProbe : public Application {
public:
    std::vector<Look> looks;
    bool finished = false;

protected:
    void OnCreate() override { FileSysManager::GetSingleton()->AddDirectory(ORV_BINARY_DIR "/media"); }

    bool Init() override
    {
        mDisplay = XOpenDisplay(nullptr);
        if (mDisplay)
            XSetErrorHandler(&IgnoreXError);
        mBars = SpriteManager::GetSingleton()->CreateSprite("empty");
        mBars->SetColourRGBA(0.0f, 0.0f, 0.0f, 1.0f);
        LoadOptionsDialog();
        Open();
        return mDisplay && gOptionsDialog;
    }

    void Render() override
    {
        RenderSystem* render = RenderSystem::GetSingleton();
        render->BeginScene(true, nullptr);
        if (gOptionsDialog && !gOptionsDialog->IsDisabled())
            gOptionsDialog->Render();
        render->EndScene();
        render->BeginScene(false, nullptr);
        render->DrawSideBars(mBars);
        render->EndScene();
        if (mLookNow) {
            mLookNow = false;
            Take();
        }
    }

    bool Update() override
    {
        GuiElement* event = GuiManager::GetSingleton()->GetEvent();
        if (event && event->GetState() == GuiElement::kClicked) {
            OnOptionsClick(event);
            if (event->GetName() == "Options_OK")
                ApplyOptionsDialog(*this);
        }
        UpdateOptionsVolumes();
        Step();
        return true;
    }

private:
    // The script: a phase per switch, each a click on the box, a click on OK,
    // a wait for the new size and a look at the frame.
    void Step()
    {
        ++mFrame;
        if (mFrame > 3000) { // about a minute: the switch never came
            DestroyWindow();
            return;
        }
        const bool wantWindowed = mPhase == 1;
        const platform::Size desktop = platform::GetWindowSystem().GetDesktopSize();
        const platform::Size wanted = wantWindowed ? platform::Size{800, 600} : desktop;
        switch (mStage) {
        case 0: // the window settles
            if (mFrame > 20)
                Next();
            break;
        case 1:
            Press("Options_Windowed", true);
            Next();
            break;
        case 2:
            if (mFrame - mStageFrame > 5) {
                Press("Options_Windowed", false);
                Next();
            }
            break;
        case 3:
            if (mFrame - mStageFrame > 10) {
                Press("Options_OK", true);
                Next();
            }
            break;
        case 4:
            if (mFrame - mStageFrame > 5) {
                Press("Options_OK", false);
                Next();
            }
            break;
        case 5: {
            const platform::Size size = platform::GetWindowSystem().GetDrawableSize();
            if (IsWindowed() == wantWindowed && size.width == wanted.width && size.height == wanted.height) {
                Open(); // opened again from the menu, in the new mode
                Next();
            }
            break;
        }
        case 6:
            if (mFrame - mStageFrame > 10) {
                mLookNow = true;
                Next();
            }
            break;
        case 7:
            if (++mPhase == 2) {
                finished = true;
                DestroyWindow();
                return;
            }
            mStage = 0;
            mFrame = 0;
            break;
        }
    }

    void Next()
    {
        ++mStage;
        mStageFrame = mFrame;
    }

    void Open()
    {
        OpenOptionsDialog(*this);
        gOptionsDialog->SetDisabled(false);
    }

    // The virtual point in the drawable's pixels: the 4:3 picture fills the
    // height between the side bars.
    void ToPixels(float vx, float vy, int& x, int& y) const
    {
        const platform::Size size = platform::GetWindowSystem().GetDrawableSize();
        const float scale = std::min(size.width / 800.0f, size.height / 600.0f);
        x = static_cast<int>((size.width - 800.0f * scale) / 2 + vx * scale);
        y = static_cast<int>(vy * scale);
    }

    void Press(const char* name, bool down)
    {
        const GuiElement* element = Find<GuiElement>(gOptionsDialog, name);
        Window window = FindWindow(mDisplay, DefaultRootWindow(mDisplay), kTitle);
        if (!element || !window)
            return;
        const Rect& hit = element->GetHitRect();
        int x = 0, y = 0, rootX = 0, rootY = 0;
        ToPixels(element->GetPosition().x + (hit.x1 + hit.x2) / 2, element->GetPosition().y + (hit.y1 + hit.y2) / 2, x,
                 y);
        Window child = 0;
        XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(mDisplay, 1, down ? True : False, CurrentTime);
        XSync(mDisplay, False);
    }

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

    Display* mDisplay = nullptr;
    Sprite* mBars = nullptr;
    int mFrame = 0;
    int mStage = 0;
    int mStageFrame = 0;
    int mPhase = 0;
    bool mLookNow = false;
};

// Runs in a process of its own on the display the parent chose.
TEST(OptionsWindowModeOnThisDisplay, DISABLED_SwitchesToFullScreenAndBack)
{
    ResetGameGlobals();
    OptionsProbe probe;
    ASSERT_EQ(probe.Run(kTitle, 800, 600, true, 0), 0);
    gOptionsDialog = nullptr;
    ASSERT_TRUE(probe.finished) << "the window mode did not switch (" << probe.looks.size() << " switches seen)";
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
TEST(OptionsWindowMode, SwitchesToFullScreenAndBackFromTheOptionsWindow)
{
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    char filter[] = "--gtest_filter=OptionsWindowModeOnThisDisplay.*";
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* argv[] = {self, filter, disabled, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
