// The start-up art: the loading screen with its progress bar, and the cursor.
#include <gtest/gtest.h>

#include "media/ArtData.h"

using namespace artdata;

namespace {

double Brightness(const art::Image& p, const Rect& r)
{
    double sum = 0;
    int n = 0;
    for (int y = int(r.y1); y < int(r.y2); ++y)
        for (int x = int(r.x1); x < int(r.x2); ++x, ++n) {
            art::Rgba c = p.Get(x, y);
            sum += (c.r + c.g + c.b) / 3;
        }
    return n ? sum / n : 0;
}

TEST(ArtLoadingScreen, HoldsTheScreenAndTheFilledBarBelowIt)
{
    art::Image p = ReadPicture("loading_bk.jpg");
    EXPECT_EQ(p.Width(), 800);
    EXPECT_GE(p.Height(), 658);
    // The bar's picture (224, 627)-(578, 658) is drawn over (224, 502): the groove
    // there is dark, the bar bright; both have the same frame at their ends.
    Rect groove{230, 506, 572, 529}, bar{230, 631, 572, 654};
    EXPECT_LT(Brightness(p, groove), 0.2);
    EXPECT_GT(Brightness(p, bar), 0.6);
    EXPECT_NEAR(Brightness(p, {224, 502, 226, 533}), Brightness(p, {224, 627, 226, 658}), 0.05);
}

TEST(ArtCursor, AnimatedFramesWithTheTipAtTheTopLeft)
{
    Script lua("cursor.lua");
    ASSERT_EQ(lua.Error(), "");
    std::string image = lua.String({"cursor", "Image"});
    ASSERT_EQ(image, "cursor.png");
    art::Image p = ReadPicture(image);
    auto frames = SpriteFrames(lua, "cursor", p.Width(), p.Height());
    ASSERT_GE(frames.size(), 2u);
    EXPECT_GT(lua.Number({"cursor", "Animation", "Speed"}), 0);
    EXPECT_GT(lua.Number({"cursor", "Animation", "Loop"}), 0);
    for (const Rect& f : frames) {
        EXPECT_LE(f.x2, p.Width());
        EXPECT_LE(f.y2, p.Height());
        // The hot spot is the frame's top-left corner: the tip must be there.
        EXPECT_GT(p.Alpha(int(f.x1) + 1, int(f.y1) + 1), 0.5);
        EXPECT_GT(Coverage(p, f), 0.1);
    }
}

} // namespace
