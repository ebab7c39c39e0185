// The logo splash with the test backends: which logos it shows and where,
// its fades and timing, a click ending the current logo, and the hand-over
// to the main menu.
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "support/GuiHarness.h"
#include "support/MenuMedia.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What one frame drew: the logo (its width, 0 for none), where, and its
// alpha byte; and whether the rest of the screen was black.
struct Shown {
    int width = 0;
    float x = 0.0f, y = 0.0f;
    int alpha = -1;
    bool black = false;
};

void WriteLogo(int n, unsigned width, unsigned height)
{
    WriteTestFile("logo" + std::to_string(n) + ".jpg",
                  EncodeJpeg(width, height, std::vector<uint32_t>(width * height, 0x808080)));
}

class LogoScreenTest : public testing::Test {
protected:
    GuiHarness h;
    MainMenuScreen menu;
    ScreenSet screens;
    LogoScreen logo;
    int runs = 0;

    void SetUp() override
    {
        ResetGameGlobals();
        // The menu loads behind the logos: its windows are there, as in the game.
        WriteMenuMedia();
        screens.mMainMenu = &menu;
        logo.Connect(screens);
    }
    void TearDown() override { ResetGameGlobals(); }

    // One frame of dt seconds with the left button down or up: the splash
    // runs, then draws. False when it handed over to the main menu.
    bool Frame(float dt, bool down = false)
    {
        h.Frame(400, 300, down, {}, 0, dt);
        ++runs;
        return logo.Run(dt);
    }
    Shown Draw()
    {
        const std::vector<platform::Vertex> v = h.Drawn([&] { logo.Draw(); });
        Shown shown;
        // Quads of four corners: first the black backdrop, then the logo.
        if (v.size() >= 4)
            shown.black = v[3].x == 0 && v[3].y == 0 && v[1].x == 800 && v[1].y == 600 &&
                          (platform::ArgbFromVertexColour(v[0].colour) & 0xFFFFFF) == 0;
        if (v.size() == 8) {
            shown.width = static_cast<int>(v[5].x - v[7].x);
            shown.x = v[7].x;
            shown.y = v[7].y;
            shown.alpha = static_cast<int>(platform::ArgbFromVertexColour(v[4].colour) >> 24);
        }
        EXPECT_TRUE(v.size() == 4 || v.size() == 8) << v.size() << " vertices";
        return shown;
    }
    // The widths of the logos shown, each once, frame after frame until the
    // main menu opens; false when it never opened.
    bool RunToTheMenu(float dt, std::vector<int>& widths)
    {
        for (int frame = 0; frame < 100000; ++frame) {
            const bool on = Frame(dt);
            const Shown shown = Draw();
            if (shown.width && (widths.empty() || widths.back() != shown.width))
                widths.push_back(shown.width);
            if (!on)
                return true;
        }
        return false;
    }
};

TEST_F(LogoScreenTest, ShowsTheLogosThatLoadedInOrderCentredOnBlack)
{
    WriteLogo(1, 200, 100);
    WriteLogo(3, 300, 150); // no logo2.jpg
    const int64_t slept = h.platform.clock.Slept();
    logo.Init();
    EXPECT_EQ(gScreenMode, kModeLogo);
    EXPECT_EQ(h.platform.clock.Slept() - slept, 0); // the pause only waits for the logos
    ASSERT_EQ(logo.GetLogoCount(), 2u);

    // The first frame's logo has not begun to fade in yet: the next shows it.
    Frame(0.0f);
    EXPECT_TRUE(Draw().black);
    Frame(1.0f / 60);
    Shown first = Draw();
    EXPECT_TRUE(first.black);
    EXPECT_EQ(first.width, 200);
    EXPECT_EQ(first.x, 300.0f);
    EXPECT_EQ(first.y, 250.0f);

    std::vector<int> widths;
    ASSERT_TRUE(RunToTheMenu(0.05f, widths));
    EXPECT_EQ(widths, (std::vector<int>{200, 300}));
    EXPECT_EQ(gScreenMode, kModeMainMenu);
}

// A logo whose file is damaged is left out like a missing one, told as a
// picture that does not load: its header damaged, or only the picture
// behind a good header (found when it decodes, before the splash starts).
// The parameter: the picture is cut short after its header.
class DamagedLogoTest : public LogoScreenTest, public testing::WithParamInterface<bool> {};

TEST_P(DamagedLogoTest, IsLeftOut)
{
    WriteLogo(1, 200, 100);
    const std::string whole = EncodeJpeg(160, 120, std::vector<uint32_t>(160 * 120, 0x808080));
    WriteTestFile("logo2.jpg", GetParam() ? whole.substr(0, whole.size() / 2) : "\xFF\xD8 not a picture");
    WriteLogo(3, 300, 150);
    logo.Init();
    EXPECT_EQ(logo.GetLogoCount(), 2u);
    EXPECT_EQ(h.CountLog("Create Texture Failed: logo2.jpg"), 1);
    std::vector<int> widths;
    ASSERT_TRUE(RunToTheMenu(0.05f, widths));
    EXPECT_EQ(widths, (std::vector<int>{200, 300}));
}

