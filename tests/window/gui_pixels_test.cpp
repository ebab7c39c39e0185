// The sample window drawn by OpenGL with the GUI skin and fonts of the data
// directory: frame, panel, buttons and text land where the window file says.
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Render/SpriteManager.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(GuiPixels, TheSampleWindowShowsItsFramePanelButtonsAndTexts)
{
    WindowHarness w{true};
    w.files.AddDirectory(std::string(ORV_BINARY_DIR) + "/media");
    SpriteManager sprites;
    FontManager fonts;
    GuiManager gui;
    GuiContainer* sample = gui.CreateContainer("sample.gui", "Sample");
    GuiList* list = Find<GuiList>(sample, "Sample_List");
    ASSERT_NE(list, nullptr);
    for (const char* name : {"Ash", "Birch", "Cedar", "Elm", "Fir", "Oak", "Yew"})
        list->AddItem(name, 0, true);
    list->SetSelected(1);
    // The window is centred: 520 x 400 from (140, 100).
    ASSERT_EQ(sample->GetPosition(), Vector2(140, 100));
    for (GuiElement* child : sample->GetChildren()) {
        child->SetPosition(sample->GetPosition());
        child->Update();
    }
    w.Frame([&] { sample->Render(); });

    w.WriteShotIfAsked("ORV_GUI_SHOT");

    // Outside the frame, the clear colour.
    EXPECT_EQ(w.Pixel(130, 300), kClearColour);
    EXPECT_EQ(w.Pixel(670, 300), kClearColour);
    // The panel inside the frame is a dark violet over the blue, on every tile.
    for (int x : {200, 400, 600}) {
        uint32_t panel = w.Pixel(x, 460);
        EXPECT_LT(Green(panel), 60) << x;
        EXPECT_GT(Red(panel), Green(panel)) << x;
    }
    // The gilded border along the top edge, tiled all the way.
    for (int x : {180, 300, 420, 620}) {
        uint32_t gold = w.Pixel(x, 104);
        EXPECT_GT(Red(gold), 120) << x;
        EXPECT_GT(Red(gold), Blue(gold)) << x;
    }
    // The OK button (230..390, 420..460) is violet and brighter than the panel,
    // and its caption puts light glyph pixels in its middle.
    uint32_t button = w.Pixel(240, 440);
    EXPECT_GT(Blue(button), 80);
    int light = 0;
    for (int x = 290; x < 330; ++x)
        for (int y = 430; y < 450; ++y)
            light += Green(w.Pixel(x, y)) > 200;
    EXPECT_GT(light, 10);
    // The title text "Sample window" across the top.
    light = 0;
    for (int x = 300; x < 500; x += 2)
        for (int y = 160; y < 192; y += 2)
            light += Red(w.Pixel(x, y)) > 220 && Green(w.Pixel(x, y)) > 180;
    EXPECT_GT(light, 20);
}

} // namespace
