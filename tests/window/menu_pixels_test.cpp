// The main menu's media drawn by OpenGL in the order the menu draws them: the
// layered background with its title, the sparkles on the title, the
// waterfall's effects, the menu window and the light over its Play button;
// then every dialog over the dimmed menu. With ORV_MENU_SHOTS set to a
// folder, each frame is also written there as a picture.
#include "GameWindowBed.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Moveable.h"
#include "game/scenes/Scene.h"
#include "game/screens/UnsavedTexts.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 30.0f;

class MenuPixels : public testing::Test {
protected:
    MenuPixels()
    {
        scene.LoadSceneTable("menu_bk.lua", "menu_bk");
        title.Load("menu_bk.lua", "Title");
        menu = gui.CreateContainer("mainmenu.gui", "MainMenu");
        Place(menu);
        Find<GuiText>(menu, "MainMenu_Welcome")->mCaption.SetText("Welcome, Annabelle!");
        dim->SetColour(Colour(0, 0, 0, 0.4f));
        // As the menu does on its first show: the waterfall is already flowing.
        for (int i = 0; i < 50; ++i)
            waterfall.Update(0.1f);
    }

    // The widgets take their places as the window's update gives them.
    static void Place(GuiContainer* window)
    {
        for (GuiElement* child : window->GetChildren()) {
            child->SetPosition(window->GetPosition());
            child->Update();
        }
    }

    // Runs the menu to `t` seconds: a sparkle on the next title point every
    // fifth of a second, the button light started at `lightAt`.
    void RunTo(float t, float lightAt)
    {
        for (; now < t; now += kStep) {
            scene.UpdateLayout(kStep, now + kStep);
            waterfall.Update(kStep);
            waterfallLight.Update(kStep);
            if (now < lightAt && now + kStep >= lightAt)
                buttonLight.Restart();
            buttonLight.Update(kStep);
            sparkleTimer += kStep;
            if (sparkleTimer > 0.2f && title.GetSize() > 0) {
                sparkleTimer = 0.0f;
                sparkleSource.SetPosition(title.GetValue(static_cast<uint16_t>(nextKey++ % title.GetSize())));
                sparkles.push_back(std::make_unique<ParticleSystem>());
                sparkles.back()->CopyFrom(sparkleSource);
            }
            for (auto& s : sparkles)
                s->Update(kStep);
        }
    }

    void DrawMenu()
    {
        scene.DrawLayout(now);
        for (auto& s : sparkles)
            s->Render();
        waterfall.Render();
        waterfallLight.Render();
        menu->Render();
        buttonLight.Render();
    }

    void Shot(const std::string& name)
    {
        if (const char* folder = std::getenv("ORV_MENU_SHOTS"))
            WriteTestFile(std::string(folder) + "/" + name + ".png", EncodePng(800, 600, w.Screen()));
    }

    WindowHarness w{true};
    // The data directory comes first: the effects below load as the fixture is made.
    bool mediaFound = (w.files.AddDirectory(ORV_BINARY_DIR "/media"), true);
    SpriteManager sprites;
    FontManager fonts;
    GuiManager gui;
    Scene scene;
    Moveable title;
    GuiContainer* menu = nullptr;
    Sprite* dim = sprites.CreateSprite("empty");
    ParticleSystem waterfall{"menu_waterfall.particle", "menu_waterfall"};
    ParticleSystem waterfallLight{"menu_waterfall_l.particle", "menu_waterfall_l"};
    ParticleSystem buttonLight{"butlight.particle", "butlight"};
    ParticleSystem sparkleSource{"titlelight.particle", "titlelight"};
    std::vector<std::unique_ptr<ParticleSystem>> sparkles;
    float now = 0.0f, sparkleTimer = 0.0f;
    int nextKey = 0;
};

