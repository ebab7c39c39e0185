// Drags on the real window, OpenGL and X mouse, at the display's pace and at
// five frames a second, made by a hand on a clock of its own: a drag of the
// options' music slider and of the player list's scroll thumb follows the
// pointer while the button is held and ends where the button came up,
// however short the drag and however slow the frames.
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "game/GameGlobals.h"
#include "game/screens/OptionsDialog.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
// After gtest: Xlib defines None and Bool as macros; and its Font is not
// the engine's.
#define Font XFont
#include "ClickProbe.h"
#include "XHand.h"
#include "XPointer.h"
#undef Font
#include "support/ChildRun.h"

namespace {

constexpr char kTitle[] = "Drag end";

// From the thumb at the track's start to `to` of the way along it: the button
// goes down, the pointer moves there in `steps` equal steps, the first 5 ms
// after the press and the others `stepMs` apart, and the button comes up
// `holdMs` after the last step.
struct Drag {
    const char* what;
    float to;
    int steps;
    int stepMs;
    int holdMs;
};

const Drag kDrags[] = {
    {"a flick shorter than a frame", 0.75f, 1, 0, 0},
    {"a jump, then a hold of 40 ms", 0.55f, 1, 0, 40},
    {"ten steps 60 ms apart, the last one with the release", 0.9f, 10, 60, 0},
};

class DragProbe : public ClickProbe {
public:
    using ClickProbe::ClickProbe;

protected:
    // Shows the window and finds the slider; false without them.
    virtual bool Show() = 0;
    // Back at the start before a drag.
    virtual void Rewind() = 0;
    // Notes what the drag did, once every frame has read it.
    virtual void Note() = 0;

    GuiContainer* mShown = nullptr;
    GuiSlider* mSlider = nullptr;

private:
    bool Prepare() override { return Show() && mSlider; }
    void DrawPicture() override { mShown->Render(); }
    void Tick(float) override {}

    // The window's pixel under the thumb's centre at that value.
    void ThumbAt(float value, int& x, int& y) const
    {
        const Rect& track = mSlider->GetHitRect();
        const Rect& thumb = mSlider->GetThumbRect();
        const Vector2 at = mSlider->GetPosition();
        const float tw = thumb.x2 - thumb.x1, th = thumb.y2 - thumb.y1;
        const float w = track.x2 - track.x1, h = track.y2 - track.y1;
        const bool horizontal = w - tw > h - th;
        const float vx = horizontal ? at.x + tw / 2 + (w - tw) * value : at.x + w / 2;
        const float vy = horizontal ? at.y + h / 2 : at.y + th / 2 + (h - th) * value;
        VirtualToPixels(platform::GetWindowSystem().GetDrawableSize(), vx, vy, x, y);
    }

    void Script() override
    {
        mScript.Do([this] { return mShown->TakesPressesNow(); });
        for (const Drag& d : kDrags) {
            mScript.Do([this] {
                Rewind();
                int x = 0, y = 0;
                ThumbAt(0.0f, x, y);
                MovePointer(mDisplay, mWindow, x, y);
                return true;
            });
            mScript.Wait(0.3f);
            mScript.Do([this, d] {
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                ThumbAt(0.0f, x0, y0);
                ThumbAt(d.to, x1, y1);
                mHand.Start([window = mWindow, d, x0, y0, x1, y1](Display* display) {
                    using std::chrono::milliseconds;
                    PressButton(display, true);
                    for (int i = 1; i <= d.steps; ++i) {
                        std::this_thread::sleep_for(milliseconds(i == 1 ? 5 : d.stepMs));
                        MovePointer(display, window, x0 + (x1 - x0) * i / d.steps, y0 + (y1 - y0) * i / d.steps);
                    }
                    std::this_thread::sleep_for(milliseconds(d.holdMs));
                    PressButton(display, false);
                });
                return true;
            });
            mScript.Do([this] { return mHand.Done(); });
            // Every frame has read what it should.
            mScript.Wait(1.0f);
            mScript.Do([this] { return Note(), true; });
        }
    }

    XHand mHand;
};

class MusicSliderProbe : public DragProbe {
public:
    using DragProbe::DragProbe;
    // The slider's value after each of kDrags, in order.
    std::vector<float> values;

private:
    bool Show() override
    {
        OpenOptionsDialog(*this);
        gOptionsDialog->SetDisabled(false);
        mShown = gOptionsDialog;
        mSlider = Find<GuiSlider>(mShown, "Options_Music");
        return true;
    }
    void Rewind() override { mSlider->SetValue(0.0f); }
    void Note() override { values.push_back(mSlider->GetValue()); }
};

// Twelve players in a list of five rows: the thumb at v shows from player
// truncate(v x 7) on, and snaps to that row.
constexpr int kPlayers = 12;
constexpr int kLastFirst = kPlayers - 5;

class ListThumbProbe : public DragProbe {
public:
    using DragProbe::DragProbe;
    // The first player shown after each of kDrags, in order.
    std::vector<int> firsts;

private:
    bool Show() override
    {
        mShown = GuiManager::GetSingleton()->CreateContainer("profiles.gui", "Profiles");
        mList = Find<GuiList>(mShown, "Profiles_List");
        mSlider = mList ? mList->GetSlider() : nullptr;
        return mList;
    }
    void Rewind() override
    {
        mList->Clear();
        for (int i = 0; i < kPlayers; ++i)
            mList->AddItem("Player " + std::to_string(i + 1), i, true);
    }
    void Note() override { firsts.push_back(mList->GetFirst()); }

    GuiList* mList = nullptr;
};

// The thumb's centre lands within a pixel of the release point on a track
// 184 pixels long.
constexpr float kPixel = 0.02f;

// Each runs in a process of its own on the display the parent chose.
CHILD_TEST(DragEndOnThisDisplay, TheMusicSliderEndsWhereTheButtonCameUp)
{
    AtEveryPace<MusicSliderProbe>(kTitle, [](const MusicSliderProbe& probe) {
        ASSERT_EQ(probe.values.size(), std::size(kDrags));
        for (size_t i = 0; i < probe.values.size(); ++i)
            EXPECT_NEAR(probe.values[i], kDrags[i].to, kPixel) << kDrags[i].what;
    });
}

CHILD_TEST(DragEndOnThisDisplay, ThePlayerListsThumbEndsWhereTheButtonCameUpAndTheListFollows)
{
    AtEveryPace<ListThumbProbe>(kTitle, [](const ListThumbProbe& probe) {
        ASSERT_EQ(probe.firsts.size(), std::size(kDrags));
        for (size_t i = 0; i < probe.firsts.size(); ++i)
            EXPECT_EQ(probe.firsts[i], static_cast<int>(kDrags[i].to * kLastFirst)) << kDrags[i].what;
    });
}

TEST(DragEnd, ADragEndsWhereTheButtonCameUp) { EXPECT_CHILD_RUN_PASSES("DragEndOnThisDisplay.*"); }

} // namespace
