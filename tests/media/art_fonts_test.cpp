// The baked fonts: what the engine's font reader and the text drawing rely on.
#include <gtest/gtest.h>

#include "media/ArtData.h"

using namespace artdata;

namespace {

// Parameterised by a font's base name: each instantiation loads name.fnt and checks it against the
// picture it names.
class ArtFonts : public testing::TestWithParam<const char*> {};

TEST_P(ArtFonts, GlyphListCoversPrintableAsciiWithOneLineHeight)
{
    std::string name = GetParam();
    Script fnt(name + ".fnt");
    ASSERT_EQ(fnt.Error(), "");
    std::string image = fnt.String({"Image"});
    EXPECT_EQ(image, name + ".png");
    art::Image picture = ReadPicture(image);

    auto glyphs = fnt.Rows({"CharList"});
    // Each row is code, x, y, width, height; 95 rows are exactly the printable codes 32 to 126.
    ASSERT_EQ(glyphs.size(), 95u);
    std::vector<Rect> rects;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        ASSERT_EQ(g.size(), 5u) << "entry " << i;
        EXPECT_EQ(g[0], 32.0 + i) << "codes must run 32..126 in order";
        EXPECT_EQ(g[4], glyphs[0][4]) << "glyph " << g[0] << ": every glyph has the line height";
        EXPECT_GT(g[3], 0) << "glyph " << g[0] << " has no advance";
        // A row such as {65, 10, 0, 12, 24} gives the cell (10, 0)-(22, 24).
        Rect r{g[1], g[2], g[1] + g[3], g[2] + g[4]};
        EXPECT_GE(r.x1, 0);
        EXPECT_GE(r.y1, 0);
        EXPECT_LE(r.x2, picture.Width());
        EXPECT_LE(r.y2, picture.Height());
        // Each cell is tested against every earlier one; cells that only share an edge pass,
        // because the comparisons use <=.
        for (const Rect& o : rects)
            EXPECT_TRUE(r.x2 <= o.x1 || o.x2 <= r.x1 || r.y2 <= o.y1 || o.y2 <= r.y1)
                << "glyph " << g[0] << " overlaps another";
        rects.push_back(r);
    }
    // The blank is empty, a letter is not, and glyphs are white (tinted by the caller).
    EXPECT_EQ(Coverage(picture, rects[0], 0.02), 0.0);
    // Cells are indexed by code minus 32, which holds because the codes were checked to run in
    // order from 32.
    Rect m = rects['M' - 32];
    EXPECT_GT(Coverage(picture, m), 0.05);
    double brightest = 0;
    for (int y = int(m.y1); y < int(m.y2); ++y)
        for (int x = int(m.x1); x < int(m.x2); ++x) {
            art::Rgba c = picture.Get(x, y);
            // Only nearly opaque pixels count, and the smallest channel is kept, so a pixel scores
            // high only if it is near white.
            if (c.a > 0.9)
                brightest = std::max(brightest, std::min({c.r, c.g, c.b}));
        }
    EXPECT_GT(brightest, 0.95);

    std::vector<double> bar;
    if (fnt.Push({"CursorRect"}) == LUA_TTABLE)
        for (int i = 1; i <= 4; ++i) {
            lua_rawgeti(fnt.L(), -1, i);
            bar.push_back(lua_tonumber(fnt.L(), -1));
            lua_pop(fnt.L(), 1);
        }
    // Push leaves one value on the stack whether or not it is a table, so it is popped in both
    // cases.
    lua_pop(fnt.L(), 1);
    // A missing or non-table CursorRect leaves bar empty and stops the test here.
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_GT(Coverage(picture, {bar[0], bar[1], bar[2], bar[3]}, 0.5), 0.5);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, ArtFonts,
                         testing::Values("title", "font10", "gui_small", "gui_large", "intro", "bookfont"));

TEST(ArtFontsLicence, DejaVuNoticeTravelsWithTheFonts)
{
    FILE* f = std::fopen(MediaPath("dejavu-licence.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[512] = {};
    // Reads at most 511 bytes, so the name must appear near the start of the notice.
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_NE(std::string(text, n).find("Bitstream"), std::string::npos);
}

} // namespace
