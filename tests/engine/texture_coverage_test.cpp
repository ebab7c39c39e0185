// Where a picture shows anything and where it is opaque, as the render
// system draws large quads of it in parts.
#include "engine/Render/TextureCoverage.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Rect = TextureCoverage::Rect;

struct Picture {
    unsigned width, height;
    std::vector<uint32_t> texels;

    Picture(unsigned w, unsigned h, const std::function<uint32_t(unsigned, unsigned)>& alpha)
        : width(w), height(h), texels(size_t(w) * h)
    {
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                texels[size_t(y) * w + x] = alpha(x, y) << 24 | 0x336699;
    }
    uint32_t Alpha(int x, int y) const
    {
        // The picture repeats beyond its edges.
        const unsigned wx = static_cast<unsigned>((x % int(width) + int(width)) % int(width));
        const unsigned wy = static_cast<unsigned>((y % int(height) + int(height)) % int(height));
        return texels[size_t(wy) * width + wx] >> 24;
    }
    TextureCoverage Coverage() const
    {
        TextureCoverage coverage;
        coverage.Build(texels.data(), width * 4, width, height);
        return coverage;
    }
};

bool Inside(const Rect& r, unsigned x, unsigned y) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; }

// The parts cover every texel that a linear filter reading it or its
// neighbours could show (of an alpha at the floor or above), once; the
// opaque parts only texels whose neighbourhood is opaque; and nothing far
// from what shows.
void ExpectPartsFit(const Picture& picture, const TextureCoverage& coverage, int floor = 0)
{
    const uint32_t least = 1u << floor;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x) {
            int opaque = 0, seeThrough = 0;
            for (const Rect& r : coverage.GetOpaqueParts())
                opaque += Inside(r, x, y);
            for (const Rect& r : coverage.GetSeeThroughParts(floor))
                seeThrough += Inside(r, x, y);
            ASSERT_LE(opaque + seeThrough, 1) << x << ", " << y;
            bool shows = false, solid = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const uint32_t a = picture.Alpha(int(x) + dx, int(y) + dy);
                    shows = shows || a >= least;
                    solid = solid && a == 0xFF;
                }
            if (shows) {
                ASSERT_EQ(opaque + seeThrough, 1) << "a texel that may show is left out: " << x << ", " << y;
            }
            if (opaque) {
                ASSERT_TRUE(solid) << "an opaque part holds a texel near a see-through one: " << x << ", " << y;
            }
            // Nothing is drawn a whole block away from anything that shows.
            bool nearby = false;
            for (int dy = -int(TextureCoverage::kBlock); dy <= int(TextureCoverage::kBlock) && !nearby; ++dy)
                for (int dx = -int(TextureCoverage::kBlock); dx <= int(TextureCoverage::kBlock) && !nearby; ++dx)
                    nearby = picture.Alpha(int(x) + dx, int(y) + dy) >= least;
            if (!nearby) {
                ASSERT_EQ(opaque + seeThrough, 0) << "a part over nothing: " << x << ", " << y;
            }
        }
}

