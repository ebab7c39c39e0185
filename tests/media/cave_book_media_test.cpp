// The cave's big book at the end of the game, as the finale writes it and the
// game screen then shows its prompt over it: every text of the book, the
// medal and the prompt read, none under another, and the book's lines stay on
// their pages. Before that, the small book lies on the pillar, below the
// prompt that waits for the click while the pillar rises.
#include "ArtData.h"
#include "TextFit.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "support/GuiHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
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

    // The screen rectangle of what a sprite of the cave's file draws at its
    // place: the part of its source rectangle that is not transparent.
    Rect Drawn(const std::string& table)
    {
        const Sprite* sprite = engine.sprites.CreateSpriteFromFile("cave_bk_ex.lua", table);
        if (!sprite)
            return {};
        const Rect source = sprite->GetSrcRect();
        const Vector2& at = sprite->GetPosition();
        const art::Image& sheet = Sheet();
        float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
        for (int y = int(source.y1); y < int(source.y2); ++y)
            for (int x = int(source.x1); x < int(source.x2); ++x)
                if (sheet.Alpha(x, y) > 0.1) {
                    x1 = std::min(x1, float(x));
                    y1 = std::min(y1, float(y));
                    x2 = std::max(x2, float(x + 1));
                    y2 = std::max(y2, float(y + 1));
                }
        if (x2 < x1)
            return {};
        return {at.x + x1 - source.x1, at.y + y1 - source.y1, at.x + x2 - source.x1, at.y + y2 - source.y1};
    }
    const art::Image& Sheet()
    {
        if (!mSheet)
            mSheet = std::make_unique<art::Image>(artdata::ReadPicture("cave_props.png"));
        return *mSheet;
    }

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
    std::unique_ptr<art::Image> mSheet;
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

// At the pillar stage the game waits for the click with its prompt over the
// middle of the screen while the pillar rises with the closed book: the book,
// at rest on the pillar's top, shows whole below the prompt.
TEST_F(CaveBookMedia, TheClosedBookOnThePillarShowsBelowThePrompt)
{
    GuiContainer* prompt = Window("gamegui.gui", "Continue");
    ASSERT_NE(prompt, nullptr);
    auto* promptText = dynamic_cast<GuiText*>(prompt->GetGuiElement("Continue_Text"));
    ASSERT_NE(promptText, nullptr);
    const Rect place = promptText->mCaption.GetArea();

    const Rect book = Drawn("book_01"), pillar = Drawn("pillar_02");
    ASSERT_GT(book.x2, book.x1) << "the closed book draws nothing";
    ASSERT_GT(pillar.x2, pillar.x1) << "the pillar draws nothing";
    EXPECT_FALSE(Overlap(book, place)) << "the prompt " << Show(place) << " hides the book " << Show(book);
    // It lies on the pillar's top slab, within its width.
    EXPECT_GE(book.y2, pillar.y1 + 2) << Show(book) << " floats over the pillar " << Show(pillar);
    EXPECT_LE(book.y2, pillar.y1 + 22) << Show(book) << " sinks into the pillar " << Show(pillar);
    EXPECT_GE(book.x1, pillar.x1);
    EXPECT_LE(book.x2, pillar.x2);
}
