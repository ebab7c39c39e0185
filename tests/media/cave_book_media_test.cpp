// The cave's big book at the end of the game, as the finale writes it and the
// game screen then shows its prompt over it: every text of the book, the
// medal and the prompt read, none under another, and the book's lines stay on
// their pages.
#include "ArtData.h"
#include "TextFit.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

// The big book's pages on the screen, as media/art/cavescene.cpp draws it at
// its full size.
const Rect kLeftPage{59, 30, 385, 570}, kRightPage{415, 30, 741, 570};

bool Overlap(const Rect& a, const Rect& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

bool Inside(const Rect& r, const Rect& page)
{
    return r.x1 >= page.x1 && r.x2 <= page.x2 && r.y1 >= page.y1 && r.y2 <= page.y2;
}

std::string Show(const Rect& r)
{
    return "(" + std::to_string(int(r.x1)) + ", " + std::to_string(int(r.y1)) + ")-(" + std::to_string(int(r.x2)) +
           ", " + std::to_string(int(r.y2)) + ")";
}

struct CaveBookMedia : testing::Test {
    CaveBookMedia() { engine.files.AddDirectory(kMedia); }

    // The window made, its texts placed on the screen.
    GuiContainer* Window(const std::string& file, const std::string& name)
    {
        GuiContainer* window = engine.gui.CreateContainer(file, name);
        if (window)
            for (GuiElement* child : window->GetChildren()) {
                child->SetPosition(window->GetPosition());
                child->Update();
            }
        return window;
    }

    GuiHarness engine;
};

} // namespace

TEST_F(CaveBookMedia, ThePromptOverTheWrittenBookHidesNoneOfItsTexts)
{
    // The prompt: its text fills the window, so its area is the window's place.
    GuiContainer* prompt = Window("gamegui.gui", "Continue");
    ASSERT_NE(prompt, nullptr);
    auto* promptText = dynamic_cast<GuiText*>(prompt->GetGuiElement("Continue_Text"));
    ASSERT_NE(promptText, nullptr);
    EXPECT_EQ(Misfit(promptText->mCaption), "");
    const Rect place = promptText->mCaption.GetArea();

    // The left page: the player's name, rank and score under their labels.
    GuiContainer* left = Window("intro_text.gui", "BookTextLeft");
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->GetChildren().size(), 6u);
    for (GuiElement* child : left->GetChildren()) {
        auto* text = dynamic_cast<GuiText*>(child);
        ASSERT_NE(text, nullptr) << child->GetName();
        EXPECT_FALSE(Overlap(text->mCaption.GetArea(), place))
            << child->GetName() << " " << Show(text->mCaption.GetArea()) << " under the prompt " << Show(place);
        EXPECT_TRUE(Inside(text->mCaption.GetArea(), kLeftPage)) << child->GetName();
    }

    // The medal under them, at its own size once it has shrunk.
    AnimSprite* medal = engine.sprites.CreateAnimSpriteFromFile("intro_text.gui", "medals");
    ASSERT_GE(medal->GetFrameCount(), 1u);
    const Rect frame = medal->GetFrame(0);
    const Vector2 at = medal->GetPosition();
    const float hw = (frame.x2 - frame.x1) / 2, hh = (frame.y2 - frame.y1) / 2;
    const Rect medalPlace{at.x - hw, at.y - hh, at.x + hw, at.y + hh};
    EXPECT_FALSE(Overlap(medalPlace, place)) << "the medal " << Show(medalPlace);
    EXPECT_TRUE(Inside(medalPlace, kLeftPage)) << "the medal " << Show(medalPlace);

    // The closing lines on the right page, in the book's font.
    LuaScript script;
    ASSERT_EQ(script.DoFile("intro_text.gui", true), 0);
    Font* font = engine.fonts.GetFont(script.GetGlobal("BookFont").ToString());
    ASSERT_NE(font, nullptr);
    int lines = 0;
    ForEachElement(script.GetGlobal("BookText"), [&](const LuaObject& entry) {
        const std::string caption = entry.GetField("Caption").ToString();
        float x = 0, y = 0;
        ASSERT_TRUE(entry.GetField("Pos").GetFloats2(x, y)) << caption;
        Vector2 size;
        font->GetTextSize(caption, size);
        const Rect line{x, y, x + size.x, y + size.y};
        EXPECT_FALSE(Overlap(line, place)) << "\"" << caption << "\" " << Show(line) << " under the prompt";
        EXPECT_TRUE(Inside(line, kRightPage)) << "\"" << caption << "\" " << Show(line);
        ++lines;
    });
    EXPECT_GE(lines, 8);
}

// Each rank the book can name fits its place on the left page.
TEST_F(CaveBookMedia, EveryRankFitsItsPlace)
{
    GuiContainer* left = Window("intro_text.gui", "BookTextLeft");
    ASSERT_NE(left, nullptr);
    auto* rank = dynamic_cast<GuiText*>(left->GetGuiElement("BookTextLeft_Rank"));
    ASSERT_NE(rank, nullptr);
    LuaScript script;
    ASSERT_EQ(script.DoFile("intro_text.gui", true), 0);
    for (const char* name : {"RankTxt01", "RankTxt02", "RankTxt03"}) {
        const LuaObject value = script.GetGlobal(name);
        ASSERT_TRUE(value.IsString()) << name;
        rank->mCaption.SetText(value.ToString());
        EXPECT_EQ(Misfit(rank->mCaption), "") << name;
    }
}
