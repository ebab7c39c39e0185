#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "engine/Log/LogManager.h"
#include "platform/window/VirtualKeys.h"
#include "support/RenderHarness.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::MessageType;

namespace {

// Input scripted through a window that takes messages as the loop would.
class InputManagerTest : public testing::Test {
protected:
    ScriptedPlatform platform;
    LogManager log{0};
    InputManager* input = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(platform.window.CreateMainWindow("Orvanthe", 800, 600, false, [](const platform::Message&) {}));
        input = new InputManager(platform.window, 800, 600);
    }
    void TearDown() override { delete input; }

    // The messages of one frame, then the frame's sample.
    void Frame(std::initializer_list<platform::Message> messages = {})
    {
        for (const auto& m : messages)
            platform.window.DispatchMessage(m);
        input->Update();
    }
};

constexpr uint8_t kKeyA = platform::kVkA;

TEST_F(InputManagerTest, AHeldKeyIsNewlyPressedOnlyInItsFirstFrame)
{
    std::vector<bool> pressed;
    Frame({{MessageType::KeyDown, kKeyA}});
    pressed.push_back(input->IsKeyPressed(kKeyA));
    Frame({{MessageType::KeyDown, kKeyA}}); // auto-repeat changes nothing
    pressed.push_back(input->IsKeyPressed(kKeyA));
    Frame();
    pressed.push_back(input->IsKeyPressed(kKeyA));
    Frame({{MessageType::KeyUp, kKeyA}});
    pressed.push_back(input->IsKeyPressed(kKeyA));
    Frame({{MessageType::KeyDown, kKeyA}});
    pressed.push_back(input->IsKeyPressed(kKeyA));
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_FALSE(input->IsKeyPressed(platform::kVkA + 1));
}

TEST_F(InputManagerTest, AClickLastsOneFrameAndOnlyTheLeftButtonClicks)
{
    struct Sample {
        bool down, clicked, keyPressed;
    };
    std::vector<Sample> samples;
    auto sample = [&] {
        samples.push_back({input->IsMouseDown(), input->IsMouseClicked(), input->IsKeyPressed(platform::kVkLButton)});
    };
    Frame({{MessageType::ButtonDown, platform::kVkLButton}});
    sample();
    Frame();
    sample();
    Frame({{MessageType::ButtonUp, platform::kVkLButton}});
    sample();
    Frame({{MessageType::ButtonDown, platform::kVkRButton}});
    sample();
    ASSERT_EQ(samples.size(), 4u);
    // The left button is also key 1 of the keyboard state.
    EXPECT_TRUE(samples[0].down && samples[0].clicked && samples[0].keyPressed);
    EXPECT_TRUE(samples[1].down && !samples[1].clicked && !samples[1].keyPressed);
    EXPECT_TRUE(!samples[2].down && !samples[2].clicked);
    EXPECT_TRUE(!samples[3].down && !samples[3].clicked);
    EXPECT_TRUE(input->IsKeyPressed(platform::kVkRButton));
}

