#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiAlign.h"
#include "engine/Render/Sprite.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using platform::Vertex;

namespace {

class FontTest : public testing::Test {
protected:
    FontTest() { GuiHarness::WriteFixtureMedia(); }

    // A font of the given glyph list over "fixture.png".
    Font* Make(const std::string& name, const std::string& list)
    {
        // Writes the font file and loads it through the shared manager, so a name given twice
        // returns the font already read.
        WriteTestFile(name, "Image = \"fixture.png\"\nCharList = {" + list + "}\n");
        return h.fonts.GetFont(name);
    }

    // The top-left corner of every glyph quad that draw produced.
    std::vector<Vector2> Corners(const std::function<void()>& draw)
    {
        std::vector<Vertex> v = h.Drawn(draw);
        std::vector<Vector2> corners;
        // Every four vertices make one glyph quad, and the fourth is taken as its top-left corner.
        // A trailing partial quad is ignored.
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            corners.emplace_back(v[i + 3].x, v[i + 3].y);
        return corners;
    }

    GuiHarness h;
};

TEST_F(FontTest, TheListGivesTheCodeRangeGapsAndTheFirstOfTwinEntries)
{
    ReportCatcher none;
    // The second entry for 65 is ignored, as are the non-table 'x' and the rectangle-less {66}.
    // The count still spans codes 65 to 67.
    Font* plain = Make("plain.fnt", "{65, 0, 0, 10, 12}, {65, 40, 0, 30, 12}, 'x', {66}, {67, 10, 0, 8, 12}");
    EXPECT_EQ(plain->GetFirst(), 65);
    EXPECT_EQ(plain->GetLast(), 67);
    EXPECT_EQ(plain->GetCount(), 3);
    EXPECT_TRUE(plain->HasChar('A'));
    EXPECT_FALSE(plain->HasChar('B'));
    EXPECT_TRUE(plain->HasChar('C'));
    Vector2 size;
    plain->GetTextSize("ABC", size);
    // The first 65 is 10 wide and C is 8 wide, so the width is 18. Text with no glyphs measures 0
    // by 0, and no case here is reported.
    EXPECT_EQ(size, Vector2(18, 12)); // the first 65 is 10 wide; B has no glyph
    plain->GetTextSize("", size);
    EXPECT_EQ(size, Vector2(0, 0));
    plain->GetTextSize("zz\n", size);
    EXPECT_EQ(size, Vector2(0, 0));
    EXPECT_EQ(none.Count(), 0u);
}

TEST_F(FontTest, WrongFilesAreReportedAndDrawNothing)
{
    struct Case {
        const char* name;
        std::string text;
        size_t reports;
        int count;
    };
    const Case cases[] = {
        {"descending list", "Image = 'fixture.png' CharList = {{67, 0, 0, 8, 12}, {65, 0, 0, 10, 12}}", 1, 0},
        {"codes beyond a byte",
         "Image = 'fixture.png' CharList = {{65, 0, 0, 8, 12}, {2e9, 0, 0, 1, 1}, {-7, 0, 0, 1, 1}, {0/0, 0, 0, 1, 1}, "
         "{66, 0, 0, 8, 12}}",
         1, 2},
        {"no list", "Image = 'fixture.png'", 1, 0},
        {"no image", "CharList = {{65, 0, 0, 8, 12}}", 1, 1},
        {"missing file", "", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string(c.name) + ".fnt";
        for (char& ch : file)
            if (ch == ' ')
                ch = '_';
        // An empty text leaves the file unwritten, which gives the three reports of the
        // missing-file case.
        if (!c.text.empty())
            WriteTestFile(file, c.text);
        ReportCatcher reports;
        Font* font = h.fonts.GetFont(file);
        EXPECT_EQ(reports.Count(), c.reports);
        EXPECT_EQ(font->GetCount(), c.count);
        // A font without image or glyphs draws nothing and never crashes.
        auto drawn = Corners([&] {
            font->DrawText(Vector2(0, 0), "AB");
            font->DrawTextWrapped(Rect(0, 0, 100, 100), "A B", kAlignCenterH, Colour(1, 1, 1, 1));
        });
        // Only a font without image or glyphs must draw nothing. The no-image case still has one
        // glyph.
        if (!font->GetImage() || c.count == 0) {
            EXPECT_TRUE(drawn.empty());
        }
    }
}

TEST_F(FontTest, TheManagerSharesOneFontPerLowerCasedName)
{
    WriteTestFile("title.fnt", "Image = 'fixture.png' CharList = {{65, 0, 0, 8, 12}}");
    Font* a = h.fonts.GetFont("Title.fnt");
    EXPECT_EQ(h.fonts.GetFont("title.fnt"), a);
    WriteTestFile("title.fnt", "Image = 'fixture.png' CharList = {{66, 0, 0, 8, 12}}");
    // The file was rewritten to hold only B, but the font read first still has A, so a name is
    // loaded once whatever its case.
    EXPECT_TRUE(h.fonts.GetFont("TITLE.FNT")->HasChar('A')); // never read again
}

TEST_F(FontTest, DrawingAtAPointKeepsOneLineAndTheColour)
{
    Font* font = h.fonts.GetFont("fixture.fnt");
    font->GetImage()->SetColour(Colour(1, 0, 0, 1));
    auto corners = Corners([&] { font->DrawText(Vector2(10.7f, 5.2f), "A\nB"); });
    // The point is truncated to (10, 5). The line feed draws nothing, takes no width and starts no
    // new line, so B follows A at 20.
    EXPECT_EQ(corners, (std::vector<Vector2>{{10, 5}, {20, 5}}));
    EXPECT_EQ(font->GetImage()->GetColour(), Colour(1, 0, 0, 1));
}

TEST_F(FontTest, DrawingInARectangleAligns)
{
    Font* font = h.fonts.GetFont("fixture.fnt");
    font->GetImage()->SetColour(Colour(0, 1, 0, 1));
    struct Case {
        const char* text;
        int flags;
        std::vector<Vector2> corners;
    };
    const Case cases[] = {
        // 51 wide in 100..300: 200 - 51 / 2 (whole numbers) = 175.
        {"AAAAA!", kAlignCenterH, {{175, 0}, {185, 0}, {195, 0}, {205, 0}, {215, 0}, {225, 0}}},
        {"AB", kAlignRight, {{280, 0}, {290, 0}}},
        {"A", kAlignCenterV, {{100, 40}}},
        {"A", kAlignBottom, {{100, 80}}},
        {"AB", kAlignLeft | kAlignTop, {{100, 0}, {110, 0}}},
        // Several lines: one block, each line aligned by its own width.
        {"A\nBCD", kAlignCenterH | kAlignCenterV, {{195, 30}, {185, 50}, {195, 50}, {205, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto corners = Corners([&] { font->DrawText(Rect(100, 0, 300, 100), c.text, c.flags, Colour(1, 1, 1, 1)); });
        EXPECT_EQ(corners, c.corners);
    }
    // The colour is the text's while it draws, and the image's own afterwards.
    EXPECT_EQ(font->GetImage()->GetColour(), Colour(0, 1, 0, 1));
    h.Drawn([&] { font->DrawText(Rect(0, 0, 100, 100), "A", 0, Colour(1, 1, 1, 0.5f)); });
    ASSERT_FALSE(h.Device().mDraws.empty());
    // The text's alpha of 0.5 shows as 0x80 in the colour's top byte, even though the image's own
    // colour is opaque.
    EXPECT_EQ(h.Device().mDraws.back().vertices[0].colour >> 24, 0x80u);
}

TEST_F(FontTest, WordWrapBreaksAsTheTextAndTheWidthSay)
{
    Font* font = h.fonts.GetFont("fixture.fnt"); // every glyph 10 wide, the blank too
    struct Case {
        const char* name;
        const char* text;
        float width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"a word wider than the box stays alone", "abcdefghijklmn xy z", 100, "abcdefghijklmn \nxy z "},
        {"exact fit", "abcd efgh ij k", 100, "abcd efgh \nij k "},
        {"one short of a fit", "abcd efgh ij k", 99, "abcd \nefgh ij k "},
        {"a line feed ends the line", "ab\ncd ef", 100, "ab \ncd ef "},
        {"a word before a line feed that does not fit", "abcdefgh ijk\nl", 100, "abcdefgh \nijk \nl "},
        {"the last word never moves", "abcdefgh ijklmnop", 100, "abcdefgh ijklmnop "},
        {"two blanks in a row", "ab  cd", 100, "ab  cd "},
        {"the empty text", "", 100, " "},
        {"no width", "ab cd ef", 0, "ab \ncd ef "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Drawn([&] { font->DrawTextWrapped(Rect(0, 0, c.width, 100), c.text, 0, Colour(1, 1, 1, 1)); });
        // The wrap buffer holds the broken text: each line ends in a blank, and lines are split by
        // a line feed. At width 100, "abcd efgh " fits exactly. At 99 it does not, so the line
        // breaks after "abcd ".
        EXPECT_EQ(font->GetWrapBuffer(), c.wrapped);
    }
}

} // namespace
