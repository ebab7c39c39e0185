// The game screen's panels drawn by OpenGL over the board as the game shows
// them: each window's gilded frame where its file puts it, its title written
// in light glyphs, and the statistics' medals and rank in their gap. With
// ORV_PANEL_SHOTS set to a folder, every panel is written there as a picture.
#include "GameWindowBed.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Panel {
    const char* file;
    const char* window;
    const char* title; // the title text element, or "" for none
    bool dimmed;       // modal panels are drawn over the dimmed board
};

const Panel kPanels[] = {
    {"gamemenu.gui", "GameMenu", "GameMenu_Title", true},
    {"statistics.gui", "Statistics", "Statistics_Title", true},
    {"timeisup.gui", "TimeIsUp", "TimeIsUp_Title", true},
    {"tryagain.gui", "TryAgain", "TryAgain_Title", true},
    {"options.gui", "Options", "Options_Title", true},
    {"gamegui.gui", "Continue", "Continue_Text", false},
    {"gamehints.gui", "Level01", "Level01_Title", false},
    {"gamehints.gui", "Level01_1", "Level01_1_Title", false},
    {"gamehints.gui", "Level01_2", "Level01_2_Title", false},
    {"gamehints.gui", "Level02", "Level02_Title", false},
    {"gamehints.gui", "Level02_1", "Level02_1_Title", false},
    {"gamehints.gui", "Level03", "Level03_Title", false},
    {"gamehints.gui", "Level03_1", "Level03_1_Title", false},
    {"gamehints.gui", "Level04", "Level04_Title", false},
    {"gamehints.gui", "Level05", "Level05_Title", false},
    {"gamehints.gui", "Level08", "Level08_Title", false},
    {"gamehints.gui", "Level09", "Level09_Title", false},
    {"gamehints.gui", "Level011", "Level011_Title", false},
    {"gamehints.gui", "Level011_1", "Level011_1_Title", false},
    {"gamehints.gui", "Level13", "Level13_Title", false},
    {"gamehints.gui", "Level17", "Level17_Title", false},
    {"gamehints.gui", "Level111", "Level111_Title", false},
    {"gamehints.gui", "Warning", "Warning_Title", false},
};

TEST(GamePanelsPixels, EveryPanelShowsItsFrameAndTitleOverTheBoard)
{
    WindowHarness w{true};
    w.files.AddDirectory(std::string(ORV_BINARY_DIR) + "/media");
    SpriteManager sprites;
    FontManager fonts;
    GuiManager gui;
    Sprite* board = sprites.CreateSprite("field01.jpg");
    Sprite* dim = sprites.CreateSprite("empty");
    dim->SetColour(Colour(0, 0, 0, 0.4f));
    AnimSprite* medals = sprites.CreateAnimSpriteFromFile("medal.lua", "medals");
    AnimSprite* rank = sprites.CreateAnimSpriteFromFile("medal.lua", "rank");
    // Drawing moves a sprite, so the places are taken once, as the game takes them.
    const Vector2 medalsAt = medals->GetPosition(), rankAt = rank->GetPosition();
    const char* shots = std::getenv("ORV_PANEL_SHOTS");

    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.window);
        GuiContainer* window = gui.CreateContainer(p.file, p.window);
        for (GuiElement* child : window->GetChildren()) {
            child->SetPosition(window->GetPosition());
            child->Update();
        }
        const bool statistics = std::string(p.window) == "Statistics";
        w.Frame([&] {
            board->Draw(22, 70);
            if (p.dimmed)
                dim->DrawScale(0, 0, 800, 600);
            window->Render();
            if (statistics) {
                // Three medals won, and the rank at its own size.
                const Vector2 at = medalsAt;
                for (int i = 0; i < 5; ++i)
                    medals->DrawFrame(static_cast<int>(at.x) + 53 * i, static_cast<int>(at.y), i < 3 ? 1 : 0);
                rank->DrawFrameEx(rankAt.x, rankAt.y, 2, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
            }
        });
        if (shots)
            WriteTestFile(std::string(shots) + "/" + p.window + ".png", EncodePng(800, 600, w.Screen()));

        // The frame's gilded top edge runs across the window's middle.
        const Vector2 corner = window->GetPosition();
        const Rect& top = window->GetFrameRect(GuiContainer::kTop);
        ASSERT_GT(top.y2 - top.y1, 0.0f);
        int gold = 0;
        for (int y = 0; y < 8; ++y) {
            const uint32_t pixel = w.Pixel(static_cast<int>(corner.x) + 48, static_cast<int>(corner.y) + y);
            gold += Red(pixel) > 120 && Red(pixel) > Blue(pixel) + 30;
        }
        EXPECT_GT(gold, 0);
        // The title's glyphs: light pixels inside its area, over the dark panel.
        GuiText* title = Find<GuiText>(window, p.title);
        ASSERT_NE(title, nullptr);
        const Rect& area = title->mCaption.GetArea();
        EXPECT_GT(CountLightPixels(w, area), 15);
        if (statistics) {
            // A lit medal is gold; an empty socket is dark.
            const Vector2 at = medalsAt;
            const uint32_t lit = w.Pixel(static_cast<int>(at.x) + 28, static_cast<int>(at.y) + 10);
            const uint32_t empty = w.Pixel(static_cast<int>(at.x) + 4 * 53 + 28, static_cast<int>(at.y) + 10);
            EXPECT_GT(Red(lit), 180);
            EXPECT_GT(Red(lit), Blue(lit) + 60);
            EXPECT_LT(Red(empty), 120);
        }
    }
}

