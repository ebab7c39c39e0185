// After a switch of window mode the still pointer lies over another part of
// the picture: a press counts again only once the pointer has moved, or once
// the player has had the time to see the new layout.
#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Log/LogManager.h"
#include "platform/window/VirtualKeys.h"
#include "support/ScriptedPlatform.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::MessageType;

namespace {

// Full screen on a desktop larger than the window, the frame clock and the
// input; Switch goes to a window as the application does.
struct SwitchBed {
    ScriptedPlatform platform;
    LogManager log{0};
    TimerManager timer;
    std::unique_ptr<InputManager> input;
    int x = 600, y = 400; // the pointer in client pixels

    SwitchBed()
    {
        platform.window.SetDesktopSize(1280, 720);
        EXPECT_TRUE(platform.window.CreateMainWindow("Orvanthe", 800, 600, true, [](const platform::Message&) {}));
        input = std::make_unique<InputManager>(platform.window, 800, 600);
        timer.Start();
        Frame(0.02f);
    }
    // The window shrinks around the still pointer, whose client pixels change.
    void Switch()
    {
        platform.window.SetWindowedStyle(800, 600);
        input->OnWindowModeSwitch();
        platform.window.GetCursorPos(x, y);
    }
    // One frame dt seconds after the last: the messages, then the sample's
    // "<down><clicked>".
    std::string Frame(float dt, std::initializer_list<platform::Message> messages = {})
    {
        platform.window.SetCursor(x, y);
        for (const platform::Message& m : messages)
            platform.window.DispatchMessage(m);
        platform.clock.Advance(static_cast<int64_t>(dt * 1000.0f));
        timer.Update();
        input->Update();
        return std::to_string(input->IsMouseDown()) + std::to_string(input->IsMouseClicked());
    }
    std::string Press(float dt = 0.02f) { return Frame(dt, {{MessageType::ButtonDown, platform::kVkLButton}}); }
    std::string Release(float dt = 0.02f) { return Frame(dt, {{MessageType::ButtonUp, platform::kVkLButton}}); }
};

const std::vector<std::string> kCounted{"11", "10", "00"}; // press, held, released
const std::vector<std::string> kDropped{"00", "00", "00"};

TEST(SwitchPressGuard, APressCountsOnceThePointerMovedOrThePlayerCouldSeeTheNewLayout)
{
    const struct {
        const char* what;
        float after; // seconds from the switch to the press
        int move;    // pixels the pointer moved meanwhile
        bool counts;
    } cases[] = {
        {"a slow double-click's second press", 0.35f, 0, false},
        {"a press after the hand's jitter", 0.35f, InputManager::kSwitchSlop, false},
        {"a press right after a move", 0.05f, InputManager::kSwitchSlop + 1, true},
        {"a still press once the player had time to look", InputManager::kSwitchPause + 0.05f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SwitchBed bed;
        bed.Switch();
        EXPECT_FALSE(bed.input->TakesPresses());
        bed.Frame(0.02f);
        bed.x += c.move;
        bed.Frame(c.after - 0.04f);
        const std::vector<std::string> seen{bed.Press(), bed.Frame(0.1f), bed.Release()};
        EXPECT_EQ(seen, c.counts ? kCounted : kDropped);
        EXPECT_EQ(bed.input->TakesPresses(), c.counts);
    }
}

TEST(SwitchPressGuard, ADroppedPressStaysDroppedUntilReleasedAndTheNextOneCounts)
{
    SwitchBed bed;
    bed.Switch();
    std::vector<std::string> seen{bed.Press(0.3f), bed.Frame(InputManager::kSwitchPause)};
    bed.x += 50; // dragged away, still held
    seen.push_back(bed.Frame(0.02f));
    EXPECT_TRUE(bed.input->TakesPresses());
    seen.push_back(bed.Release());
    seen.push_back(bed.Press());
    EXPECT_EQ(seen, (std::vector<std::string>{"00", "00", "00", "00", "11"}));
}

TEST(SwitchPressGuard, APressUnderWayAtTheSwitchGoesOn)
{
    SwitchBed bed;
    std::vector<std::string> seen{bed.Press()};
    bed.Switch();
    seen.push_back(bed.Frame(0.02f));
    seen.push_back(bed.Release());
    EXPECT_EQ(seen, kCounted);
}

// The game in full screen on a desktop larger than its window; its first
// frame switches it to a window, as the options' OK does.
class SwitchingApp : public Application {
public:
    std::function<void(int)> onUpdate;
    int frames = 0;

protected:
    bool Update() override
    {
        if (++frames == 1)
            ResetDevice(true);
        onUpdate(frames);
        return true;
    }
};

int64_t Ms(float seconds) { return static_cast<int64_t>(seconds * 1000.0f + 0.5f); }

// A switch that takes longer than the pause (a display's mode change, a
// compositor): the pause starts when the switch has ended, and a press made
// before then, queued meanwhile, never counts, whenever a frame reads it.
TEST(SwitchPressGuard, ThePauseStartsWhenASlowSwitchHasEndedAndNoPressMadeDuringItCounts)
{
    constexpr float kSwitchTakes = 0.8f;
    static_assert(kSwitchTakes > InputManager::kSwitchPause);
    const struct {
        const char* what;
        float during;    // seconds into the switch the click is made; < 0 none
        float after;     // seconds after the switch's end the click is made; < 0 none
        float readAfter; // seconds after the end the next frame reads the messages
        int move;        // pixels the pointer moved after the switch
        bool counts;
    } cases[] = {
        {"a double-click's second press, 0.02 s after the end", -1.0f, 0.02f, 0.03f, 0, false},
        {"a press made during the switch", 0.4f, -1.0f, 0.02f, 0, false},
        {"a press made during the switch, read after the pause", 0.4f, -1.0f, 1.0f, 0, false},
        {"a press made during the switch, the pointer moved since", 0.4f, -1.0f, 0.1f, 10, false},
        {"a still press made in the pause, read after it", -1.0f, 0.3f, 1.0f, 0, false},
        {"a still press once the pause has passed since the end", -1.0f, 0.8f, 0.82f, 0, true},
        {"a press soon after the end, the pointer moved", -1.0f, 0.05f, 0.1f, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform platform;
        platform.window.SetDesktopSize(1280, 720);
        platform.window.SetCursor(600, 400);
        auto click = [&platform] {
            platform.window.Push(MessageType::ButtonDown, platform::kVkLButton);
            platform.window.Push(MessageType::ButtonUp, platform::kVkLButton);
        };
        SwitchingApp app;
        std::vector<std::string> seen; // frames 2 and 3: "<down><clicked>"
        app.onUpdate = [&](int frame) {
            InputManager* input = InputManager::GetSingleton();
            if (frame == 1) {
                // The switch is over; the player's hand after it.
                int x = 0, y = 0;
                platform.window.GetCursorPos(x, y);
                platform.window.SetCursor(x + c.move, y);
                platform.clock.Advance(Ms(std::max(c.after, 0.0f)));
                if (c.after >= 0.0f)
                    click();
                platform.clock.Advance(Ms(c.readAfter - std::max(c.after, 0.0f)));
                return;
            }
            seen.push_back(std::to_string(input->IsMouseDown()) + std::to_string(input->IsMouseClicked()));
            if (frame == 3)
                app.DestroyWindow();
        };
        // The first frame's switch takes its time, and the player may click
        // meanwhile.
        platform.window.WhileSwitching([&] {
            if (app.frames != 1)
                return;
            platform.clock.Advance(Ms(std::max(c.during, 0.0f)));
            if (c.during >= 0.0f)
                click();
            platform.clock.Advance(Ms(kSwitchTakes - std::max(c.during, 0.0f)));
        });
        ASSERT_EQ(app.Run("Orvanthe", 800, 600, false, 0), 0);
        EXPECT_EQ(seen, c.counts ? (std::vector<std::string>{"11", "00"}) : (std::vector<std::string>{"00", "00"}));
    }
}

} // namespace