TEST_F(InputManagerTest, APressReleasedBeforeTheNextFrameIsHeldForOneFrame)
{
    const struct {
        MessageType down, up;
        int vk;
        const char* what;
    } cases[] = {
        {MessageType::ButtonDown, MessageType::ButtonUp, platform::kVkLButton, "left button"},
        {MessageType::ButtonDown, MessageType::ButtonUp, platform::kVkRButton, "right button"},
        {MessageType::KeyDown, MessageType::KeyUp, kKeyA, "key A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool left = c.vk == platform::kVkLButton;
        Frame({{c.down, c.vk}, {c.up, c.vk}});
        EXPECT_TRUE(input->IsKeyPressed(static_cast<uint8_t>(c.vk)));
        EXPECT_EQ(input->IsMouseClicked(), left);
        EXPECT_EQ(input->IsMouseDown(), left);
        Frame();
        EXPECT_FALSE(input->GetKeyboardState()[c.vk] & 0x80);
        EXPECT_FALSE(input->IsMouseDown());
        EXPECT_FALSE(input->IsMouseClicked());
        Frame();
    }
}

TEST_F(InputManagerTest, TwoQuickClicksInTwoFramesAreTwoClicks)
{
    std::vector<bool> clicked;
    for (int i = 0; i < 2; ++i) {
        Frame({{MessageType::ButtonDown, platform::kVkLButton}, {MessageType::ButtonUp, platform::kVkLButton}});
        clicked.push_back(input->IsMouseClicked());
        Frame();
        clicked.push_back(input->IsMouseClicked());
    }
    EXPECT_EQ(clicked, (std::vector<bool>{true, false, true, false}));
}

// The presses and releases made between two samples come one a sample, in
// their order, each judged where it was made; the cursor is drawn where the
// pointer is, and a sample without a change judges at the pointer.
TEST_F(InputManagerTest, PressesAndReleasesComeOneASampleEachAtItsOwnPoint)
{
    platform.window.SetCursor(500, 400);
    struct Sample {
        bool down, clicked;
        float x, y, pointerX;
    };
    std::vector<Sample> samples;
    auto sample = [&] {
        samples.push_back({input->IsMouseDown(), input->IsMouseClicked(), input->GetMousePos().x,
                           input->GetMousePos().y, input->GetPointerPos().x});
    };
    Frame({ButtonAt(true, 10, 20), ButtonAt(false, 11, 21), ButtonAt(true, 30, 40), ButtonAt(false, 31, 41)});
    sample();
    for (int i = 0; i < 4; ++i) {
        Frame();
        sample();
    }
    ASSERT_EQ(samples.size(), 5u);
    const Sample expected[] = {
        {true, true, 10, 20, 500},   {false, false, 11, 21, 500},   {true, true, 30, 40, 500},
        {false, false, 31, 41, 500}, {false, false, 500, 400, 500},
    };
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples[i].down, expected[i].down);
        EXPECT_EQ(samples[i].clicked, expected[i].clicked);
        EXPECT_EQ(samples[i].x, expected[i].x);
        EXPECT_EQ(samples[i].y, expected[i].y);
        EXPECT_EQ(samples[i].pointerX, expected[i].pointerX);
    }
}

// Far more changes than a hand makes between two frames: the samples take
// the button as it is then, and it is neither stuck down nor lost.
TEST_F(InputManagerTest, MoreChangesThanWaitBetweenTwoSamplesLeaveTheButtonAsItIs)
{
    for (bool endsDown : {true, false}) {
        SCOPED_TRACE(endsDown ? "ends down" : "ends up");
        for (int i = 0; i < 40; ++i) {
            platform.window.DispatchMessage(ButtonAt(true, i, i));
            platform.window.DispatchMessage(ButtonAt(false, i, i));
        }
        // The last press, made later, is the one a guard judges.
        platform.clock.Advance(500);
        const int64_t lastPressAt = platform::GetClock().Counter();
        if (endsDown)
            platform.window.DispatchMessage(ButtonAt(true, 7, 7));
        bool down = false;
        for (int i = 0; i < 100; ++i) {
            Frame();
            down = input->IsMouseDown();
        }
        EXPECT_EQ(down, endsDown);
        if (endsDown) {
            EXPECT_EQ(input->GetPressTime(), lastPressAt);
        }
        Frame({ButtonAt(false, 0, 0)});
        Frame({ButtonAt(true, 5, 5)});
        EXPECT_TRUE(input->IsMouseClicked());
        Frame({ButtonAt(false, 5, 5)});
        EXPECT_FALSE(input->IsMouseDown());
    }
}

TEST_F(InputManagerTest, ATapWhileInactiveIsNotHandedToTheFirstActiveFrame)
{
    platform.window.DispatchMessage({MessageType::ButtonDown, platform::kVkLButton});
    platform.window.DispatchMessage({MessageType::ButtonUp, platform::kVkLButton});
    platform.window.DispatchMessage({MessageType::KeyDown, kKeyA});
    platform.window.DispatchMessage({MessageType::KeyUp, kKeyA});
    input->Clear();
    Frame();
    EXPECT_FALSE(input->IsMouseDown());
    EXPECT_FALSE(input->IsKeyPressed(kKeyA));
}

