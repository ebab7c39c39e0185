// The options window on a running application with the test backends: what
// it shows when opened, what its sliders and boxes change at once, what OK
// applies, switches and writes to "Settings.dat".
#include "engine/App/Application.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/save/GameSettings.h"
#include "game/save/SaveStore.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GameScreenPort.h"
#include "game/screens/OptionsDialog.h"
#include "support/CapturedStderr.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"
#include "support/TestFiles.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The three boxes in a column at x 100, the two sliders (110 wide, thumb 10)
// below them, and OK at the bottom.
const char kOptionsWindow[] = R"(
Options = {
  {Type = "checkbox", Name = "Options_Windowed", Image = "skin.png", Pos = {100, 100}, Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 40, 20}},
  {Type = "checkbox", Name = "Options_Cursor", Image = "skin.png", Pos = {100, 140}, Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 40, 20}},
  {Type = "checkbox", Name = "Options_Tips", Image = "skin.png", Pos = {100, 180}, Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 40, 20}},
  {Type = "slider", Name = "Options_Music", Image = "skin.png", Pos = {100, 250}, Track = {0, 0, 110, 10}, Full = {0, 10, 110, 20}, Thumb = {0, 20, 10, 30}},
  {Type = "slider", Name = "Options_Sound", Image = "skin.png", Pos = {100, 300}, Track = {0, 0, 110, 10}, Full = {0, 10, 110, 20}, Thumb = {0, 20, 10, 30}},
  {Type = "button", Name = "Options_OK", Image = "skin.png", Pos = {100, 400}, Normal = {0, 0, 60, 30}},
}
)";

// The same window with two names on widgets of the wrong kind.
const char kMistypedWindow[] = R"(
Options = {
  {Type = "checkbox", Name = "Options_Windowed", Image = "skin.png", Pos = {100, 100}, Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 40, 20}},
  {Type = "button", Name = "Options_Tips", Image = "skin.png", Pos = {100, 180}, Normal = {0, 0, 20, 20}},
  {Type = "checkbox", Name = "Options_Music", Image = "skin.png", Pos = {100, 250}, Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 40, 20}},
  {Type = "slider", Name = "Options_Sound", Image = "skin.png", Pos = {100, 300}, Track = {0, 0, 110, 10}, Full = {0, 10, 110, 20}, Thumb = {0, 20, 10, 30}},
  {Type = "button", Name = "Options_OK", Image = "skin.png", Pos = {100, 400}, Normal = {0, 0, 60, 30}},
}
)";

// The running state that the window is opened over.
struct Start {
    bool windowed = true;
    bool systemCursor = false;
    uint8_t tips = 1;
    float music = 0.3f;
    float sound = 0.8f;
};

// A screen that shows the options window, as the main menu and the game menu
// do: opened over the running state at the first frame, every clicked element
// handed to it, the volumes followed every frame, OK applying and closing it.
// The mouse is scripted frame by frame in virtual-screen units; each step may
// look at the state once its frame has run. The window closes after the script.
class OptionsHost : public Application {
public:
    // Over the middle of the widget of that name when there is one (found
    // when the step comes), else at (x, y).
    struct Step {
        float x = 790.0f, y = 590.0f;
        bool down = false;
        std::function<void()> then;
        const char* widget = nullptr;
    };

    // The script starts with the mouse away while the window's first events,
    // one for each widget, leave the queue (one a frame).
    explicit OptionsHost(platform::FakeWindowSystem& window, const Start& start) : mWindow(window), mStart(start)
    {
        Rest(10);
    }

    std::vector<Step> steps;
    int oks = 0;

    // Over the middle of a widget.
    Vector2 Centre(const char* name) const
    {
        const GuiElement* element = Find<GuiElement>(gOptionsDialog, name);
        if (!element)
            return Vector2(790.0f, 590.0f);
        const Rect& hit = element->GetHitRect();
        return element->GetPosition() + Vector2((hit.x1 + hit.x2) / 2, (hit.y1 + hit.y2) / 2);
    }
    // A press and a release over the widget, then the mouse rests there while
    // the click comes to the front of the event queue (a click is lost when
    // the pointer leaves before it is seen, as it is in the game).
    void Click(const char* name, std::function<void()> then = {})
    {
        At(name, false);
        At(name, true);
        for (int i = 0; i < 10; ++i)
            At(name, false);
        steps.back().then = std::move(then);
    }
    void At(const char* name, bool down) { steps.push_back({0.0f, 0.0f, down, {}, name}); }
    void Rest(int frames)
    {
        for (int i = 0; i < frames; ++i)
            steps.push_back({});
    }
    // Opens the window again, as the game menu's "Options" does; its widgets
    // start afresh, each with an event.
    void Reopen()
    {
        steps.push_back({790.0f, 590.0f, false, [this] { Open(); }});
        Rest(10);
    }

protected:
    bool Init() override
    {
        SoundManager::GetSingleton()->SetVolume(mStart.music, SoundType::Music);
        SoundManager::GetSingleton()->SetVolume(mStart.sound, SoundType::Sound);
        CursorManager::GetSingleton()->SetUseSystemCursor(mStart.systemCursor);
        gTipsEnabled = mStart.tips;
        LoadOptionsDialog();
        Open();
        return true;
    }

