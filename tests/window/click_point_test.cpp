// Clicks on the real window, OpenGL and X mouse, at the display's pace and at
// five frames a second: a press and a release count where each was made,
// though the pointer moves on at once, before a frame has read them. On the
// main menu's own window a release followed by a move off the button clicks
// it, and a quick click followed by a move onto another button clicks the
// first; after a switch of window mode a click where the still pointer rests
// counts there; on the board a press followed by a move onto another group,
// the button still held, clears the group pressed.
#include "BoardWithoutGroups.h"
#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "game/GameGlobals.h"
#include "game/board/BoardGeometry.h"
#include "game/board/PlayField.h"
#include "game/hud/TopPanel.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
// After gtest: Xlib defines None and Bool as macros; and its Font is not
// the engine's.
#define Font XFont
#include "ClickProbe.h"
#include "XPointer.h"
#undef Font
#include "support/ChildRun.h"

namespace {

constexpr char kTitle[] = "Click point";

struct MenuClick {
    const char* what;
    const char* from; // the button the pointer rests on
    bool tap;         // released at once, else after 40 ms
    const char* to;   // where the pointer goes with the release: a button, or "" off every one
    const char* clicked;
};

const MenuClick kMenuClicks[] = {
    {"a release, then at once a move off the button", "MainMenu_Profiles", false, "", "MainMenu_Profiles"},
    {"a quick click, then at once a move onto another button", "MainMenu_Options", true, "MainMenu_Exit",
     "MainMenu_Options"},
};

class MenuClickProbe : public ClickProbe {
public:
    using ClickProbe::ClickProbe;
    // What each of kMenuClicks clicked, in order, joined by spaces.
    std::vector<std::string> clicked;

protected:
    bool Prepare() override
    {
        mMenu = GuiManager::GetSingleton()->CreateContainer("mainmenu.gui", "MainMenu");
        return mMenu != nullptr;
    }

    void DrawPicture() override { mMenu->Render(); }

    void Tick(float) override
    {
        if (GuiElement* click = GuiManager::GetSingleton()->GetClick())
            mClicks += (mClicks.empty() ? "" : " ") + click->GetName();
    }

    void MoveOnto(const char* name)
    {
        if (!*name)
            MovePointerTo(mDisplay, mWindow, 4.0f, 4.0f);
        else if (const GuiElement* button = Find<GuiElement>(mMenu, name))
            MovePointerOnto(mDisplay, mWindow, *button);
    }

    void Script() override
    {
        for (const MenuClick& c : kMenuClicks) {
            mScript.Do([this, c] { return MoveOnto(c.from), true; });
            mScript.Wait(0.2f);
            mScript.Do([this] { return mMenu->TakesPressesNow(); });
            mScript.Do([this, c] {
                mClicks.clear();
                PressButton(mDisplay, true);
                if (c.tap) {
                    PressButton(mDisplay, false);
                    MoveOnto(c.to);
                }
                return true;
            });
            if (!c.tap) {
                mScript.Wait(0.04f);
                mScript.Do([this, c] {
                    PressButton(mDisplay, false);
                    MoveOnto(c.to);
                    return true;
                });
            }
            // Every frame has read what it should, and the click has reached
            // the front of the queue.
            mScript.Wait(1.5f);
            mScript.Do([this] { return clicked.push_back(mClicks), true; });
        }
    }