// Typing: every key that goes down between two samples comes out, one a
// sample, in the order of the presses, with the Shift and lock state of its
// own moment. A key held down is one press however often it repeats; the
// modifiers and the mouse buttons are no presses of their own.
TEST_F(InputManagerTest, KeysPressedWithinOneFrameAreTypedOneAFrameInTheirOrder)
{
    using platform::KeyPress;
    using platform::kModCapsLock;
    using platform::kModShift;
    constexpr int kKeyN = platform::kVkA + 13;
    auto down = [](int vk) { return platform::Message{MessageType::KeyDown, vk}; };
    auto up = [](int vk) { return platform::Message{MessageType::KeyUp, vk}; };
    auto button = [](MessageType type) { return platform::Message{type, platform::kVkLButton}; };
    const int lshift = platform::kVkLShift, caps = platform::kVkCapital;
    const struct {
        const char* what;
        std::vector<platform::Message> frame; // all messages of one frame
        std::vector<KeyPress> typed;          // the typed key of it and of the frames after
    } cases[] = {
        {"two keys", {down(kKeyA), up(kKeyA), down(kKeyN), up(kKeyN)}, {{kKeyA, 0}, {kKeyN, 0}}},
        {"one key twice", {down(kKeyN), up(kKeyN), down(kKeyN), up(kKeyN)}, {{kKeyN, 0}, {kKeyN, 0}}},
        {"Shift for the first of three",
         {down(lshift), down(kKeyA), up(kKeyA), up(lshift), down(kKeyN), up(kKeyN), down(kKeyN)},
         {{kKeyA, kModShift}, {kKeyN, 0}, {kKeyN, 0}}},
        {"Shift for the last, still held",
         {down(kKeyA), up(kKeyA), down(lshift), down(kKeyN)},
         {{kKeyA, 0}, {kKeyN, kModShift}}},
        {"Caps Lock on in between, and off again",
         {down(kKeyA), up(kKeyA), down(caps), up(caps), down(kKeyN), up(kKeyN), down(caps), up(caps)},
         {{kKeyA, 0}, {kKeyN, kModCapsLock}}},
        {"a repeating key and a click",
         {down(kKeyA), down(kKeyA), button(MessageType::ButtonDown), down(kKeyA), button(MessageType::ButtonUp),
          up(kKeyA), down(kKeyN)},
         {{kKeyA, 0}, {kKeyN, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& m : c.frame)
            platform.window.DispatchMessage(m);
        std::vector<std::pair<int, int>> typed, wanted;
        for (const KeyPress& press : c.typed) {
            input->Update();
            typed.emplace_back(input->GetTypedKey().key, input->GetTypedKey().modifiers & ~platform::kModNumLock);
            wanted.emplace_back(press.key, press.modifiers);
        }
        EXPECT_EQ(typed, wanted);
        // Nothing more, also while a key is still held.
        Frame();
        EXPECT_EQ(input->GetTypedKey().key, 0);
        Frame({up(lshift), up(kKeyN), up(kKeyA)});
    }
}

TEST_F(InputManagerTest, TypingNotYetTakenIsDroppedWhileInactiveOrWhenForgotten)
{
    auto type = [&](std::initializer_list<int> keys) {
        for (int key : keys) {
            platform.window.DispatchMessage({MessageType::KeyDown, key});
            platform.window.DispatchMessage({MessageType::KeyUp, key});
        }
    };
    type({kKeyA, kKeyA + 1});
    input->Clear(); // the window is inactive in this frame
    Frame();
    EXPECT_EQ(input->GetTypedKey().key, 0);

    type({kKeyA, kKeyA + 1, kKeyA + 2});
    Frame();
    EXPECT_EQ(input->GetTypedKey().key, kKeyA);
    input->ForgetTypedKeys();
    EXPECT_EQ(input->GetTypedKey().key, 0);
    Frame();
    EXPECT_EQ(input->GetTypedKey().key, 0);

    // Focus lost before the frame: what was typed went with it.
    type({kKeyA, kKeyA + 1});
    Frame({{MessageType::KillFocus, 0}});
    EXPECT_EQ(input->GetTypedKey().key, 0);
}

// What a frame that forgets the typing shows (a field that opens) is seen
// when it is presented: the keys made before then, also those that a later
// sample takes, were typed before the player saw it and are dropped; every
// key made after it is kept, however long the frames take. A frame's
// clearing while the window is inactive drops only what came before it.
TEST_F(InputManagerTest, ForgottenTypingDropsTheKeysMadeBeforeTheFrameIsPresentedAndKeepsTheRest)
{
    const struct {
        const char* what;
        bool forget; // else the window is inactive in that frame
        std::vector<int> typed;
    } cases[] = {
        {"forgotten", true, {kKeyA + 2, kKeyA + 3, 0}},
        {"cleared while inactive", false, {kKeyA + 1, kKeyA + 2, kKeyA + 3}},
    };
    auto type = [&](int key) {
        platform.clock.Advance(10);
        platform.window.DispatchMessage({MessageType::KeyDown, key});
        platform.window.DispatchMessage({MessageType::KeyUp, key});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(kKeyA);
        Frame();
        c.forget ? input->ForgetTypedKeys() : input->Clear();
        // Typed while the frame runs on, then after it was presented, while
        // the next frame takes half a second.
        type(kKeyA + 1);
        platform.clock.Advance(10);
        input->OnFramePresented();
        type(kKeyA + 2);
        type(kKeyA + 3);
        platform.clock.Advance(500);
        std::vector<int> typed;
        for (int i = 0; i < 3; ++i) {
            Frame();
            typed.push_back(input->GetTypedKey().key);
            input->OnFramePresented();
        }
        EXPECT_EQ(typed, c.typed);
    }
}

TEST_F(InputManagerTest, TheWheelCountsNotchesOfOneFrame)
{
    Frame({{MessageType::MouseWheel, 120}, {MessageType::MouseWheel, 120}});
    EXPECT_EQ(input->GetMouseWheel(), 240.0f);
    Frame({{MessageType::MouseWheel, -120}});
    EXPECT_EQ(input->GetMouseWheel(), -120.0f);
    Frame();
    EXPECT_EQ(input->GetMouseWheel(), 0.0f);
}

TEST_F(InputManagerTest, ClearingForgetsEverythingSoAHeldButtonClicksAgain)
{
    platform.window.SetCursor(100, 200);
    Frame({{MessageType::ButtonDown, platform::kVkLButton}, {MessageType::KeyDown, kKeyA}});
    ASSERT_TRUE(input->IsMouseClicked());

    // Inactive: wheel turns meanwhile are not handed to the next active frame.
    platform.window.DispatchMessage({MessageType::MouseWheel, 360});
    input->Clear();
    EXPECT_FALSE(input->IsMouseDown());
    EXPECT_FALSE(input->IsKeyPressed(kKeyA));
    EXPECT_EQ(input->GetMousePos(), Vector2(0, 0));
    EXPECT_EQ(input->GetMouseWheel(), 0.0f);

    Frame();
    EXPECT_TRUE(input->IsMouseClicked());
    EXPECT_TRUE(input->IsKeyPressed(kKeyA));
    EXPECT_EQ(input->GetMouseWheel(), 0.0f);
    EXPECT_EQ(input->GetMousePos(), Vector2(100, 200));
}

TEST_F(InputManagerTest, ALostMouseGivesNoClickNoWheelButKeysAndPosition)
{
    platform.window.FailMouseRead(true);
    platform.window.SetCursor(-5, -7);
    Frame({{MessageType::ButtonDown, platform::kVkLButton},
           {MessageType::MouseWheel, 120},
           {MessageType::KeyDown, kKeyA}});
    EXPECT_FALSE(input->IsMouseClicked());
    EXPECT_FALSE(input->IsMouseDown());
    EXPECT_EQ(input->GetMouseWheel(), 0.0f);
    EXPECT_TRUE(input->IsKeyPressed(kKeyA));
    EXPECT_EQ(input->GetMousePos(), Vector2(-5, -7));

    platform.window.FailMouseRead(false);
    Frame();
    EXPECT_TRUE(input->IsMouseClicked());
}

TEST_F(InputManagerTest, InFullScreenTheCursorIsInBackBufferPixels)
{
    platform.window.SetDesktopSize(1600, 1200);
    platform.window.SetFullScreenStyle();
    platform.window.SetCursor(1600, 600);
    Frame();
    EXPECT_EQ(input->GetMousePos(), Vector2(800, 300));
}

TEST(InputManager, TheRenderSystemTurnsTheCursorIntoVirtualScreenUnits)
{
    // Full screen on a 16:9 desktop: the 4:3 picture has bars 133.3 units wide.
    RenderHarness h(false, 1600, 900);
    h.render->BeginFrame();
    h.render->BeginScene(true, nullptr);
    h.render->EndScene();
    InputManager input(h.platform.window, 800, 600);
    const struct {
        int clientX, clientY;
        float x, y;
    } cases[] = {
        {0, 0, -133.333f, 0},
        {800, 450, 400, 300},
        {1600, 900, 933.333f, 600},
        {-2, -2, -134.667f, -2}, // back-buffer (-1, -2): still outside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientX << "," << c.clientY);
        h.platform.window.SetCursor(c.clientX, c.clientY);
        input.Update();
        EXPECT_NEAR(input.GetMousePos().x, c.x, 1e-2);
        EXPECT_NEAR(input.GetMousePos().y, c.y, 1e-2);
    }
}

TEST(InputManager, WithoutAWindowTheMouseIsReportedAndInputStillWorks)
{
    ScriptedPlatform platform;
    LogManager log(0);
    ReportCatcher reports;
    InputManager input(platform.window, 800, 600);
    EXPECT_EQ(reports.Descriptions(),
              std::vector<std::string>{"Unable to set DirectInput mouse device co-operative level."});
    input.Update();
    EXPECT_FALSE(input.IsMouseDown());
}

// The frame samples input while the window is active and clears it while not.
class InputApp : public Application {
public:
    std::function<void(int)> onUpdate;
    int frames = 0;

protected:
    bool Update() override
    {
        onUpdate(++frames);
        return true;
    }
};

TEST(InputManager, TheFrameSeesAClickWhosePressAndReleaseCameInOneTurnOfTheLoop)
{
    ScriptedPlatform platform;
    InputApp app;
    std::vector<std::string> seen; // per frame: clicked, button down
    app.onUpdate = [&](int frame) {
        InputManager* input = InputManager::GetSingleton();
        seen.push_back(std::to_string(input->IsMouseClicked()) + std::to_string(input->IsMouseDown()));
        if (frame == 3)
            app.DestroyWindow();
    };
    platform.window.Push(MessageType::ButtonDown, platform::kVkLButton);
    platform.window.Push(MessageType::ButtonUp, platform::kVkLButton);
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"11", "00", "00"}));
}

TEST(InputManager, TheFrameSamplesWhileActiveAndClearsWhileNot)
{
    ScriptedPlatform platform;
    InputApp app;
    std::vector<std::string> seen; // per frame: A newly pressed, button down
    app.onUpdate = [&](int frame) {
        InputManager* input = InputManager::GetSingleton();
        seen.push_back(std::to_string(input->IsKeyPressed(kKeyA)) + std::to_string(input->IsMouseDown()));
        // The window goes inactive for frame 2 and comes back for frame 3,
        // with A and the button held all along.
        if (frame == 1)
            platform.window.Push(MessageType::Activate, 0);
        if (frame == 2)
            platform.window.Push(MessageType::Activate, 1);
        if (frame == 4)
            app.DestroyWindow();
    };
    platform.window.Push(MessageType::KeyDown, kKeyA);
    platform.window.Push(MessageType::ButtonDown, platform::kVkLButton);
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    // A held through the reactivation counts as newly pressed again.
    EXPECT_EQ(seen, (std::vector<std::string>{"11", "00", "11", "01"}));
}

} // namespace