    // Drawn as a screen draws it; the frame's projection also maps the mouse
    // in full screen.
    void Render() override
    {
        RenderSystem* render = RenderSystem::GetSingleton();
        render->BeginScene(true, nullptr);
        if (gOptionsDialog && !gOptionsDialog->IsDisabled())
            gOptionsDialog->Render();
        render->EndScene();
    }

    bool Update() override
    {
        GuiElement* event = GuiManager::GetSingleton()->GetClick();
        if (event) {
            OnOptionsClick(event);
            if (event->GetName() == "Options_OK") {
                ApplyOptionsDialog(*this);
                ++oks;
            }
        }
        UpdateOptionsVolumes();

        if (mFrame > 0 && steps[mFrame - 1].then)
            steps[mFrame - 1].then();
        if (mFrame == steps.size()) {
            DestroyWindow();
            return true;
        }
        // The mouse of the next frame, in the window's pixels: the 4:3
        // picture fills the client's height between the side bars.
        const Step& next = steps[mFrame++];
        const Vector2 at = next.widget ? Centre(next.widget) : Vector2(next.x, next.y);
        const platform::Size client = mWindow.GetClientSize();
        const float scale = std::min(client.width / 800.0f, client.height / 600.0f);
        const float left = (client.width - 800.0f * scale) / 2;
        mWindow.SetCursor(static_cast<int>(std::lround(left + at.x * scale)),
                          static_cast<int>(std::lround(at.y * scale)));
        if (next.down != mDown)
            mWindow.Push(next.down ? platform::MessageType::ButtonDown : platform::MessageType::ButtonUp, 1);
        mDown = next.down;
        return true;
    }

private:
    void Open()
    {
        OpenOptionsDialog(*this);
        if (gOptionsDialog)
            gOptionsDialog->SetDisabled(false);
    }

    platform::FakeWindowSystem& mWindow;
    Start mStart;
    size_t mFrame = 0;
    bool mDown = false;
};

// The window's file and pictures in the test's folder, a save folder, and the
// game's globals at their start values.
class OptionsFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        GuiHarness::WriteFixtureMedia();
        WriteTestFile("options.gui", kOptionsWindow);
        std::filesystem::create_directories(SaveFolderPath());
    }
    void TearDown() override { ResetGameGlobals(); }
};

class OptionsDialogTest : public OptionsFiles {
protected:
    ScriptedPlatform platform;

    void Run(OptionsHost& host, bool windowed)
    {
        // A window just shown takes presses only after its first quarter
        // second: each clock reading moves a tenth of a second on, so the
        // press of every scripted click comes after that.
        platform.clock.SetStepPerRead(100);
        ASSERT_EQ(host.Run("Orvanthe", 800, 600, windowed, 0), 0);
        // The GUI manager, and with it the window, went with the application.
        gOptionsDialog = nullptr;
    }

    static GameSettings Written()
    {
        GameSettings written;
        written.mMusicVolume = -1.0f; // a value no file gives
        EXPECT_TRUE(LoadSettings(written)) << "no Settings.dat";
        return written;
    }
    static GuiCheckBox* Box(const char* name) { return Find<GuiCheckBox>(gOptionsDialog, name); }
    static GuiSlider* Slider(const char* name) { return Find<GuiSlider>(gOptionsDialog, name); }
};

TEST_F(OptionsDialogTest, OpensShowingTheRunningSettings)
{
    struct Case {
        Start start;
    } cases[] = {{{true, false, 1, 0.3f, 0.8f}}, {{false, true, 0, 1.0f, 0.0f}}};
    for (const Case& c : cases) {
        OptionsHost host(platform.window, c.start);
        host.Rest(1);
        host.steps.back().then = [&] {
            ASSERT_NE(Box("Options_Windowed"), nullptr);
            EXPECT_EQ(Box("Options_Windowed")->IsChecked(), c.start.windowed);
            EXPECT_EQ(Box("Options_Cursor")->IsChecked(), c.start.systemCursor);
            EXPECT_EQ(Box("Options_Tips")->IsChecked(), c.start.tips != 0);
            EXPECT_FLOAT_EQ(Slider("Options_Music")->GetValue(), c.start.music);
            EXPECT_FLOAT_EQ(Slider("Options_Sound")->GetValue(), c.start.sound);
            // Filling the window is no move of a slider.
            EXPECT_FALSE(Slider("Options_Music")->IsChanged());
            EXPECT_FALSE(Slider("Options_Sound")->IsChanged());
        };
        Run(host, c.start.windowed);
    }
}

