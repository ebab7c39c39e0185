// The board's art: figures, walls and the field, in the layouts the board's
// drawing code relies on.
#include <gtest/gtest.h>

#include "media/ArtData.h"

using namespace artdata;

namespace {

double MeanBrightness(const art::Image& p, const Rect& r)
{
    double sum = 0, weight = 0;
    for (int y = int(r.y1); y < int(r.y2); ++y)
        for (int x = int(r.x1); x < int(r.x2); ++x) {
            art::Rgba c = p.Get(x, y);
            sum += (c.r + c.g + c.b) / 3 * c.a;
            weight += c.a;
        }
    return weight > 0 ? sum / weight : 0;
}

// Share of the two frames' visible pixels that both cover (intersection over union).
double Overlap(const art::Image& p, const Rect& a, const Rect& b)
{
    int both = 0, either = 0;
    for (int y = 0; y < int(a.Height()); ++y)
        for (int x = 0; x < int(a.Width()); ++x) {
            bool inA = p.Alpha(int(a.x1) + x, int(a.y1) + y) > 0.6;
            bool inB = p.Alpha(int(b.x1) + x, int(b.y1) + y) > 0.6;
            both += inA && inB;
            either += inA || inB;
        }
    return either ? double(both) / either : 1.0;
}

struct Sprite {
    std::string image;
    art::Image picture{1, 1};
    std::vector<Rect> frames;
};

Sprite LoadSprite(const Script& script, const std::string& table)
{
    Sprite s;
    s.image = script.String({table, "Image"});
    s.picture = ReadPicture(s.image);
    s.frames = SpriteFrames(script, table, s.picture.Width(), s.picture.Height());
    return s;
}

TEST(ArtFigures, EightyFramesOfOneCellInTheStateLayout)
{
    Script lua("figures.lua");
    ASSERT_EQ(lua.Error(), "");
    Sprite f = LoadSprite(lua, "figures");
    ASSERT_EQ(f.image, "figures.png");
    ASSERT_EQ(f.frames.size(), 80u);
    for (const Rect& r : f.frames) {
        EXPECT_EQ(r.Width(), 36);
        EXPECT_EQ(r.Height(), 36);
        EXPECT_LE(r.x2, f.picture.Width());
        EXPECT_LE(r.y2, f.picture.Height());
    }
    for (int i = 0; i < 80; ++i)
        if (i != 73) {
            EXPECT_GT(Coverage(f.picture, f.frames[i], 0.3), 0.15) << "frame " << i << " is empty";
        }
    // Six figures that differ in shape, not only in colour.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_LT(Overlap(f.picture, f.frames[a], f.frames[b]), 0.85) << "figures " << a + 1 << " and " << b + 1;
    // Every highlighted form (6 further on) is brighter than its figure.
    for (int state = 0; state <= 5; ++state)
        for (int colour = 0; colour < 6; ++colour) {
            int frame = 12 * state + colour;
            EXPECT_GT(MeanBrightness(f.picture, f.frames[frame + 6]), MeanBrightness(f.picture, f.frames[frame]) + 0.03)
                << "frame " << frame;
        }
    // Ice lies over a figure: see-through, thicker layer by layer.
    double last = 0;
    for (int frame = 77; frame <= 79; ++frame) {
        art::Rgba centre = f.picture.Get(int(f.frames[frame].x1) + 18, int(f.frames[frame].y1) + 20);
        EXPECT_GT(centre.a, 0.1);
        EXPECT_LT(centre.a, 0.9);
        EXPECT_GT(centre.a, last);
        last = centre.a;
    }
}

TEST(ArtWalls, EveryLookSharesTheFiftyFrameLayout)
{
    Script walls("walls.lua");
    ASSERT_EQ(walls.Error(), "");
    Sprite w = LoadSprite(walls, "walls");
    ASSERT_EQ(w.frames.size(), 50u);
    for (const Rect& r : w.frames) {
        EXPECT_EQ(r.Width(), 36);
        EXPECT_EQ(r.Height(), 36);
    }
    Script list("walls_list.lua");
    ASSERT_EQ(list.Error(), "");
    int looks = 0;
    for (int i = 1;; ++i) {
        list.Push({"walls_list"});
        lua_rawgeti(list.L(), -1, i);
        std::string name = lua_isstring(list.L(), -1) ? lua_tostring(list.L(), -1) : "";
        lua_pop(list.L(), 2);
        if (name.empty())
            break;
        ++looks;
        art::Image look = ReadPicture(name);
        EXPECT_EQ(look.Width(), w.picture.Width()) << name;
        EXPECT_EQ(look.Height(), w.picture.Height()) << name;
        for (int k = 0; k < 50; ++k)
            EXPECT_GT(Coverage(look, w.frames[k]), 0.4) << name << " frame " << k;
    }
    EXPECT_GE(looks, 5) << "one look per world";
}

// Alpha along one side of a frame: the mean of its first or last row or column.
double SideAlpha(const art::Image& p, const Rect& r, char side)
{
    double sum = 0;
    int n = 0;
    int w = int(r.Width()), h = int(r.Height());
    for (int i = 0; i < (side == 't' || side == 'b' ? w : h); ++i, ++n) {
        int x = side == 'l' ? 0 : side == 'r' ? w - 1 : i;
        int y = side == 't' ? 0 : side == 'b' ? h - 1 : i;
        sum += p.Alpha(int(r.x1) + x, int(r.y1) + y);
    }
    return sum / n;
}

TEST(ArtField, BorderFramesHugTheCellsTheyAreDrawnFor)
{
    Script lua("field.lua");
    ASSERT_EQ(lua.Error(), "");
    Sprite border = LoadSprite(lua, "border");
    ASSERT_EQ(border.frames.size(), 19u);
    const auto& f = border.frames;
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(f[i].Width(), 36) << i;
        EXPECT_EQ(f[i].Height(), 36) << i;
    }
    for (int i : {9, 10, 13})
        EXPECT_EQ(f[i].Width(), 36) << i;
    for (int i : {11, 12, 14})
        EXPECT_EQ(f[i].Height(), 36) << i;
    for (int i = 16; i <= 18; ++i) {
        EXPECT_EQ(f[i].Width(), f[15].Width());
        EXPECT_EQ(f[i].Height(), f[15].Height());
    }
    // The rim lies on the side that touches the cell: frame 9 below a cell (top
    // edge), 10 above one (drawn at the bottom), 11 left of one (drawn at the
    // right), 12 right of one; 13 and 14 as 9 and 12.
    struct Side {
        int frame;
        char touching, away;
    } sides[] = {{9, 't', 'b'}, {10, 'b', 't'}, {11, 'r', 'l'}, {12, 'l', 'r'}, {13, 't', 'b'}, {14, 'l', 'r'}};
    for (const Side& s : sides) {
        EXPECT_GT(SideAlpha(border.picture, f[s.frame], s.touching), 0.9)
            << "frame " << s.frame << " side " << s.touching;
        EXPECT_LT(SideAlpha(border.picture, f[s.frame], s.away), 0.3) << "frame " << s.frame << " side " << s.away;
    }
    // Frames 1..4 lie between two cells: rim along both, the far corner clear.
    struct Between {
        int frame;
        char first, second;
        int farX, farY;
    } between[] = {{1, 'l', 'b', 35, 0}, {2, 'r', 'b', 0, 0}, {3, 't', 'r', 0, 35}, {4, 'l', 't', 35, 35}};
    for (const Between& b : between) {
        EXPECT_GT(SideAlpha(border.picture, f[b.frame], b.first), 0.9) << "frame " << b.frame;
        EXPECT_GT(SideAlpha(border.picture, f[b.frame], b.second), 0.9) << "frame " << b.frame;
        EXPECT_LT(border.picture.Alpha(int(f[b.frame].x1) + b.farX, int(f[b.frame].y1) + b.farY), 0.1)
            << "frame " << b.frame;
    }
    // Outer corners: the rim sits in the corner next to the diagonal cell.
    struct Corner {
        int frame, x, y;
    } corners[] = {{15, 1, 1}, {16, 0, 1}, {17, 1, 0}, {18, 0, 0}};
    for (const Corner& c : corners) {
        const Rect& r = f[c.frame];
        int nearX = c.x ? int(r.x2) - 1 : int(r.x1), nearY = c.y ? int(r.y2) - 1 : int(r.y1);
        int farX = c.x ? int(r.x1) : int(r.x2) - 1, farY = c.y ? int(r.y1) : int(r.y2) - 1;
        EXPECT_GT(border.picture.Alpha(nearX, nearY), 0.9) << "corner " << c.frame;
        EXPECT_LT(border.picture.Alpha(farX, farY), 0.3) << "corner " << c.frame;
    }

    Sprite tiles = LoadSprite(lua, "field");
    ASSERT_GE(tiles.frames.size(), 4u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(tiles.frames[i].Width(), 36);
        EXPECT_EQ(Coverage(tiles.picture, tiles.frames[i], 0.99), 1.0) << "tile " << i << " replaces the slate: opaque";
    }
    EXPECT_EQ(tiles.frames[3].Width(), 44);
    EXPECT_EQ(tiles.frames[3].Height(), 44);

    art::Image background = ReadPicture("field01.jpg");
    EXPECT_EQ(background.Width(), 19 * 36);
    EXPECT_EQ(background.Height(), 14 * 36);
}

} // namespace