TEST(TextureCoverage, PartsCoverWhatShowsOnceAndOpaquePartsHoldOpaqueTexelsOnly)
{
    const struct {
        const char* what;
        Picture picture;
    } cases[] = {
        {"transparent on the left, opaque on the right, an edge between",
         Picture(96, 40, [](unsigned x, unsigned) { return x < 40   ? 0u
                                                           : x < 50 ? 128u
                                                                    : 255u; })},
        {"an opaque disc with a soft rim on nothing", Picture(100, 80,
                                                              [](unsigned x, unsigned y) {
                                                                  const int dx = int(x) - 50, dy = int(y) - 40,
                                                                            d = dx * dx + dy * dy;
                                                                  return d < 500 ? 255u : d < 700 ? 60u : 0u;
                                                              })},
        {"the last column alone, which the first shows through the repeat",
         Picture(64, 32, [](unsigned x, unsigned) { return x == 63 ? 255u : 0u; })},
        {"scattered dots",
         Picture(70, 50, [](unsigned x, unsigned y) { return (x * 7 + y * 13) % 97 == 0 ? 200u : 0u; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextureCoverage coverage = c.picture.Coverage();
        ASSERT_TRUE(coverage.IsWorthParts());
        ExpectPartsFit(c.picture, coverage);
    }
}

TEST(TextureCoverage, AFainterColourShowsLessOfAGlow)
{
    // A glow fading from 255 in the middle to 0 at the rim, as a particle's.
    const Picture glow(128, 128, [](unsigned x, unsigned y) {
        const double r = std::hypot(x + 0.5 - 64, y + 0.5 - 64) / 62;
        return r >= 1 ? 0u : static_cast<uint32_t>(255 * std::pow(1 - r, 2.2));
    });
    const TextureCoverage coverage = glow.Coverage();
    size_t covered = ~size_t(0);
    for (int floor = 0; floor < TextureCoverage::kFloors; ++floor) {
        SCOPED_TRACE(floor);
        if (!coverage.IsWorthParts(floor))
            continue;
        ExpectPartsFit(glow, coverage, floor);
        size_t area = 0;
        for (const Rect& r : coverage.GetSeeThroughParts(floor))
            area += size_t(r.x2 - r.x1) * (r.y2 - r.y1);
        for (const Rect& r : coverage.GetOpaqueParts())
            area += size_t(r.x2 - r.x1) * (r.y2 - r.y1);
        EXPECT_LE(area, covered);
        covered = area;
    }
    EXPECT_TRUE(coverage.IsWorthParts(4)) << "a faint glow shows only its middle";
    EXPECT_LT(covered, 128u * 128u / 2);
}

TEST(TextureCoverage, TheFloorIsTheLeastAlphaAColourLiftsPastTheAlphaTest)
{
    // A texel of alpha t in a colour of alpha a passes when t * a >= 127.5.
    const struct {
        uint32_t colourAlpha;
        int floor;
    } cases[] = {{255, 0}, {128, 0}, {100, 1}, {46, 1}, {25, 2}, {10, 3}, {2, 5}, {1, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextureCoverage::FloorFor(c.colourAlpha), c.floor) << c.colourAlpha;
        // Nothing below the floor passes; the floor itself may.
        EXPECT_LT(((1u << c.floor) - 1) * c.colourAlpha, 128u) << c.colourAlpha;
        if (c.floor + 1 < TextureCoverage::kFloors) {
            EXPECT_GE(((2u << c.floor) - 1) * c.colourAlpha, 120u) << c.colourAlpha;
        }
    }
}

TEST(TextureCoverage, OnlyPicturesWithEnoughToLeaveOutOrToDrawOpaqueGoInParts)
{
    const Picture opaque(40, 40, [](unsigned, unsigned) { return 255u; });
    EXPECT_TRUE(opaque.Coverage().IsWhollyOpaque());
    EXPECT_FALSE(opaque.Coverage().IsWorthParts()); // every quad of it is opaque whole
    const Picture hazy(64, 64, [](unsigned, unsigned) { return 100u; });
    EXPECT_FALSE(hazy.Coverage().IsWhollyOpaque());
    EXPECT_FALSE(hazy.Coverage().IsWorthParts());
    EXPECT_FALSE(TextureCoverage().IsWorthParts());
    EXPECT_FALSE(TextureCoverage().IsOpaque(0, 0, 1, 1)) << "a picture not built";
}

// Opaque only when every texel the filter may read is; a block of texels
// near a see-through one may count as not opaque as a whole.
TEST(TextureCoverage, AQuadIsOpaqueWhenEveryTexelItsFilterReadsIs)
{
    // Opaque but for a see-through square at texels 40..47 x 40..47; the
    // picture is 128 x 128, so a texel is 1/128 of the side.
    const Picture picture(128, 128,
                          [](unsigned x, unsigned y) { return x >= 40 && x < 48 && y >= 40 && y < 48 ? 30u : 255u; });
    const TextureCoverage coverage = picture.Coverage();
    const struct {
        float u1, v1, u2, v2;
        bool opaque;
        const char* what;
    } cases[] = {
        {0, 0, 1, 1, false, "the whole picture"},
        {0, 0, 0.2f, 0.2f, true, "the top-left corner, well away"},
        {0.5f, 0.5f, 1, 1, true, "the bottom-right quarter"},
        {0.25f, 0.25f, 0.5f, 0.5f, false, "over the see-through square"},
        {0, 0, 30 / 128.0f, 1, true, "a strip left of it, a block away"},
        {0, 0, 40 / 128.0f, 1, false, "a strip whose filter reaches it"},
        {1.5f, 1.5f, 1.75f, 1.75f, true, "beyond the edge, repeated: the bottom-right quarter again"},
        {0.95f, 0.0f, 1.05f, 0.2f, true, "across the right edge into the left, both opaque"},
        {-0.75f, 0.25f, -0.5f, 0.5f, false, "repeated onto the see-through square"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coverage.IsOpaque(c.u1, c.v1, c.u2, c.v2), c.opaque) << c.what;
}

} // namespace
