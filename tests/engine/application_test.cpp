/*
 * Drives Application::Run against a ScriptedPlatform and checks what reaches the hooks and the
 * fake window: window creation, hook order, the end of the loop, message handling, manager
 * lifetimes, painting, the cursor, the fps text, resets and the timer. RecordingApp logs each
 * hook's name into calls and hands Init, OnCreate and Update to closures the tests set. Most tests
 * end the run by calling DestroyWindow from an Update closure, or push window messages there, so
 * their effect shows on the next frame. The platform object is always declared before the app that
 * runs on it.
 */
#include "engine/App/Application.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Sound/SoundManager.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <cxxabi.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::MessageType;

namespace {

// An application whose hooks record what they are asked to do.
class RecordingApp : public Application {
public:
    // Each hook's name in the order the hooks ran; Init also records whether the window was active
    // at that moment.
    std::vector<std::string> calls;
    int frames = 0;
    // Init's result; with false, Run returns 0 without running a single frame.
    bool initResult = true;
    // Called at the start of each Update hook with the frame number (1-based);
    // its result is the hook's.
    std::function<bool(int)> onUpdate = [](int) { return true; };
    // Runs inside Init after the call is logged, so it sees every manager made before Init.
    std::function<void()> onInit = [] {};
    std::function<void()> onCreate = [] {};

    // Counts exact matches only, e.g. Count("Render") is 3 after three drawn frames.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

protected:
    void OnCreate() override
    {
        calls.push_back("OnCreate");
        onCreate();
    }
    bool Init() override
    {
        // Recording the active state here lets a test check that showing the window activated it
        // before Init ran.
        calls.push_back(IsActive() ? "Init(active)" : "Init(inactive)");
        onInit();
        return initResult;
    }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
    void Render() override { calls.push_back("Render"); }
    bool Update() override
    {
        ++frames;
        calls.push_back("Update");
        // Returning false stops the loop before that frame's Render and without OnDestroy.
        return onUpdate(frames);
    }
};

// The platform is declared before the app, so it is built first and torn down after the app.
class ApplicationTest : public testing::Test {
protected:
    ScriptedPlatform platform;
    RecordingApp app;

    // Ends the run through the window's destroy path on the given frame.
    void CloseOnFrame(int last)
    {
        // The closure still returns true, so the run ends through the window's destroy path, not
        // through Update returning false.
        app.onUpdate = [this, last](int frame) {
            if (frame == last)
                app.DestroyWindow();
            return true;
        };
    }
};

TEST_F(ApplicationTest, NoWindowMeansMinusOneAndNoHook)
{
    // When the window cannot be made, Run returns -1 before OnCreate or any other hook.
    platform.window.FailCreation(true);
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), -1);
    EXPECT_TRUE(app.calls.empty());
}

TEST_F(ApplicationTest, OpensTheCaptionedWindowActiveAtItsClientSize)
{
    CloseOnFrame(1);
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(platform.window.mTitle, "Orvanthe");
    EXPECT_EQ(platform.window.mClient.width, 800);
    EXPECT_EQ(platform.window.mClient.height, 600);
    EXPECT_FALSE(platform.window.mFullScreen);
    ASSERT_GE(app.calls.size(), 2u);
    EXPECT_EQ(app.calls[0], "OnCreate");
    EXPECT_EQ(app.calls[1], "Init(active)"); // showing the window activated it
}

TEST_F(ApplicationTest, FullScreenCoversTheDesktop)
{
    // A desktop size unlike the requested 800 x 600 shows that full screen takes the desktop's
    // size.
    platform.window.SetDesktopSize(1366, 768);
    CloseOnFrame(1);
    app.Run("Orvanthe", 800, 600, false, 0);
    EXPECT_TRUE(platform.window.mFullScreen);
    EXPECT_EQ(platform.window.mClient.width, 1366);
}

TEST_F(ApplicationTest, InitFalseEndsWithoutFramesOrClock)
{
    app.initResult = false;
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(app.frames, 0);
    // The total stays 0 because the clock is not started when Init fails.
    EXPECT_EQ(TimerManager::GetSingleton()->GetTotal(), 0.0f);
}

