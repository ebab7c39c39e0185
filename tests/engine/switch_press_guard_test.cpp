// After a switch of window mode the still pointer lies over another part of
// the picture, which the player sees once a frame has presented it: a press
// counts again only once the pointer has moved since, or once the player has
// had the time to see the new layout.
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
    // The window shrinks around the still pointer, whose client pixels
    // change; the frame that switched presents the new layout at once.
    void Switch()
    {
        platform.window.SetWindowedStyle(800, 600);
        input->OnWindowModeSwitch();
        platform.window.GetCursorPos(x, y);
        input->OnFramePresented();
    }
    // One frame dt seconds after the last: the messages, then the sample's
    // "<down><clicked>", and the frame presented.
    std::string Frame(float dt, std::initializer_list<platform::Message> messages = {})
    {
        platform.window.SetCursor(x, y);
        for (const platform::Message& m : messages)
            platform.window.DispatchMessage(m);
        platform.clock.Advance(static_cast<int64_t>(dt * 1000.0f));
        timer.Update();
        input->Update();
        input->OnFramePresented();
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

// A switch that takes its time (a display's mode change, a compositor), and
// a first frame in the new mode that takes its time too, to draw or to be
// shown: the pause starts when that frame has been presented, and a press
// made before then, queued meanwhile, never counts, whenever a frame reads it
// and wherever the pointer went. The system does not tell when a press was
// made, only which take-in brought it: a press counts as made as early as it
// can have been, when the frame that was running then began, so a still
// press made after the pause counts once a frame has begun after it.
TEST(SwitchPressGuard, ThePauseStartsWhenTheNewLayoutIsFirstPresentedAndNoPressMadeBeforeCounts)
{
    constexpr float kSwitchTakes = 0.8f;
    constexpr float kPresentTakes = 1.0f;
    static_assert(kSwitchTakes > InputManager::kSwitchPause && kPresentTakes > InputManager::kSwitchPause);
    // When the click is made: during the switch, during the first present
    // in the new mode, in the frame after that present, or in the frame
    // after that one.
    enum Phase { kSwitching, kPresenting, kShown, kNextFrame };
    const struct {
        const char* what;
        Phase phase;
        float at;        // seconds into the phase; for kNextFrame, how long the frame before takes
        float readAfter; // seconds after the click's frame began the next frame reads the messages
        int move;        // pixels the pointer moved before the click
        bool counts;
    } cases[] = {
        {"a press made during the switch", kSwitching, 0.4f, 0.02f, 0, false},
        {"a press made during the switch, read after the pause", kSwitching, 0.4f, 1.0f, 0, false},
        {"a press made during the switch, the pointer moved", kSwitching, 0.4f, 0.1f, 10, false},
        {"a still press made while the first frame is presented", kPresenting, 0.1f, 0.02f, 0, false},
        {"a press made while the first frame is presented, the pointer moved", kPresenting, 0.3f, 0.5f, 10, false},
        {"a double-click's second press, 0.02 s after the present", kShown, 0.02f, 0.03f, 0, false},
        {"a still press made in the pause, read after it", kShown, 0.3f, 1.0f, 0, false},
        {"a still press made once the pause has passed, in a frame that began within it", kShown, 0.8f, 0.82f, 0,
         false},
        {"a still press made in a frame that began once the pause had passed", kNextFrame, 0.8f, 0.02f, 0, true},
        {"a press soon after the present, the pointer moved", kShown, 0.05f, 0.1f, 10, true},
    };
    // Frames 2 to 5, "<down><clicked>" each, for a click that counts.
    auto counted = [](Phase phase) {
        return phase == kNextFrame ? "00001100" : phase == kShown ? "00110000" : "11000000";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPlatform platform;
        platform.window.SetDesktopSize(1280, 720);
        platform.window.SetCursor(600, 400);
        auto click = [&] {
            int x = 0, y = 0;
            platform.window.GetCursorPos(x, y);
            platform.window.SetCursor(x + c.move, y);
            platform.window.Push(MessageType::ButtonDown, platform::kVkLButton);
            platform.window.Push(MessageType::ButtonUp, platform::kVkLButton);
        };
        // The phase takes that long, and the click comes within it.
        auto pass = [&](Phase phase, float takes) {
            platform.clock.Advance(Ms(c.phase == phase ? c.at : 0.0f));
            if (c.phase == phase)
                click();
            platform.clock.Advance(Ms(takes - (c.phase == phase ? c.at : 0.0f)));
        };
        SwitchingApp app;
        std::string seen;
        app.onUpdate = [&](int frame) {
            InputManager* input = InputManager::GetSingleton();
            if (frame >= 2)
                seen += std::to_string(input->IsMouseDown()) + std::to_string(input->IsMouseClicked());
            if (frame == 2 && c.phase == kNextFrame)
                platform.clock.Advance(Ms(c.at));
            else if (frame == 2)
                pass(kShown, c.readAfter);
            if (frame == 3 && c.phase == kNextFrame) {
                click();
                platform.clock.Advance(Ms(c.readAfter));
            }
            if (frame == 5)
                app.DestroyWindow();
        };
        platform.window.WhileSwitching([&] {
            if (app.frames == 1)
                pass(kSwitching, kSwitchTakes);
        });
        platform.window.WhilePresenting([&] {
            if (app.frames == 1)
                pass(kPresenting, kPresentTakes);
        });
        ASSERT_EQ(app.Run("Orvanthe", 800, 600, false, 0), 0);
        EXPECT_EQ(seen, c.counts ? counted(c.phase) : "00000000");
    }
}

} // namespace
