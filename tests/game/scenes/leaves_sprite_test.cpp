// The leaves decoration: its layout entry, each leaf's sway and colour, and
// the one sheet that draws them.
#include "engine/Util/Colour.h"
#include "game/scenes/LeavesSprite.h"
#include "support/SpriteHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vertex;

namespace {

class LeavesSpriteTest : public testing::Test {
protected:
    // The 64 x 32 picture holds both rects of kTwoPictures.
    LeavesSpriteTest() { SpriteHarness::WritePicture("leaves.png", 64, 32); }

    // A cluster on "leaves.png" from the text of its entry's other keys.
    void Load(const std::string& keys)
    {
        // h.Table reads the text and returns the table named "entry" from it.
        leaves.Load(h.Table("entry = { Image = 'leaves.png', " + keys + " }", "entry"));
    }
    // n leaves of picture `picture` along a line, at rest angle 0.
    static std::string Line(int n, const std::string& picture = "0")
    {
        std::string list = "LeavesList = {";
        // Leaf i sits at (10 * i, 100) with angle 0, scale 1, the given picture and a white tint.
        // Lua accepts the trailing comma.
        for (int i = 0; i < n; ++i)
            list += "{" + std::to_string(10 * i) + ", 100, 0, 1, " + picture + ", 1, 1, 1, 1},";
        return list + "}";
    }
    // The angle of each drawn quad: the turn of its bottom edge.
    std::vector<float> Angles(float t)
    {
        const std::vector<Vertex> v = h.Drawn([&] { leaves.Draw(t); });
        std::vector<float> angles;
        // Each leaf is four vertices. The angle is that of the edge from vertex 0 to vertex 1, and
        // a partial quad at the end is ignored.
        for (size_t q = 0; q + 3 < v.size(); q += 4)
            angles.push_back(std::atan2(v[q + 1].y - v[q].y, v[q + 1].x - v[q].x));
        return angles;
    }

    SpriteHarness h;
    LeavesSprite leaves;
};

// Picture 1 is 32 wide and 16 high, the size the centring check uses.
constexpr const char* kTwoPictures = "SrcRectList = { {0, 0, 32, 32, 0, 0}, {32, 0, 64, 16, 0, 0} }";

} // namespace

TEST_F(LeavesSpriteTest, EntriesWithoutAllTheirNumbersArePassedOver)
{
    // The rect with five numbers, the string 'x', the leaf with eight numbers and the leaf with
    // 'five' are all skipped. That leaves two pictures and two leaves, with the last rect's two
    // trailing numbers as the offset (-4, 8).
    Load(R"(SrcRectList = { {0, 0, 32, 32, 0, 10}, {1, 2, 3, 4, 5}, 'x', {32, 0, 64, 16, -4, 8} },
            LeavesList = { {300, 200, 0.3, 1.5, 1, 1, 0.8, 0.6, 1},
                           {1, 2, 3, 4, 5, 6, 7, 8},
                           {1, 2, 3, 4, 'five', 6, 7, 8, 9},
                           {320, 210, -0.4, 0.8, 1.7, 1, 1, 1, 1} })");
    EXPECT_EQ(leaves.GetVelocity(), LeavesSprite::kDefaultVelocity);
    ASSERT_EQ(leaves.GetPictures().size(), 2u);
    EXPECT_EQ(leaves.GetPictures()[1].rect, Rect(32, 0, 64, 16));
    EXPECT_EQ(leaves.GetPictures()[1].offset, Vector2(-4, 8));
    ASSERT_EQ(leaves.GetLeaves().size(), 2u);
    const LeafRecord& first = leaves.GetLeaves().front();
    EXPECT_EQ(first.pos, Vector2(300, 200));
    EXPECT_FLOAT_EQ(first.angle, 0.3f);
    EXPECT_FLOAT_EQ(first.scale, 1.5f);
    EXPECT_EQ(first.rectIndex, 1);
    EXPECT_EQ(first.tint, Colour(1, 0.8f, 0.6f, 1));
    // Only the tint comes from the entry; each leaf's own colour starts white.
    EXPECT_EQ(first.colour, Colour(1, 1, 1, 1));
    EXPECT_EQ(leaves.GetLeaves().back().rectIndex, 1); // 1.7 is picture 1
}

