// World 5's cave drawn by OpenGL from its shipped media, as the player sees it
// at the prompt between levels: the sealed door at the start, the pillar with
// the open book once the door is gone, and the big book written full at the
// end of the finale. With ORV_CAVE_SHOTS set to a folder, each of those
// frames is also written there ("cave_door.png", "cave_book.png",
// "cave_finale.png") to look at.
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/scenes/CaveScene.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CavePixels : public testing::Test {
protected:
    CavePixels()
    {
        w.files.AddDirectory(ORV_BINARY_DIR "/media");
        ResetGameGlobals();
        gPlayerName = "Ann";
        gMedalTotal = 120;
        gSavedTotalScore = 98765;
        cave.Load();
    }
    ~CavePixels() override { ResetGameGlobals(); }

    // The scene run for that many seconds in frames of a thirtieth.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f)
            cave.Update(1.0f / 30.0f);
    }
    std::vector<uint32_t> Shot(const char* name)
    {
        w.Frame([&] { cave.Draw(); });
        std::vector<uint32_t> pixels = w.Screen();
        if (const char* folder = std::getenv("ORV_CAVE_SHOTS"))
            WriteTestFile(std::string(folder) + "/" + name, EncodePng(800, 600, pixels));
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * 800 + x]; }
    static int Brightness(uint32_t p) { return Red(p) + Green(p) + Blue(p); }

    WindowHarness w{true};
    SpriteManager sprites;
    ParticleManager particles;
    FontManager fonts;
    GuiManager gui;
    CaveScene cave;
};

} // namespace

TEST_F(CavePixels, TheDoorGivesWayToThePillarAndTheFinaleWritesTheBook)
{
    cave.SetStage(0);
    Run(1.0f);
    const std::vector<uint32_t> door = Shot("cave_door.png");
    // The door stands where the pillar will rise, and the hall is dark around it.
    const uint32_t doorway = At(door, 400, 300);

    for (int stage = 1; stage <= 6; ++stage) {
        cave.SetStage(stage);
        Run(stage == 6 ? 4.0f : 5.0f);
        if (stage < 6)
            cave.Finish();
    }
    const std::vector<uint32_t> book = Shot("cave_book.png");
    EXPECT_NE(At(book, 400, 300), doorway) << "the door is still there";
    // The open book lies on the pillar: its pages are pale.
    EXPECT_GT(Brightness(At(book, 380, 366)), 450);

    cave.SetStage(CaveScene::kFinale);
    for (int second = 0; second < 60 && cave.IsBusy(); ++second)
        Run(1.0f);
    ASSERT_FALSE(cave.IsBusy());
    Run(1.0f);
    const std::vector<uint32_t> finale = Shot("cave_finale.png");
    // The big book fills the screen; its pages hold the typed story in ink.
    EXPECT_GT(Brightness(At(finale, 250, 560)), 450) << "no paper on the left page";
    int ink = 0;
    for (int y = 60; y < 480; ++y)
        for (int x = 440; x < 740; ++x)
            ink += Brightness(At(finale, x, y)) < 250;
    EXPECT_GT(ink, 2000) << "no text on the right page";
}