TEST_F(ApplicationTest, UpdateFalseOnTheFirstFrameDrawsNothing)
{
    app.onUpdate = [](int) { return false; };
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(app.frames, 1);
    EXPECT_EQ(app.Count("Render"), 0);
    // Ending through Update's false result never calls OnDestroy, unlike the destroy path.
    EXPECT_EQ(app.Count("OnDestroy"), 0);
}

TEST_F(ApplicationTest, DestroyingTheWindowFinishesTheFrameThenEndsTheLoop)
{
    CloseOnFrame(3);
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(app.Count("OnDestroy"), 1);
    EXPECT_EQ(app.Count("Render"), 3); // the closing frame is still drawn
    // The last three calls show OnDestroy running inside the closing Update, before that frame's
    // Render.
    const std::vector<std::string> tail(app.calls.end() - 3, app.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Update", "OnDestroy", "Render"}));
}

TEST_F(ApplicationTest, FramesRunWhileInactive)
{
    // Queued before Run, so the window loses the focus early; activeSeen turns false if any frame
    // saw it inactive, yet all five frames run.
    platform.window.Push(MessageType::KillFocus);
    bool activeSeen = true;
    app.onUpdate = [&](int frame) {
        activeSeen = activeSeen && app.IsActive();
        if (frame == 5)
            app.DestroyWindow();
        return true;
    };
    app.Run("Orvanthe", 800, 600, true, 0);
    EXPECT_EQ(app.frames, 5);
    EXPECT_FALSE(activeSeen);
}

TEST_F(ApplicationTest, MessagesAreAllTakenBeforeTheNextFrame)
{
    // Three key presses are queued before Run; all are dispatched before the single frame ends the
    // run.
    for (int i = 0; i < 3; ++i)
        platform.window.Push(MessageType::KeyDown, 'A');
    CloseOnFrame(1);
    app.Run("Orvanthe", 800, 600, true, 0);
    ASSERT_GE(platform.window.mDispatched.size(), 3u);
    EXPECT_EQ(app.frames, 1);
}

// Lists the managers as they are made ("+" and the class) and as they go
// ("-"), for as long as it lives.
class ManagerWatch {
public:
    // "+Name" or "-Name" for each singleton event, with the tests' own markers mixed in.
    std::vector<std::string> events;

    // Points gSingletonWatch at Record; gWatch holds one pointer, so only one watch may be alive
    // at a time.
    ManagerWatch()
    {
        gWatch = this;
        gSingletonWatch = &Record;
    }
    // Clearing both means no later singleton event reaches a watch that has gone.
    ~ManagerWatch()
    {
        gSingletonWatch = nullptr;
        gWatch = nullptr;
    }
    // Copies are deleted because gWatch points at this particular object.
    ManagerWatch(const ManagerWatch&) = delete;
    ManagerWatch& operator=(const ManagerWatch&) = delete;

private:
    static void Record(const std::type_info& type, bool created)
    {
        // __cxa_demangle returns a malloc'd buffer, so std::free releases it; when it returns null
        // the mangled name is kept instead.
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
        gWatch->events.push_back((created ? "+" : "-") + std::string(name ? name.get() : type.name()));
    }
    static inline ManagerWatch* gWatch = nullptr;
};

// Each hook sees the managers it relies on; the GUI's widgets go before the
// fonts they hold; sprites go before the render
// system (they hand their textures back), particles before sprites (the
// emitters hand their sprites back), and the timer outlives the sound
// manager, whose streaming thread reads the frame time until it ends.
TEST(ApplicationManagers, AreMadeAndDeletedInTheirOrder)
{
    ScriptedPlatform platform;
    // The watch is outside the app's scope, so it also records what happens when the app is
    // destroyed.
    ManagerWatch watch;
    {
        RecordingApp app;
        app.onCreate = [&] { watch.events.push_back("OnCreate"); };
        app.onInit = [&] { watch.events.push_back("Init"); };
        // The comma expression calls DestroyWindow and then returns true, so the first frame ends
        // the run.
        app.onUpdate = [&](int) { return app.DestroyWindow(), true; };
        EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
        // Every deletion in the expected list comes after this marker, so the managers go when the
        // app is destroyed, not inside Run.
        watch.events.push_back("Run returned");
    }
    const std::vector<std::string> expected = {
        "+LogManager",    "+FileSysManager",  "+TimerManager",   "+RenderSystem", "+TextureManager",
        "OnCreate",       "+InputManager",    "+SpriteManager",  "+SoundManager", "+GuiManager",
        "+FontManager",   "+ParticleManager", "+CursorManager",  "Init",          "Run returned",
        "-InputManager",  "-FileSysManager",  "-GuiManager",     "-FontManager",  "-ParticleManager",
        "-SpriteManager", "-CursorManager",   "-TextureManager", "-RenderSystem", "-SoundManager",
        "-TimerManager",  "-LogManager",
    };
    EXPECT_EQ(watch.events, expected);
}

// An expose never runs the Render hook again: each frame renders once, so
// what screens move on while drawing moves once a frame, in every window
// state and also before the first frame.
TEST(ApplicationPaint, AnExposeNeverRendersBetweenFrames)
{
    // deactivate queues a focus loss before the paints; beforeFirstFrame queues the paint from
    // Init instead of from frame 1.
    struct Case {
        bool windowed;
        bool deactivate;
        bool beforeFirstFrame;
    };
    const Case cases[] = {
        {true, false, false},
        {true, false, true},
        {true, true, false},
        {false, false, false},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        RecordingApp app;
        if (c.beforeFirstFrame)
            app.onInit = [&] { platform.window.Push(MessageType::Paint); };
        // Frame 1 queues two paints, yet two frames must still mean exactly two Render calls.
        app.onUpdate = [&](int frame) {
            if (frame == 1 && !c.beforeFirstFrame) {
                if (c.deactivate)
                    platform.window.Push(MessageType::KillFocus);
                platform.window.Push(MessageType::Paint);
                platform.window.Push(MessageType::Paint);
            }
            if (frame == 2)
                app.DestroyWindow();
            return true;
        };
        app.Run("Orvanthe", 800, 600, c.windowed, 0);
        EXPECT_EQ(app.Count("Render"), 2)
            << "windowed " << c.windowed << " deactivate " << c.deactivate << " early " << c.beforeFirstFrame;
    }
}

TEST(ApplicationCursor, ArrowUnlessTheOwnCursorIsOverTheActiveClientArea)
{
    // arrow is whether the system cursor should end up visible.
    struct Case {
        bool active;
        bool overClient;
        bool useSystem;
        bool arrow;
    };
    const Case cases[] = {
        {true, true, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        RecordingApp app;
        // Stays true unless frame 2 reads the cursor manager.
        bool inClient = true;
        // Set in Init so the choice holds before frame 1's messages arrive.
        app.onInit = [&] { CursorManager::GetSingleton()->SetUseSystemCursor(c.useSystem); };
        app.onUpdate = [&](int frame) {
            if (frame == 1) {
                if (!c.active)
                    platform.window.Push(MessageType::KillFocus);
                // The message's parameter tells whether the pointer is over the client area.
                platform.window.Push(MessageType::SetCursor, c.overClient);
            }
            if (frame == 2) {
                // Read on frame 2, after the messages queued on frame 1 have been handled.
                inClient = CursorManager::GetSingleton()->IsInClient();
                app.DestroyWindow();
            }
            return true;
        };
        app.Run("Orvanthe", 800, 600, true, 0);
        EXPECT_EQ(platform.window.mCursorVisible, c.arrow) << c.active << c.overClient << c.useSystem;
        // In every case the cursor manager's in-client flag is the opposite of the arrow showing.
        EXPECT_EQ(inClient, !c.arrow);
    }
}

TEST(ApplicationCursor, SwitchingTheCursorTakesEffectWithoutAMouseMove)
{
    ScriptedPlatform platform;
    RecordingApp app;
    // The pointer rests over the client area and no mouse-move message follows.
    platform.window.SetCursor(400, 300);
    app.onUpdate = [&](int frame) {
        if (frame == 1)
            CursorManager::GetSingleton()->SetUseSystemCursor(false);
        if (frame == 2)
            app.DestroyWindow();
        return true;
    };
    app.Run("Orvanthe", 800, 600, true, 0);
    EXPECT_FALSE(platform.window.mCursorVisible);
}

// The pointer rests over the client area while the window loses and regains
// the focus: the arrow comes and goes without a mouse move.
TEST(ApplicationCursor, DeactivatingShowsTheArrowAtOnce)
{
    ScriptedPlatform platform;
    RecordingApp app;
    platform.window.SetCursor(400, 300);
    std::vector<bool> arrows;
    app.onInit = [&] { CursorManager::GetSingleton()->SetUseSystemCursor(false); };
    app.onUpdate = [&](int frame) {
        // Read at the start of each frame, so frame 2 sees the focus loss queued on frame 1 and
        // frame 3 sees the activation queued on frame 2.
        arrows.push_back(platform.window.mCursorVisible);
        if (frame == 1)
            platform.window.Push(MessageType::KillFocus);
        if (frame == 2)
            platform.window.Push(MessageType::Activate, 1);
        if (frame == 3)
            app.DestroyWindow();
        return true;
    };
    app.Run("Orvanthe", 800, 600, true, 0);
    EXPECT_EQ(arrows, (std::vector<bool>{false, true, false}));
}

TEST(ApplicationFps, SamplesCountEveryFrameSinceTheLastSample)
{
    ScriptedPlatform platform;
    RecordingApp app;
    // The clock in milliseconds that frame k + 1 reads; the timer starts at 0.
    const int64_t readings[] = {0, 500, 900, 1010, 1500, 2200};
    std::vector<std::string> texts;
    // The clock is reset to 0 in Init, before the timer starts.
    app.onInit = [&] { platform.clock.Set(0); };
    app.onUpdate = [&](int frame) {
        texts.push_back(app.GetFpsText());
        // Frames 1 to 5 set the clock for the next frame; frame 6 ends the run.
        if (frame < 6)
            platform.clock.Set(readings[frame]);
        else
            app.DestroyWindow();
        return true;
    };
    app.Run("Orvanthe", 800, 600, true, 0);
    // No text appears until a second has passed (0.5 s and 0.9 s are too soon), and frame 5, 0.49
    // s after the sample at 1.01 s, keeps the old text.
    const std::vector<std::string> expected = {"", "", "", "Fps: 3", "Fps: 3", "Fps: 1"};
    EXPECT_EQ(texts, expected); // 4 frames in 1.01 s, then 2 in 1.19 s
}

TEST(ApplicationReset, WithoutARenderSystemIsReported)
{
    ScriptedPlatform platform;
    RecordingApp app;
    ReportCatcher reports;
    // Called without Run, so no render system exists and the call reports instead.
    app.ResetDevice(true);
    EXPECT_TRUE(reports.Saw("mRenderSystem==NULL (Application::ResetDevice)"));
}

TEST(Timer, DeltaFromTheFirstReadingAndTotalFromTheSecond)
{
    ScriptedPlatform platform;
    TimerManager timer;
    // Before Start, an update reports zero for both delta and total.
    timer.Update();
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    EXPECT_EQ(timer.GetTotal(), 0.0f);
    platform.clock.Set(5000);
    timer.Start();
    platform.clock.Set(5016);
    // Each read moves the clock on by 1 ms, so delta comes from 5016 (0.016 s) and total from the
    // next read, 5017 (0.017 s).
    platform.clock.SetStepPerRead(1);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 0.016f);
    EXPECT_FLOAT_EQ(timer.GetTotal(), 0.017f);
}

} // namespace

// The sound manager exists from before Init to the destructor, with the
// engine's list optional: a missing "audiolist.audio" is only logged.
TEST(ApplicationSound, TheSoundManagerRunsFromInitToTheEnd)
{
    // Runs once with an audio device and once with creation failing through mFailCreate.
    for (bool device : {true, false}) {
        ScriptedPlatform platform;
        platform.audio.mFailCreate = !device;
        {
            RecordingApp app;
            bool seen = false;
            app.onInit = [&] {
                SoundManager* sound = SoundManager::GetSingletonPtr();
                // True only if the manager exists in Init and has both a device and streaming
                // exactly when the device could be made.
                seen = sound != nullptr && (sound->GetDevice() != nullptr) == device && sound->IsStreaming() == device;
            };
            app.onUpdate = [&](int) { return app.DestroyWindow(), true; };
            EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
            EXPECT_TRUE(seen) << device;
        }
        // In both cases the sound manager is gone once the app is destroyed.
        EXPECT_EQ(SoundManager::GetSingletonPtr(), nullptr);
    }
}