std::vector<uint32_t> Rgb(std::vector<uint32_t> pixels)
{
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

TEST_F(MenuPixels, TheMenuCoversTheScreenItsWaterFallsAndItsTitleSparkles)
{
    ASSERT_GE(scene.GetObjects().size(), 5u);
    RunTo(8.0f, 7.6f);
    w.Frame([&] { DrawMenu(); });
    Shot("menu");
    const std::vector<uint32_t> early = Rgb(w.Screen());
    RunTo(8.5f, 7.6f);
    w.Frame([&] { DrawMenu(); });
    const std::vector<uint32_t> later = Rgb(w.Screen());
    ASSERT_EQ(early.size(), 800u * 600u);
    int cleared = 0, fallMoved = 0;
    for (size_t i = 0; i < early.size(); ++i) {
        cleared += early[i] == kClearColour;
        const int x = static_cast<int>(i % 800), y = static_cast<int>(i / 800);
        fallMoved += x >= 160 && x < 190 && y >= 260 && y < 440 && early[i] != later[i];
    }
    EXPECT_LT(cleared, 100) << "the background leaves the screen uncovered";
    EXPECT_GT(fallMoved, 1000) << "the water does not fall";
    // The title's letters are gold where the sparkles appear.
    ASSERT_GE(title.GetSize(), 8);
    int gold = 0;
    for (int i = 0; i < title.GetSize(); ++i) {
        const Vector2& p = title.GetValue(static_cast<uint16_t>(i));
        const uint32_t pixel = early[static_cast<size_t>(p.y) * 800 + static_cast<size_t>(p.x)];
        gold += Red(pixel) > 200 && Green(pixel) > 140 && Blue(pixel) < Red(pixel);
    }
    EXPECT_GE(gold, title.GetSize() * 3 / 4);
}

TEST_F(MenuPixels, EveryDialogShowsOverTheDimmedMenu)
{
    const struct {
        const char* file;
        const char* window;
        const char* title; // its title text
        const char* under; // a dialog it is drawn over, or ""
    } dialogs[] = {
        {"playername.gui", "FirstPlayerName", "FirstPlayerName_Title", ""},
        {"profiles.gui", "Profiles", "Profiles_Title", ""},
        {"playername.gui", "PlayerName", "PlayerName_Title", "Profiles"},
        {"deleteplayer.gui", "DeletePlayer", "DeletePlayer_Title", "Profiles"},
        {"deleteplayer.gui", "DeleteLastPlayer", "DeleteLastPlayer_Title", "Profiles"},
        {"continuegame.gui", "ContinueGame", "ContinueGame_Title", ""},
        {"continuegame.gui", "NewGame", "NewGame_Title", "ContinueGame"},
        {"options.gui", "Options", "Options_Title", ""},
    };
    GuiContainer* profiles = gui.CreateContainer("profiles.gui", "Profiles");
    auto* list = Find<GuiList>(profiles, "Profiles_List");
    ASSERT_NE(list, nullptr);
    for (const char* name : {"Annabelle", "Bartholomw", "Cid", "Dora", "Emerald", "Finn", "Gwendolyn"})
        list->AddItem(name, 0, true);
    list->SetSelected(1);
    Place(profiles);
    GuiContainer* continueGame = gui.CreateContainer("continuegame.gui", "ContinueGame");
    Place(continueGame);
    RunTo(6.0f, 5.9f);
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.window);
        GuiContainer* window = std::string(d.window) == "Profiles"       ? profiles
                               : std::string(d.window) == "ContinueGame" ? continueGame
                                                                         : gui.CreateContainer(d.file, d.window);
        // What the menu fills in before it shows a dialog.
        if (auto* name = Find<GuiText>(window, "DeletePlayer_Text_Name"))
            name->mCaption.SetText("Bartholomw");
        if (auto* music = Find<GuiSlider>(window, "Options_Music"))
            music->SetValue(0.6f);
        if (auto* sound = Find<GuiSlider>(window, "Options_Sound"))
            sound->SetValue(0.85f);
        if (auto* windowed = Find<GuiCheckBox>(window, "Options_Windowed"))
            windowed->SetChecked(true);
        if (auto* tips = Find<GuiCheckBox>(window, "Options_Tips"))
            tips->SetChecked(true);
        Place(window);
        GuiContainer* under = std::string(d.under) == "Profiles"       ? profiles
                              : std::string(d.under) == "ContinueGame" ? continueGame
                                                                       : nullptr;
        w.Frame([&] {
            DrawMenu();
            if (under) {
                dim->DrawScale(0, 0, 800, 600);
                under->Render();
            }
            dim->DrawScale(0, 0, 800, 600);
            window->Render();
        });
        Shot(d.window);
        // The title's glyphs are light over the dark panel.
        GuiText* title = Find<GuiText>(window, d.title);
        ASSERT_NE(title, nullptr);
        const Rect& area = title->mCaption.GetArea();
        EXPECT_GT(CountLightPixels(w, area), 15);
    }
}

// The notice under the menu after saves that failed shows both its lines,
// what was not saved and why, over the painting below the window.
TEST_F(MenuPixels, TheNoticeOfSavesThatFailedShowsBothItsLines)
{
    GuiText* notice = Find<GuiText>(menu, "MainMenu_Notice");
    ASSERT_NE(notice, nullptr);
    RunTo(6.0f, 5.9f);
    const Rect area = notice->mCaption.GetArea();
    const float middle = (area.y1 + area.y2) / 2;
    const Rect lines[] = {Rect(area.x1, area.y1, area.x2, middle), Rect(area.x1, middle, area.x2, area.y2)};
    w.Frame([&] { DrawMenu(); });
    const int before[] = {CountLightPixels(w, lines[0]), CountLightPixels(w, lines[1])};
    notice->mCaption.SetText(
        NotSavedNoticeText({{"User0.dat", SaveTrouble::DiskFull}, {"Settings.dat", SaveTrouble::DiskFull}}));
    w.Frame([&] { DrawMenu(); });
    Shot("notice");
    EXPECT_GT(CountLightPixels(w, lines[0]), before[0] + 40) << "what was not saved";
    EXPECT_GT(CountLightPixels(w, lines[1]), before[1] + 20) << "why";
}

} // namespace