    GuiContainer* mMenu = nullptr;
    std::string mClicks;
};

// The pointer placed, in the window, where Play will be once the window has
// gone full screen, and left there; the switch; past its pause and the
// guard, a click there, and at once a move off.
class SwitchedClickProbe : public MenuClickProbe {
public:
    using MenuClickProbe::MenuClickProbe;

private:
    void Script() override
    {
        mScript.Do([this] {
            const GuiElement* play = Find<GuiElement>(mMenu, "MainMenu_Play");
            if (!play)
                return false;
            // Full screen covers the desktop from its corner.
            const Rect& hit = play->GetHitRect();
            const Vector2& at = play->GetPosition();
            int x = 0, y = 0;
            VirtualToPixels(platform::GetWindowSystem().GetDesktopSize(), at.x + (hit.x1 + hit.x2) / 2,
                            at.y + (hit.y1 + hit.y2) / 2, x, y);
            MovePointerOnScreen(mDisplay, x, y);
            return true;
        });
        mScript.Wait(0.3f);
        mScript.Do([this] { return ResetDevice(false), true; });
        mScript.Wait(1.8f);
        mScript.Do([this] { return mMenu->TakesPressesNow(); });
        mScript.Do([this] {
            mClicks.clear();
            PressButton(mDisplay, true);
            PressButton(mDisplay, false);
            MovePointerOnScreen(mDisplay, 4, 4);
            return true;
        });
        mScript.Wait(1.5f);
        mScript.Do([this] { return clicked.push_back(mClicks), true; });
    }
};

// Two groups of three in row 5, A in columns 1-3 and B in columns 11-13, on a
// board without any other group.
constexpr int kGroupRow = 5;
constexpr int kGroupA = 1;
constexpr int kGroupB = 11;

class BoardClickProbe : public ClickProbe {
public:
    using ClickProbe::ClickProbe;
    // The group whose clearing the board showed first: "A", "B" or "none".
    std::string cleared = "none";

private:
    bool Prepare() override
    {
        mPanel.Init();
        mPanel.SetLevelTime(100.0f, 500.0f);
        mBoard.Init(mPanel);
        FillWithoutGroups(mBoard);
        Figures& figures = mBoard.GetFigures();
        for (int col : {kGroupA, kGroupB})
            for (int i = 0; i < 3; ++i)
                figures.GetCell(col + i + 1, kGroupRow + 1)->mType = 6;
        figures.StartAnimation(Figures::kAnimNone);
        mPanel.SetActive(true);
        mBoard.SetActive(true);
        return true;
    }

    void DrawPicture() override
    {
        mPanel.Draw();
        mBoard.Draw(mDt, 0.0f);
    }

    void Tick(float dt) override
    {
        mDt = dt;
        mPanel.Update(dt);
        // As the game screen hands the mouse to the board.
        InputManager* input = InputManager::GetSingleton();
        mBoard.Update(dt, input->GetMousePos(), input->IsMouseClicked());
        if (cleared == "none" && !mBoard.GetPopups().empty())
            cleared = mBoard.GetPopups()[0].mPos.x < CellMiddle(kGroupA + 5).x ? "A" : "B";
    }

    static Vector2 CellMiddle(int col)
    {
        return FieldCorner(gFieldOrigin, gCellSize, col, kGroupRow) + gCellSize * 0.5f;
    }
    void MoveOnto(int col)
    {
        const Vector2 at = CellMiddle(col);
        MovePointerTo(mDisplay, mWindow, at.x, at.y);
    }

    void Script() override
    {
        mScript.Do([this] { return mBoard.IsBoardShown(); });
        mScript.Do([this] { return MoveOnto(kGroupA + 1), true; });
        mScript.Wait(0.2f);
        mScript.Do([this] {
            PressButton(mDisplay, true);
            MoveOnto(kGroupB + 1);
            return true;
        });
        mScript.Wait(0.03f);
        mScript.Do([this] { return PressButton(mDisplay, false), true; });
        mScript.Wait(1.0f);
    }

    TopPanel mPanel;
    PlayField mBoard;
    float mDt = 0.0f;
};

// Each runs in a process of its own on the display the parent chose.
CHILD_TEST(ClickPointOnThisDisplay, OnTheMenuAClickCountsWhereItsPressAndReleaseWereMade)
{
    AtEveryPace<MenuClickProbe>(kTitle, [](const MenuClickProbe& probe) {
        ASSERT_EQ(probe.clicked.size(), std::size(kMenuClicks));
        for (size_t i = 0; i < probe.clicked.size(); ++i)
            EXPECT_EQ(probe.clicked[i], kMenuClicks[i].clicked) << kMenuClicks[i].what;
    });
}

// The window changed under the still pointer: until it moves, the pointer is
// where it was on the screen then, whatever the window's own record says.
CHILD_TEST(ClickPointOnThisDisplay, AfterASwitchOfWindowModeAStillClickCountsWhereThePointerRests)
{
    AtEveryPace<SwitchedClickProbe>(kTitle, [](const SwitchedClickProbe& probe) {
        EXPECT_EQ(probe.clicked, std::vector<std::string>{"MainMenu_Play"});
    });
}

CHILD_TEST(ClickPointOnThisDisplay, OnTheBoardAPressClearsTheGroupItWasMadeOn)
{
    AtEveryPace<BoardClickProbe>(kTitle, [](const BoardClickProbe& probe) { EXPECT_EQ(probe.cleared, "A"); });
}

TEST(ClickPoint, APressAndAReleaseCountWhereTheyWereMade) { EXPECT_CHILD_RUN_PASSES("ClickPointOnThisDisplay.*"); }

} // namespace