// The thumb follows the pointer while its button is held, also past the
// track's ends and off the track, up to where the button comes up; the
// volume follows in the same frame.
TEST_F(OptionsDialogTest, ASliderFollowsThePointerWhileHeldAndSetsItsVolumeAtOnce)
{
    OptionsHost host(platform.window, Start{});
    std::vector<float> music, values;
    auto note = [&] {
        music.push_back(SoundManager::GetSingleton()->GetVolume(SoundType::Music));
        values.push_back(Slider("Options_Music")->GetValue());
    };
    // The track runs from x 100 to 210; the thumb's centre from 105 to 205.
    const float y = 255.0f;
    for (float x : {133.0f, 155.0f, 185.0f, 300.0f, 125.0f, 50.0f})
        host.steps.push_back({x, x == 125.0f ? 320.0f : y, true, note});
    host.steps.push_back({125.0f, 320.0f, false, note}); // back, and let go there
    host.steps.push_back({185.0f, 500.0f, false, note}); // released: the pointer moves alone
    host.Click("Options_OK");
    Run(host, true);

    const std::vector<float> expected = {0.28f, 0.5f, 0.8f, 1.0f, 0.2f, 0.0f, 0.2f, 0.2f};
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(values[i], expected[i], 1e-5f) << "frame " << i;
        EXPECT_NEAR(music[i], expected[i], 1e-5f) << "frame " << i;
    }
    const GameSettings written = Written();
    EXPECT_FLOAT_EQ(written.mMusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(written.mSoundVolume, Start{}.sound);
}