INSTANTIATE_TEST_SUITE_P(LogoScreenTest, DamagedLogoTest, testing::Bool());

// In a third of a second up to full, held while the value climbs to 5 and
// falls back to 1, out in a third of a second: about 3.33 s a logo.
TEST_F(LogoScreenTest, EachLogoFadesInHoldsAndFadesOut)
{
    WriteLogo(1, 200, 100);
    logo.Init();
    std::vector<int> alphas;
    float time = 0.0f;
    const float dt = 1.0f / 60;
    while (Frame(dt)) {
        time += dt;
        alphas.push_back(Draw().alpha);
    }
    time += dt;
    EXPECT_NEAR(time, 10.0f / 3, 4 * dt);
    ASSERT_GT(alphas.size(), 190u);
    EXPECT_NEAR(alphas[9], 127, 1); // 1/6 s: halfway in
    EXPECT_EQ(alphas[20], 255);     // past 1/3 s: full
    for (size_t i = 21; i + 21 < alphas.size(); ++i)
        EXPECT_EQ(alphas[i], 255) << "frame " << i;
    EXPECT_LT(alphas.back(), 20); // the last frame before the menu: nearly out
}

// A frame of seconds while a logo is held (a report's dialog, a stalled
// machine) holds it no longer than its fade: it ends as it would from the
// peak, about 1.7 s on.
TEST_F(LogoScreenTest, ALongFrameDoesNotHoldTheLogoLonger)
{
    WriteLogo(1, 200, 100);
    WriteLogo(2, 300, 100);
    logo.Init();
    const float dt = 1.0f / 60;
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(Frame(dt));
    ASSERT_TRUE(Frame(10.0f));
    float after = 0.0f;
    while (Draw().width == 200) {
        ASSERT_TRUE(Frame(dt));
        after += dt;
        ASSERT_LT(after, 10.0f);
    }
    EXPECT_NEAR(after, 5.0f / 3, 4 * dt);
}

TEST_F(LogoScreenTest, WithoutLogosTheScreenStaysBlackUntilOneFadeHasRunOrAClick)
{
    logo.Init();
    EXPECT_EQ(logo.GetLogoCount(), 0u);
    // Every logo is optional: one that is not there is no error.
    EXPECT_EQ(h.CountLog("File not load: logo1.jpg"), 0);
    const float dt = 1.0f / 60;
    int frames = 0;
    while (Frame(dt)) {
        ++frames;
        const Shown shown = Draw();
        EXPECT_TRUE(shown.black);
        EXPECT_EQ(shown.width, 0);
        ASSERT_LT(frames, 1000);
    }
    EXPECT_NEAR((frames + 1) * dt, 10.0f / 3, 4 * dt);
    EXPECT_EQ(gScreenMode, kModeMainMenu);

    LogoScreen clicked;
    clicked.Connect(screens);
    clicked.Init();
    gScreenMode = kModeLogo;
    h.Frame(400, 300, false, {}, 0, dt);
    EXPECT_TRUE(clicked.Run(dt));
    h.Frame(400, 300, true, {}, 0, dt);
    EXPECT_FALSE(clicked.Run(dt));
    EXPECT_EQ(gScreenMode, kModeMainMenu);
}

