// The art kit's file writers and the font baker's glyph cells.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <fstream>

#include "media/ArtData.h"

using namespace artdata;

namespace {

art::Image HalfRedSquare()
{
    art::Image img(16, 8);
    img.Fill({1, 0, 0, 0.5});
    return img;
}

TEST(ArtKit, PngKeepsStraightColoursAtPartialAlpha)
{
    art::WritePng(HalfRedSquare(), "half.png");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, "half.png"));
    EXPECT_EQ(png.width, 16u);
    EXPECT_EQ(png.height, 8u);
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> data(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, data.data(), 0, nullptr));
    // Red stays full red: the canvas is premultiplied inside, the file is not.
    EXPECT_EQ(data[0], 255);
    EXPECT_EQ(data[1], 0);
    EXPECT_NEAR(data[3], 128, 1);
}

TEST(ArtKit, JpegWithAlphaWritesAPartnerOfTheSameSize)
{
    art::Image img(24, 16);
    cairo_t* cr = img.Cr();
    cairo_rectangle(cr, 0, 0, 12, 16);
    cairo_set_source_rgba(cr, 0, 0, 1, 1.0);
    cairo_fill(cr);
    cairo_rectangle(cr, 12, 0, 12, 16);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.25);
    cairo_fill(cr);
    art::WriteJpegWithAlpha(img, "tree.jpg");
    EXPECT_EQ(art::AlphaPictureName("tree.jpg"), "tree_a.jpg");
    EXPECT_TRUE(std::ifstream("tree_a.jpg").good());
    art::Image back = art::ReadJpeg("tree.jpg"); // merged with tree_a.jpg
    ASSERT_EQ(back.Width(), 24);
    ASSERT_EQ(back.Height(), 16);
    EXPECT_NEAR(back.Get(4, 8).a, 1.0, 0.03);
    EXPECT_NEAR(back.Get(20, 8).a, 0.25, 0.03);
    // The colour picture holds the straight colour, blue on both halves.
    art::Rgba faint = back.Get(20, 8);
    EXPECT_GT(faint.b, 0.85);
    EXPECT_LT(faint.r, 0.15);
}

std::vector<std::vector<double>> BakeGlyphs(const std::string& folder, const std::string& options)
{
    std::string command =
        std::string(FONTGEN_PATH) + " " + folder + " mono DejaVuSansMono.ttf 20 " + options + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Script fnt(folder + "/mono.fnt");
    EXPECT_EQ(fnt.Error(), "");
    return fnt.Rows({"CharList"});
}

TEST(ArtFontBaker, GlyphWidthIsTheAdvanceWidenedOnlyForTheOutline)
{
    // A monospaced face: every advance is the same, so every plain cell is too.
    auto plain = BakeGlyphs("plain", "");
    ASSERT_EQ(plain.size(), 95u);
    for (const auto& g : plain)
        EXPECT_EQ(g[3], plain[0][3]) << "glyph " << g[0];
    // An outline of 2 widens a cell by at most 4 and never narrows it; the blank
    // keeps its advance.
    auto outlined = BakeGlyphs("outlined", "outline=2");
    ASSERT_EQ(outlined.size(), 95u);
    EXPECT_EQ(outlined[0][3], plain[0][3]);
    for (size_t i = 0; i < outlined.size(); ++i) {
        EXPECT_GE(outlined[i][3], plain[i][3]);
        EXPECT_LE(outlined[i][3], plain[i][3] + 4);
        EXPECT_EQ(outlined[i][4], plain[i][4] + 4) << "the line height grows by the outline above and below";
    }
}

} // namespace
