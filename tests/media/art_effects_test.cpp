// The pictures of the particle effects and the beam ribbon.
#include <gtest/gtest.h>

#include <cmath>

#include <png.h>

#include "media/ArtData.h"

using namespace artdata;

namespace {

struct Texture {
    const char* name;
    int width, height;
    bool white; // white or light grey RGB (tinted by the effects); otherwise own colours
};

const Texture kTextures[] = {
    {"particle_dot.png", 64, 64, true},     {"particle_glow.png", 128, 128, true},
    {"particle_spark.png", 32, 32, true},   {"particle_star4.png", 64, 64, true},
    {"particle_star8.png", 64, 64, true},   {"particle_ring.png", 128, 128, true},
    {"particle_flare.png", 128, 128, true}, {"particle_ray.png", 128, 32, true},
    {"particle_puff.png", 64, 64, true},    {"particle_shard.png", 32, 32, true},
    {"particle_flake.png", 32, 32, true},   {"particle_arrow.png", 48, 48, false},
    {"particle_chain.png", 32, 32, false},  {"particle_stone.png", 32, 32, false},
    {"particle_swirl.png", 128, 128, true},
};

TEST(ArtParticles, CentredPicturesWithAClearBorder)
{
    for (const Texture& t : kTextures) {
        SCOPED_TRACE(t.name);
        art::Image p = ReadPicture(t.name);
        ASSERT_EQ(p.Width(), t.width);
        ASSERT_EQ(p.Height(), t.height);
        double sum = 0, cx = 0, cy = 0, border = 0;
        bool allWhite = true;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) {
                art::Rgba c = p.Get(x, y);
                if (x < 2 || y < 2 || x >= p.Width() - 2 || y >= p.Height() - 2)
                    border = std::max(border, c.a);
                sum += c.a;
                cx += c.a * (x + 0.5);
                cy += c.a * (y + 0.5);
                if (c.a > 0.1 && std::min({c.r, c.g, c.b}) < 0.75)
                    allWhite = false;
            }
        EXPECT_EQ(border, 0.0) << "the outer 2 pixels must be clear";
        ASSERT_GT(sum, 0);
        EXPECT_NEAR(cx / sum, p.Width() / 2.0, 4.0);
        EXPECT_NEAR(cy / sum, p.Height() / 2.0, 4.0);
        if (t.white) {
            EXPECT_TRUE(allWhite) << "tinted pictures are white or light grey";
        }
    }
}

TEST(ArtParticles, TransparentPixelsCarryTheirNeighboursColour)
{
    // Read raw bytes: a filtered draw blends the colour of clear pixels into the
    // edge, so the clear ring around a white dot must be white, not black.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, MediaPath("particle_dot.png").c_str()));
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> data(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, data.data(), 0, nullptr));
    // Find the first clear pixel on the middle row from the centre outwards.
    int y = 32;
    for (int x = 32; x < 64; ++x) {
        const unsigned char* px = &data[(size_t(y) * 64 + x) * 4];
        if (px[3] == 0) {
            EXPECT_GT(px[0], 200);
            EXPECT_GT(px[1], 200);
            EXPECT_GT(px[2], 200);
            return;
        }
    }
    FAIL() << "no clear pixel on the middle row";
}

TEST(ArtBeam, RibbonFadesFromTailToHeadAndAcrossItsHeight)
{
    art::Image p = ReadPicture("line01.png");
    EXPECT_GE(p.Width(), 19);
    auto column = [&](int x) {
        double sum = 0;
        for (int y = 0; y < p.Height(); ++y)
            sum += p.Alpha(x, y);
        return sum;
    };
    EXPECT_LT(column(1), 0.2);
    EXPECT_GT(column(p.Width() * 3 / 4), column(p.Width() / 4));
    int x = p.Width() * 3 / 4;
    EXPECT_GT(p.Alpha(x, p.Height() / 2), 0.5);
    EXPECT_LT(p.Alpha(x, 0), 0.1);
}

} // namespace
