// The top panel drawn by OpenGL with the data directory's pictures: the strip,
// the clock seen through its window, and the capsule filled halfway.
#include "GameWindowBed.h"
#include "engine/App/InputManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/hud/TopPanel.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(TopPanelPixels, TheCapsuleHalfFullShowsItsFillingBelowTheLevel)
{
    GameWindowBed bed;
    WindowHarness& w = bed.w;
    gWorld = 2;
    gLevel = 6;
    TopPanel panel;
    panel.Init();
    panel.SetLevelTime(100.0f, 500.0f);
    panel.SetGoal(10);
    for (int i = 0; i < 5; ++i)
        panel.AddProgress();
    panel.SetActive(true);
    for (int i = 0; i < 20; ++i)
        panel.Update(0.5f);
    ASSERT_EQ(panel.GetSlide(), 0.0f);
    const float travel = panel.GetGauge().GetTravel();
    ASSERT_GT(travel, 100.0f);
    ASSERT_FLOAT_EQ(panel.GetGauge().GetShown(), travel / 2.0f);
    w.Frame([&] { panel.Draw(); });

    w.WriteShotIfAsked("ORV_PANEL_SHOT");

    // The level lands where flyers aim: the capsule's landing point.
    const Vector2 landing = panel.GetCapsulePos();
    const int x = static_cast<int>(landing.x) + 4;
    const int level = static_cast<int>(landing.y);
    // Below the level the glowing filling (green over red and blue), above it the dark glass.
    for (int dy : {30, 100, 180}) {
        const uint32_t below = w.Pixel(x, level + dy);
        EXPECT_GT(Green(below), 150) << dy;
        EXPECT_GT(Green(below), Red(below) + 40) << dy;
    }
    for (int dy : {-40, -120}) {
        const uint32_t above = w.Pixel(x, level + dy);
        EXPECT_LT(Green(above), 110) << dy;
    }
    // Beside the capsule, the clear colour.
    EXPECT_EQ(w.Pixel(720, 300), kClearColour);
    // The strip across the top is violet; the clock shows through its window.
    const uint32_t strip = w.Pixel(60, 30);
    EXPECT_GT(Blue(strip), Green(strip) + 20);
    EXPECT_GT(Red(strip), Green(strip));
    EXPECT_NE(w.Pixel(392 - 30, 20), strip);
    EXPECT_NE(w.Pixel(392 - 30, 20), kClearColour);
    // Below the strip, the board's area is left alone.
    EXPECT_EQ(w.Pixel(300, 200), kClearColour);
}

TEST(TopPanelPixels, TheRestartWindowShowsOnlyOnTheLevelsThatOfferIt)
{
    GameWindowBed bed;
    WindowHarness& w = bed.w;
    TopPanel panel;
    panel.Init();
    panel.SetLevelTime(100.0f, 500.0f);
    panel.SetActive(true);
    for (int i = 0; i < 20; ++i)
        panel.Update(0.5f);
    ASSERT_EQ(panel.GetSlide(), 0.0f);
    GuiContainer* restart = panel.GetRestartWindow();
    ASSERT_NE(restart, nullptr);
    // The window's plate, left of the capsule's foot.
    auto drawn = [&] {
        w.Frame([&] { panel.Draw(); });
        int count = 0;
        for (int y = 545; y < 595; y += 2)
            for (int x = 580; x < 720; x += 2)
                count += w.Pixel(x, y) != kClearColour;
        return count;
    };
    EXPECT_EQ(drawn(), 0) << "hidden from the start, not even its frame";
    restart->SetVisible(true);
    restart->SetDisabled(false);
    EXPECT_GT(drawn(), 70 * 25 / 2);
    w.WriteShotIfAsked("ORV_RESTART_SHOT");
    restart->SetVisible(false);
    restart->SetDisabled(true);
    EXPECT_EQ(drawn(), 0) << "hidden again, no empty frame";
}

} // namespace
