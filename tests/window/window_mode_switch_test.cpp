// Switching the window mode from the options window, again and again, on the
// real window, OpenGL and X mouse, paced by time as a quick player goes: a
// menu of twelve buttons is shown again after each switch, as the game's
// menus are. The frame drawn right after a switch has the new size; the
// button under the pointer, which has not moved since it pressed OK, is
// hovered from the first frame after the switch; a click there without a
// move, once the menu takes presses again (the player has had the time to
// see the new layout), lands on that button; and no click ever lands where
// the pointer is not.
#include "engine/App/Application.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/screens/OptionsDialog.h"
#include "platform/window/WindowSystem.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>
// After gtest: Xlib defines None and Bool as macros.
#include "ActionScript.h"
#include "ModeSwitchProbe.h"
#include "XPointer.h"
#include "support/ChildRun.h"

namespace {

constexpr char kTitle[] = "Window mode switch";
constexpr uint32_t kClear = 0x004D99; // the render system's clear colour
constexpr char kOpener[] = "Cell_3_0";

// Four columns and three rows of buttons 196 units square, 4 apart.
std::string GridFile()
{
    std::string gui = "Grid = {\n";
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            gui += "  {Type = 'button', Name = 'Cell_" + std::to_string(col) + "_" + std::to_string(row) +
                   "', Image = 'gui_skin.png', Pos = {" + std::to_string(col * 200 + 2) + ", " +
                   std::to_string(row * 200 + 2) + "}, Normal = {0, 0, 196, 196}},\n";
    return gui + "}\n";
}

std::string CellAt(float vx, float vy)
{
    if (vx < 0 || vy < 0 || vx >= 800 || vy >= 600)
        return "outside";
    const int x = static_cast<int>(vx) % 200, y = static_cast<int>(vy) % 200;
    if (x < 2 || x >= 198 || y < 2 || y >= 198)
        return "between buttons";
    return "Cell_" + std::to_string(static_cast<int>(vx) / 200) + "_" + std::to_string(static_cast<int>(vy) / 200);
}

bool IsBlack(uint32_t rgb) { return (rgb & 0xF0F0F0u) == 0; }

// What was seen after one switch.
struct SwitchLook {
    bool windowed = false;
    platform::Size drawn;             // the drawable of the frame drawn right after it
    bool picture = false;             // that frame shows the menu at its place in the new size
    bool barsBlack = true;            // and black bars beside it
    std::string under;                // the button under the still pointer
    std::vector<std::string> hovered; // the buttons hovered in the first frame after
};

// A click of the script: where the pointer was when the button went down,
// and what the menu took it for.
struct Click {
    std::string meant;
    std::string landed;
};

class SwitchProbe : public ModeSwitchProbe {
public:
    std::vector<SwitchLook> looks;
    std::vector<Click> clicks;
    bool finished = false;

protected:
    void OnCreate() override
    {
        ModeSwitchProbe::OnCreate();
        WriteTestFile("switchgrid.gui", GridFile());
    }

    bool Init() override
    {
        if (!InitProbe())
            return false;
        mGrid = GuiManager::GetSingleton()->CreateContainer("switchgrid.gui", "Grid");
        if (!mGrid)
            return false;
        Script();
        return true;
    }

    void DrawPicture() override
    {
        if (!mGrid->IsDisabled())
            mGrid->Render();
        if (!gOptionsDialog->IsDisabled())
            gOptionsDialog->Render();
    }
    void AfterFrame() override
    {
        if (mSwitchedThisFrame) {
            mSwitchedThisFrame = false;
            LookAtTheFrame();
        }
    }

    bool Update() override
    {
        if (mHoverCheck) {
            // The first frame after the switch: the pointer has not moved.
            mHoverCheck = false;
            SwitchLook& look = looks.back();
            look.under = CellUnderPointer();
            for (GuiElement* cell : mGrid->GetChildren())
                if (cell->IsMouseOver())
                    look.hovered.push_back(cell->GetName());
        }
        GuiElement* event = GuiManager::GetSingleton()->GetClick();
        if (event)
            OnClick(event);
        UpdateOptionsVolumes();
        if (!mScript.Step(30.0f)) {
            finished = mScript.Finished();
            DestroyWindow();
        }
        return true;
    }

private:
    void OnClick(GuiElement* element)
    {
        const std::string& name = element->GetName();
        if (name.rfind("Cell_", 0) == 0) {
            clicks.push_back({mMeant, name});
            if (name == kOpener) {
                // The menu's options button: the options over a hidden menu.
                mGrid->SetDisabled(true);
                OpenOptionsDialog(*this);
                gOptionsDialog->SetDisabled(false);
            }
            return;
        }
        OnOptionsClick(element);
        if (name == "Options_OK") {
            const bool windowed = IsWindowed();
            ApplyOptionsDialog(*this);
            // Back to the menu, which shows again as the game's menus do.
            mGrid->SetDisabled(false);
            if (windowed != IsWindowed()) {
                SwitchLook look;
                look.windowed = IsWindowed();
                looks.push_back(look);
                mSwitchedThisFrame = true;
                mHoverCheck = true;
            }
        }
    }