TEST_F(LeavesSpriteTest, APictureNumberOutsideThePicturesIsNeverDrawn)
{
    const struct {
        const char* picture;
        bool drawn;
    } cases[] = {
        {"0", true},  {"1.9", true}, {"-0.5", true}, // toward zero: picture 0
        {"2", false}, {"-1", false}, {"1e12", false}, {"-1e12", false}, {"1e30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        LeavesSprite one;
        one.Load(
            h.Table(std::string("entry = { Image = 'leaves.png', ") + kTwoPictures + ", " + Line(1, c.picture) + " }",
                    "entry"));
        EXPECT_EQ(h.Drawn([&] { one.Draw(1.0f); }).size(), c.drawn ? 4u : 0u);
    }
}

TEST_F(LeavesSpriteTest, NeighbouringLeavesSwayAtTheirOwnPaceInACycleOfEighteen)
{
    Load(std::string(kTwoPictures) + ", Velocity = 1, " + Line(20));
    // The factor of the n-th leaf drawn: up to 1.6, down to -0.2 and up again.
    const float phases[20] = {1.0f, 1.2f, 1.4f,  1.6f, 1.4f, 1.2f, 1.0f, 0.8f, 0.6f, 0.4f,
                              0.2f, 0.0f, -0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};
    for (float t : {0.7f, 2.0f}) {
        const std::vector<float> angles = Angles(t);
        ASSERT_EQ(angles.size(), 20u);
        for (int i = 0; i < 20; ++i)
            EXPECT_NEAR(angles[i], std::sin(phases[i] * t), 1e-4) << "leaf " << i << " at " << t;
    }
}

TEST_F(LeavesSpriteTest, TheSwayIsTheVelocityAboutTheRestAngle)
{
    Load(std::string(kTwoPictures) +
         ", LeavesList = { {100, 100, 0.5, 1, 0, 1, 1, 1, 1}, {200, 100, 0, 2, 1, 1, 1, 1, 1} }");
    for (float t : {0.0f, 0.4f, 1.3f}) {
        const std::vector<float> angles = Angles(t);
        ASSERT_EQ(angles.size(), 2u);
        // Without a Velocity key, these checks expect a sway of 0.05 about the rest angle. The
        // first two drawn leaves take phases 1.0 and 1.2.
        EXPECT_NEAR(angles[0], 0.5f + 0.05f * std::sin(1.0f * t), 1e-5) << t;
        EXPECT_NEAR(angles[1], 0.05f * std::sin(1.2f * t), 1e-5) << t;
    }
    // The second leaf: picture 1 (32 x 16) at scale 2, centred on its place.
    const std::vector<Vertex> v = h.Drawn([&] { leaves.Draw(0.0f); });
    ASSERT_EQ(v.size(), 8u);
    // At t = 0 the sway is sin 0, so the second leaf is unturned and its 32-wide picture at scale
    // 2 spans exactly 64 along x.
    EXPECT_NEAR(v[5].x - v[4].x, 64.0f, 1e-3);
    EXPECT_NEAR((v[4].x + v[6].x) / 2, 200.0f, 1e-3);
    EXPECT_NEAR((v[4].y + v[6].y) / 2, 100.0f, 1e-3);
}

TEST_F(LeavesSpriteTest, ALeafThatIsNotDrawnDoesNotMoveThePhase)
{
    Load(std::string(kTwoPictures) + ", Velocity = 1, LeavesList = { {0, 0, 0, 1, 0, 1, 1, 1, 1}, " +
         "{0, 0, 0, 1, 7, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 1, 1, 1, 1} }");
    const std::vector<float> angles = Angles(1.0f);
    ASSERT_EQ(angles.size(), 2u);
    // Picture 7 is not drawn, and the third leaf takes phase 1.2 as the second leaf drawn, not
    // 1.4.
    EXPECT_NEAR(angles[1], std::sin(1.2f), 1e-4);
}

TEST_F(LeavesSpriteTest, TheClusterColourTimesEachLeafsTint)
{
    Load(std::string(kTwoPictures) +
         ", LeavesList = { {0, 0, 0, 1, 0, 1, 0.8, 0.6, 1}, {0, 0, 0, 1, 0, 1, 1, 1, 0.5} }");
    auto colours = [&] {
        std::vector<uint32_t> out;
        const std::vector<Vertex> v = h.Drawn([&] { leaves.Draw(0.0f); });
        for (size_t q = 0; q < v.size(); q += 4)
            out.push_back(platform::ArgbFromVertexColour(v[q].colour));
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<uint32_t>{Colour(1, 0.8f, 0.6f, 1).GetARGB(), Colour(1, 1, 1, 0.5f).GetARGB()}));
    // Cluster colour times tint: (0.5, 0.5, 0.5, 1) times (1, 0.8, 0.6, 1) gives (0.5, 0.4, 0.3,
    // 1), and times (1, 1, 1, 0.5) gives (0.5, 0.5, 0.5, 0.5).
    const std::vector<uint32_t> night = {Colour(0.5f, 0.4f, 0.3f, 1).GetARGB(),
                                         Colour(0.5f, 0.5f, 0.5f, 0.5f).GetARGB()};
    leaves.SetColourRGBA(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(colours(), night);
    // The reset to white in between shows that the following call really sets the colour, rather
    // than leaving what SetColourRGBA set.
    leaves.SetColour(Colour(1, 1, 1, 1));
    leaves.SetColour(Colour(0.5f, 0.5f, 0.5f, 1)); // through the base's slot
    EXPECT_EQ(colours(), night);
}

TEST_F(LeavesSpriteTest, TheSheetGoesBackToTheSpriteManagerWithTheLeaves)
{
    const size_t before = h.sprites.GetCount();
    {
        LeavesSprite cluster;
        cluster.Load(h.Table("entry = { Image = 'leaves.png' }", "entry"));
        // The cluster holds one sheet from the manager while it lives, and gives it back when it
        // goes out of scope.
        EXPECT_EQ(h.sprites.GetCount(), before + 1);
        EXPECT_TRUE(h.Drawn([&] { cluster.Draw(0.0f); }).empty()); // no leaves, nothing drawn
    }
    EXPECT_EQ(h.sprites.GetCount(), before);
}