// The game fades a hint in by colouring its whole window; the title keeps its
// own gold through the fade, as the titles of the other panels show it.
TEST(GamePanelsPixels, AHintFadingInKeepsItsGoldTitle)
{
    WindowHarness w{true};
    w.files.AddDirectory(std::string(ORV_BINARY_DIR) + "/media");
    SpriteManager sprites;
    FontManager fonts;
    GuiManager gui;
    Sprite* board = sprites.CreateSprite("field01.jpg");
    const char* shots = std::getenv("ORV_PANEL_SHOTS");
    const struct {
        const char* window;
        const char* title;
    } hints[] = {{"Level01", "Level01_Title"}, {"Warning", "Warning_Title"}};
    for (const auto& hint : hints) {
        GuiContainer* window = gui.CreateContainer("gamehints.gui", hint.window);
        for (GuiElement* child : window->GetChildren()) {
            child->SetPosition(window->GetPosition());
            child->Update();
        }
        const Rect& area = Find<GuiText>(window, hint.title)->mCaption.GetArea();
        for (float alpha : {0.6f, 1.0f}) {
            SCOPED_TRACE(std::string(hint.window) + " at " + std::to_string(alpha));
            window->SetColour(Colour(1.0f, 1.0f, 1.0f, alpha));
            w.Frame([&] {
                board->Draw(22, 70);
                window->Render();
            });
            if (shots)
                WriteTestFile(std::string(shots) + "/" + hint.window + "_" + std::to_string(alpha).substr(0, 3) +
                                  ".png",
                              EncodePng(800, 600, w.Screen()));
            // The glyphs' light pixels are warm: far more red than blue, where
            // white glyphs would be as blue as red.
            int light = 0;
            double red = 0.0, blue = 0.0;
            for (int x = static_cast<int>(area.x1); x < static_cast<int>(area.x2); ++x)
                for (int y = static_cast<int>(area.y1); y < static_cast<int>(area.y2); ++y) {
                    const uint32_t pixel = w.Pixel(x, y);
                    if (Red(pixel) > 120) {
                        ++light;
                        red += Red(pixel);
                        blue += Blue(pixel);
                    }
                }
            EXPECT_GT(light, 30);
            EXPECT_GT(red, 1.25 * blue) << light << " light pixels";
        }
    }
}

// The effects of a won level and of the statistics, a moment after they
// start: each lights its own place and leaves the rest of the screen alone.
TEST(GamePanelsPixels, TheWinAndStatisticsEffectsLightTheirPlaces)
{
    WindowHarness w{true};
    w.files.AddDirectory(std::string(ORV_BINARY_DIR) + "/media");
    SpriteManager sprites;
    struct Case {
        const char* effect;
        float seconds;
        std::vector<Vector2> emitters; // placed one by one by the game; empty: where the file puts them
        bool whole;                    // the game places the whole effect at the first point
        Rect lit, dark;                // some light inside `lit`, none inside `dark`
    } cases[] = {
        // Up the capsule at the right edge, not over the board.
        {"capsulelight", 0.8f, {}, false, {750, 120, 790, 500}, {100, 100, 600, 500}},
        // Over the board's middle, not on the capsule.
        {"level_completed", 0.3f, {}, false, {300, 260, 430, 380}, {745, 100, 800, 500}},
        // Along a row of the statistics, from the label to the value, inside the window.
        {"statistics", 0.25f, {{250, 293}, {400, 293}}, false, {250, 285, 590, 305}, {630, 250, 800, 340}},
        // On the first medal, not on the next ones.
        {"medal", 0.15f, {{294, 180}}, true, {280, 166, 308, 194}, {0, 0, 800, 120}},
    };
    const char* shots = std::getenv("ORV_PANEL_SHOTS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        ParticleSystem fx(std::string(c.effect) + ".particle", c.effect);
        ASSERT_GE(fx.GetEmitterCount(), c.emitters.size());
        if (c.whole)
            fx.SetPosition(c.emitters[0]);
        for (unsigned i = 0; i < c.emitters.size() && !c.whole; ++i)
            fx.SetEmitterPosition(i, c.emitters[i]);
        for (float t = 0.0f; t < c.seconds; t += 1.0f / 60.0f)
            fx.Update(1.0f / 60.0f);
        w.Frame([&] { fx.Render(); });
        if (shots)
            WriteTestFile(std::string(shots) + "/" + c.effect + ".png", EncodePng(800, 600, w.Screen()));
        auto count = [&](const Rect& r) {
            int n = 0;
            for (int x = static_cast<int>(r.x1); x < static_cast<int>(r.x2); x += 2)
                for (int y = static_cast<int>(r.y1); y < static_cast<int>(r.y2); y += 2) {
                    const uint32_t pixel = w.Pixel(x, y);
                    n += Red(pixel) + Green(pixel) > 300;
                }
            return n;
        };
        EXPECT_GT(count(c.lit), 10);
        EXPECT_EQ(count(c.dark), 0);
    }
}

} // namespace