TEST_F(OptionsDialogTest, TheCursorSwitchesOnItsClickAndNeverDisagreesWithItsBox)
{
    OptionsHost host(platform.window, Start{});
    std::vector<bool> system, boxes;
    auto note = [&] {
        system.push_back(CursorManager::GetSingleton()->GetUseSystemCursor());
        boxes.push_back(Box("Options_Cursor")->IsChecked());
    };
    host.Click("Options_Cursor", note); // on, before OK
    host.Click("Options_Cursor", note); // off again
    // A press on the box released elsewhere flips the box without a click.
    host.At("Options_Cursor", false);
    host.At("Options_Cursor", true);
    host.steps.push_back({790.0f, 590.0f, true, {}});
    host.steps.push_back({790.0f, 590.0f, false, {}});
    host.Rest(3);
    host.Click("Options_OK", note);
    Run(host, true);

    EXPECT_EQ(system, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(boxes, system);
    EXPECT_EQ(Written().mSystemCursor, 1);
}

TEST_F(OptionsDialogTest, TheTipsSwitchWaitsForOK)
{
    OptionsHost host(platform.window, Start{});
    std::vector<uint8_t> tips;
    auto note = [&] { tips.push_back(gTipsEnabled); };
    host.Click("Options_Tips", note);
    host.Click("Options_Tips", note);
    host.Click("Options_Tips", note);
    host.Click("Options_OK");
    Run(host, true);

    EXPECT_EQ(tips, (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(gTipsEnabled, 0);
    EXPECT_EQ(Written().mTips, 0);
}

TEST_F(OptionsDialogTest, OKSwitchesTheWindowModeOnlyWhenItsBoxDiffers)
{
    platform.window.SetDesktopSize(1280, 720);
    OptionsHost host(platform.window, Start{});
    int styles = 0;
    auto styleSwitches = [&] { return platform.window.mStyleSwitches - styles; };
    std::vector<bool> fullScreen;
    std::vector<int> switches;
    auto note = [&] {
        fullScreen.push_back(platform.window.mFullScreen);
        switches.push_back(styleSwitches());
    };
    host.Rest(1);
    host.steps.back().then = [&] { styles = platform.window.mStyleSwitches; };
    host.Click("Options_Windowed");
    host.Click("Options_OK", note); // full screen
    host.Reopen();
    host.Click("Options_OK", note); // no change: no reset
    host.Reopen();
    host.Click("Options_Windowed");
    host.Click("Options_OK", note); // back in a window
    Run(host, true);

    EXPECT_EQ(host.oks, 3);
    EXPECT_EQ(fullScreen, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(switches, (std::vector<int>{1, 1, 2}));
    platform::FakeRenderDevice& device = *platform.render.mDevice;
    EXPECT_EQ(device.Count("Reset fullscreen"), 1);
    EXPECT_EQ(device.Count("Reset windowed"), 2); // at start and on the way back
    EXPECT_TRUE(host.IsWindowed());
    EXPECT_EQ(Written().mWindowed, 1);
}

// OK writes the file also when nothing changed, with what the game runs with;
// a volume whose bytes hold a line feed survives the text-mode file.
TEST_F(OptionsDialogTest, OKAlwaysWritesTheSettings)
{
    float music = 0.0f;
    const uint32_t bits = 0x3E0A0A0Au; // about 0.135, with three 0x0A bytes
    std::memcpy(&music, &bits, sizeof music);
    Start start;
    start.music = music;
    start.windowed = false;
    start.systemCursor = true;
    start.tips = 0;
    OptionsHost host(platform.window, start);
    host.Click("Options_OK");
    Run(host, false);

    GameSettings expected;
    expected.mMusicVolume = music;
    expected.mSoundVolume = start.sound;
    expected.mTips = 0;
    expected.mSystemCursor = 1;
    expected.mWindowed = 0;
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(platform.render.mDevice->Count("Reset windowed"), 0);
}

// A name on a widget of the wrong kind is a missing widget: nothing shows it,
// and the setting it stands for stays as it is.
TEST_F(OptionsDialogTest, AWidgetOfTheWrongKindCountsAsMissing)
{
    WriteTestFile("options.gui", kMistypedWindow);
    Start start;
    start.tips = 1;
    OptionsHost host(platform.window, start);
    host.Click("Options_Music"); // a box under the music's name
    host.Click("Options_Tips");  // a button under the tips' name
    host.Click("Options_OK");
    Run(host, true);

    EXPECT_EQ(host.oks, 1);
    EXPECT_FLOAT_EQ(Written().mMusicVolume, Start{}.music);
    EXPECT_EQ(gTipsEnabled, 1);
    EXPECT_EQ(Written().mTips, 1);
}

TEST_F(OptionsFiles, BeforeLoadingNothingHappensAndLoadingTwiceMakesOneWindow)
{
    GuiHarness h;
    UpdateOptionsVolumes();
    OnOptionsClick(std::string("Options_Cursor"));
    EXPECT_EQ(gOptionsDialog, nullptr);

    LoadOptionsDialog();
    GuiContainer* first = gOptionsDialog;
    ASSERT_NE(first, nullptr);
    first->SetDisabled(false);
    LoadOptionsDialog();
    EXPECT_EQ(gOptionsDialog, first);
    EXPECT_TRUE(first->IsDisabled()); // every load hides it
    gOptionsDialog = nullptr;
}

// The main menu and the game screen each load the window: its missing file
// is told once, on standard error too, and the window stays unread.
TEST_F(OptionsFiles, WithoutItsFileTheGameSaysSoOnceAndGoesOnWithoutTheWindow)
{
    std::filesystem::remove("options.gui");
    GuiHarness h;
    ReportCatcher reports;
    CapturedStderr err;
    LoadOptionsDialog();
    LoadOptionsDialog();
    ASSERT_NE(gOptionsDialog, nullptr);
    EXPECT_FALSE(gOptionsDialog->IsRead());
    EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"File not load: options.gui"});
    EXPECT_EQ(err.CountLinesWith("options.gui"), 1) << err.Text();
    UpdateOptionsVolumes();
    gOptionsDialog = nullptr;
}

// The game menu's Options goes to the options only when their window was read
// from its file: the level flow keeps the game menu open otherwise, where an
// empty window would leave the game waiting for an OK that is not there.
TEST_F(OptionsFiles, TheGameScreenOpensTheOptionsOnlyWhenTheirWindowWasRead)
{
    const struct {
        const char* what;
        const char* text; // of options.gui; null: no file
        bool opens;
    } cases[] = {{"read", kOptionsWindow, true},
                 {"missing", nullptr, false},
                 {"empty", "", false},
                 {"broken", "Options = {\n", false},
                 {"without the window", "Other = {}\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text)
            WriteTestFile("options.gui", c.text);
        else
            std::filesystem::remove("options.gui");
        GuiHarness h;
        ReportCatcher reports; // a file that cannot be used is told
        GameScreen screen;
        GameScreenPort port(screen);
        EXPECT_EQ(port.OpenOptions(), c.opens);
        gOptionsDialog = nullptr;
    }
}

} // namespace