// The press of the button ends the shown logo in its own frame, in the fade-in,
// the hold or the fade-out and whatever the frame time; the next logo starts
// from nothing, and holding the button on does not end it too.
TEST_F(LogoScreenTest, AClickEndsTheLogoInItsFrame)
{
    WriteLogo(1, 200, 100);
    WriteLogo(2, 160, 120);
    WriteLogo(3, 300, 150);
    struct Case {
        const char* when;
        float dt;
        int framesBefore;
    } cases[] = {
        {"fade-in", 1.0f / 60, 5}, {"hold", 1.0f / 60, 60},  {"fade-out", 1.0f / 60, 190},
        {"no time", 0.0f, 3},      {"long frames", 0.5f, 2}, {"first frame", 1.0f / 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        LogoScreen splash;
        splash.Connect(screens);
        splash.Init();
        for (int i = 0; i < c.framesBefore; ++i) {
            h.Frame(400, 300, false, {}, 0, c.dt);
            ASSERT_TRUE(splash.Run(c.dt));
        }
        ASSERT_EQ(splash.GetLogoIndex(), 0);
        h.Frame(400, 300, true, {}, 0, c.dt);
        EXPECT_TRUE(splash.Run(c.dt));
        EXPECT_EQ(splash.GetLogoIndex(), 1);
        EXPECT_EQ(splash.GetLogoAlpha(), 0.0f);
        h.Frame(400, 300, true, {}, 0, c.dt); // still held
        EXPECT_TRUE(splash.Run(c.dt));
        EXPECT_EQ(splash.GetLogoIndex(), 1);
        EXPECT_FLOAT_EQ(splash.GetLogoAlpha(), c.dt * LogoScreen::kFadeSpeed);
        h.Frame(400, 300, false, {}, 0, c.dt);
    }
}

// A click on the last logo opens the menu in that frame; the splash then
// draws no logo past its list and stays idle.
TEST_F(LogoScreenTest, AClickOnTheLastLogoOpensTheMenuAndNothingIsDrawnPastTheList)
{
    WriteLogo(1, 200, 100);
    logo.Init();
    EXPECT_TRUE(Frame(0.1f));
    EXPECT_EQ(Draw().width, 200);
    EXPECT_FALSE(Frame(0.1f, true));
    EXPECT_EQ(gScreenMode, kModeMainMenu);
    // Drawn again in the frame of the hand-over and later: black, no logo.
    for (int i = 0; i < 3; ++i) {
        const Shown shown = Draw();
        EXPECT_TRUE(shown.black);
        EXPECT_EQ(shown.width, 0);
    }
    gScreenMode = kModeLogo;
    for (int i = 0; i < 300; ++i)
        EXPECT_TRUE(Frame(0.1f, i % 2 == 0));
    EXPECT_EQ(gScreenMode, kModeLogo); // the menu was opened once
}

// The logos decode ahead, while the loading screen's frames run, and those
// frames upload none of them. The splash's pause before its first frame
// waits only for their decoding: it sleeps nothing. The first logo goes up
// with its first draw; the other logos, then the main menu (shown after the
// last logo) go up and load one part a frame while a logo is held in full,
// never in a fade.
TEST_F(LogoScreenTest, TheLogosDecodeAheadAndTheRestLoadsWhileALogoIsHeld)
{
    for (int n = 1; n <= 3; ++n)
        WriteLogo(n, 200, 100);
    auto uploaded = [&](int n) { return h.CountLog("Create Texture: logo" + std::to_string(n) + ".jpg"); };
    logo.Prepare();
    for (int frame = 0; frame < 4; ++frame)
        h.render->BeginFrame(); // a loading frame's uploads
    EXPECT_EQ(uploaded(1) + uploaded(2) + uploaded(3), 0);

    const int64_t slept = h.platform.clock.Slept();
    logo.Init();
    EXPECT_EQ(h.platform.clock.Slept(), slept);
    EXPECT_EQ(logo.GetLogoCount(), 3u);
    EXPECT_FALSE(menu.IsLoaded());

    const float dt = 1.0f / 60;
    ASSERT_TRUE(Frame(dt));
    EXPECT_EQ(Draw().width, 200);
    EXPECT_EQ(uploaded(1), 1);
    while (logo.GetLogoAlpha() + dt * LogoScreen::kFadeSpeed < 1.0f) {
        ASSERT_TRUE(Frame(dt));
        Draw();
        EXPECT_EQ(uploaded(2) + uploaded(3), 0) << "in the fade-in, at " << logo.GetLogoAlpha();
        EXPECT_FALSE(menu.IsLoaded()) << "in the fade-in, at " << logo.GetLogoAlpha();
    }
    // Held: one thing a frame.
    std::vector<int> upTo;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Frame(dt));
        Draw();
        upTo.push_back(uploaded(2) + uploaded(3));
    }
    EXPECT_EQ(upTo[0], 1);
    EXPECT_EQ(upTo[1], 2);
    EXPECT_EQ(uploaded(2), 1);
    EXPECT_EQ(uploaded(3), 1);
    EXPECT_TRUE(menu.IsLoaded());
}

// The game's sound list, named to load later, is read in the first frame
// where a logo is held once the logos are up, before the main menu's parts:
// its file is not there in the fade-in and gone again after that frame, and
// its sound plays.
TEST_F(LogoScreenTest, TheGamesSoundListIsReadInAHeldFrameBeforeTheMenu)
{
    WriteLogo(1, 200, 100);
    WriteTestFile("game.audio", R"(game = { {Name="pop", File="pop.ogg"} })");
    SoundManager sounds(nullptr);
    sounds.DeferAudioList("game.audio", "game");
    logo.Init();
    const float dt = 1.0f / 60;
    while (logo.GetLogoAlpha() + dt * LogoScreen::kFadeSpeed < 1.0f) {
        ASSERT_TRUE(Frame(dt));
        Draw();
    }
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    ASSERT_TRUE(Frame(dt));
    std::filesystem::remove("pop.ogg");
    EXPECT_FALSE(menu.IsLoaded());
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Frame(dt));
        Draw();
    }
    EXPECT_TRUE(menu.IsLoaded());
    Sound* pop = sounds.GetByName("pop", false);
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->IsSilent());
    EXPECT_EQ(pop->Play(false), 0);
}

// Without logos the screen is black throughout, and the main menu loads
// from the first frame on.
TEST_F(LogoScreenTest, WithoutLogosTheMenuLoadsFromTheFirstFrame)
{
    logo.Init();
    EXPECT_FALSE(menu.IsLoaded());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Frame(1.0f / 60));
    EXPECT_TRUE(menu.IsLoaded());
}

} // namespace