    void Script()
    {
        Do([this] { return mWindow = FindWindow(mDisplay, DefaultRootWindow(mDisplay), kTitle), mWindow != 0; });
        Wait(0.5f);
        Do([this] { return MoveTo(mGrid, "Cell_1_1", 0.5f), true; });
        Wait(0.3f);
        for (int round = 0; round < 6; ++round) {
            StillClick();
            // Options, the window box, OK: each as soon as the window under
            // the pointer takes it, and no sooner than 0.15 s after the last.
            ClickOn([this] { return mGrid; }, kOpener, 0.5f);
            ClickOn([] { return gOptionsDialog; }, "Options_Windowed", 0.5f);
            // Left of OK's middle: the pointer then stays over a button of
            // the menu in both modes, and a different one than where the
            // window's old place would put it.
            const size_t switches = static_cast<size_t>(round) + 1;
            ClickOn([] { return gOptionsDialog; }, "Options_OK", 0.25f);
            Do([this, switches] { return looks.size() == switches; });
        }
        StillClick();
    }

    void Do(ActionScript::Action action) { mScript.Do(std::move(action)); }
    void Wait(float seconds) { mScript.Wait(seconds); }
    // Until the window shows and takes presses.
    void AwaitPresses(std::function<GuiContainer*()> window)
    {
        Do([window] {
            GuiContainer* shown = window();
            return shown && !shown->IsDisabled() && shown->TakesPressesNow();
        });
    }
    // Down for a tenth of a second, then up, where the pointer is; the
    // click's meaning is the button under the pointer when it went down.
    void Press()
    {
        Do([this] {
            mMeant = CellUnderPointer();
            PressButton(mDisplay, true);
            return true;
        });
        Wait(0.1f);
        Do([this] { return PressButton(mDisplay, false), true; });
    }
    // A click where the pointer is, as soon as the menu takes it after a
    // switch, and the menu's answer.
    void StillClick()
    {
        AwaitPresses([this] { return mGrid; });
        Do([this] { return mClicksBefore = clicks.size(), true; });
        Press();
        Do([this] {
            if (clicks.size() > mClicksBefore)
                return true;
            if (mScript.Since() < 3.0f)
                return false;
            clicks.push_back({mMeant, "nothing"});
            return true;
        });
        Wait(0.15f);
    }
    // The pointer to a point of the element, along its hit rectangle's width
    // by that fraction and at its middle's height, then a click.
    void ClickOn(std::function<GuiContainer*()> window, const char* name, float alongX)
    {
        AwaitPresses(window);
        Do([this, window, name, alongX] { return MoveTo(window(), name, alongX), true; });
        Wait(0.05f);
        Press();
        Wait(0.15f);
    }

    void MoveTo(GuiContainer* window, const char* name, float alongX)
    {
        const GuiElement* element = Find<GuiElement>(window, name);
        if (!element)
            return;
        const Rect& hit = element->GetHitRect();
        const Vector2& at = element->GetPosition();
        int x = 0, y = 0;
        VirtualToPixels(platform::GetWindowSystem().GetDrawableSize(), at.x + hit.x1 + (hit.x2 - hit.x1) * alongX,
                        at.y + (hit.y1 + hit.y2) / 2, x, y);
        MovePointer(mDisplay, mWindow, x, y);
    }

    std::string CellUnderPointer() const
    {
        int x = 0, y = 0;
        if (!PointerInWindow(mDisplay, mWindow, x, y))
            return "unknown";
        float vx = 0, vy = 0;
        PixelsToVirtual(platform::GetWindowSystem().GetDrawableSize(), x, y, vx, vy);
        return CellAt(vx, vy);
    }

    uint32_t PixelAt(float vx, float vy, platform::Size drawable) const
    {
        int x = 0, y = 0;
        VirtualToPixels(drawable, vx, vy, x, y);
        uint32_t pixel = 0;
        platform::RenderDevice* device = RenderSystem::GetSingleton()->GetDevice();
        if (x < 0 || y < 0 || x >= drawable.width || y >= drawable.height || !device ||
            !device->ReadBackBuffer(x, y, 1, 1, &pixel))
            return 0xDEADBEEF;
        return pixel & 0xFFFFFFu;
    }

    // The frame drawn right after the switch, before it is shown.
    void LookAtTheFrame()
    {
        SwitchLook& look = looks.back();
        look.drawn = platform::GetWindowSystem().GetDrawableSize();
        // The same spot of the first and the last button shows the same
        // picture, and the gap between two buttons the clear colour: the
        // menu fills the new size as the projection maps it.
        const uint32_t first = PixelAt(60, 60, look.drawn);
        const uint32_t last = PixelAt(660, 460, look.drawn);
        const uint32_t gap = PixelAt(200, 300, look.drawn);
        look.picture = first == last && first != kClear && !IsBlack(first) && gap == kClear;
        for (float vy : {10.0f, 300.0f, 590.0f})
            for (float vx : {-40.0f, 840.0f})
                if (PixelAt(vx, vy, look.drawn) != 0xDEADBEEF)
                    look.barsBlack = look.barsBlack && IsBlack(PixelAt(vx, vy, look.drawn));
        if (const char* prefix = std::getenv("ORV_SWITCH_SHOTS")) {
            std::vector<uint32_t> pixels(static_cast<size_t>(look.drawn.width) * look.drawn.height);
            platform::RenderDevice* device = RenderSystem::GetSingleton()->GetDevice();
            if (device && device->ReadBackBuffer(0, 0, look.drawn.width, look.drawn.height, pixels.data()))
                WriteTestFile(std::string(prefix) + std::to_string(looks.size()) + ".png",
                              EncodePng(static_cast<unsigned>(look.drawn.width),
                                        static_cast<unsigned>(look.drawn.height), pixels));
        }
    }

    Window mWindow = 0;
    GuiContainer* mGrid = nullptr;
    ActionScript mScript;
    std::string mMeant = "none";
    size_t mClicksBefore = 0;
    bool mSwitchedThisFrame = false;
    bool mHoverCheck = false;
};

// Runs in a process of its own on the display the parent chose.
CHILD_TEST(WindowModeSwitchOnThisDisplay, SwitchesAgainAndAgainAndEveryClickLandsUnderThePointer)
{
    ResetGameGlobals();
    SwitchProbe probe;
    ASSERT_EQ(probe.Run(kTitle, 800, 600, true, 0), 0);
    gOptionsDialog = nullptr;
    EXPECT_TRUE(probe.finished) << "the script stopped after " << probe.looks.size() << " switches and "
                                << probe.clicks.size() << " clicks";
    const platform::Size desktop = platform::GetWindowSystem().GetDesktopSize();
    ASSERT_EQ(probe.looks.size(), 6u);
    for (size_t i = 0; i < probe.looks.size(); ++i) {
        const SwitchLook& look = probe.looks[i];
        SCOPED_TRACE(testing::Message() << "switch " << i + 1 << (look.windowed ? " to a window" : " to full screen"));
        EXPECT_EQ(look.windowed, i % 2 == 1);
        const platform::Size wanted = look.windowed ? platform::Size{800, 600} : desktop;
        EXPECT_EQ(look.drawn.width, wanted.width);
        EXPECT_EQ(look.drawn.height, wanted.height);
        EXPECT_TRUE(look.picture);
        EXPECT_TRUE(look.barsBlack);
        // The pointer still where it pressed OK, over a button of the menu.
        EXPECT_EQ(look.hovered, std::vector<std::string>{look.under});
    }
    // Seven clicks where the pointer stood (before the first switch and after
    // each) and six on the options button: each landed where it was meant.
    ASSERT_EQ(probe.clicks.size(), 13u);
    for (const Click& click : probe.clicks)
        EXPECT_EQ(click.landed, click.meant);
}

TEST(WindowModeSwitch, SwitchesAgainAndAgainAndEveryClickLandsUnderThePointer)
{
    EXPECT_CHILD_RUN_PASSES("WindowModeSwitchOnThisDisplay.*");
}

} // namespace
