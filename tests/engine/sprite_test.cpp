/*
 * Checks Sprite drawing, table and file loading, and texture lifetimes through SpriteHarness. Each
 * test creates sprites from the manager or directly, captures the vertices a draw call emits with
 * h.Drawn, and compares corner positions and texture coordinates with values derived from the
 * picture sizes. Texture loads and unloads are checked through the harness log, reports through
 * ReportCatcher, and the side bars through the render system.
 */
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "support/Reports.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Vertex;

namespace {

// Used only for the quarter turn in the rotation test.
constexpr float kPi = 3.14159265f;

class SpriteTest : public testing::Test {
protected:
    // Members are built before this body runs, so the harness exists first. Both pictures are
    // written before any test body asks for a sprite: pic.png is 64 by 32 and square.png is 100 by
    // 100.
    SpriteTest()
    {
        SpriteHarness::WritePicture("pic.png", 64, 32);
        SpriteHarness::WritePicture("square.png", 100, 100);
    }

    SpriteHarness h;
};

// Corner positions in vertex order: bottom-left, bottom-right, top-right, top-left.
void ExpectCorners(const std::vector<Vertex>& v, float left, float top, float right, float bottom)
{
    // An ASSERT inside a void helper returns only from the helper, so a wrong vertex count skips
    // the index checks below without ending the calling test.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, left);
    EXPECT_FLOAT_EQ(v[0].y, bottom);
    EXPECT_FLOAT_EQ(v[1].x, right);
    EXPECT_FLOAT_EQ(v[1].y, bottom);
    EXPECT_FLOAT_EQ(v[2].x, right);
    EXPECT_FLOAT_EQ(v[2].y, top);
    EXPECT_FLOAT_EQ(v[3].x, left);
    EXPECT_FLOAT_EQ(v[3].y, top);
}

// Texture coordinates of the left, top, right and bottom edges as the
// vertices carry them.
void ExpectUV(const std::vector<Vertex>& v, float left, float top, float right, float bottom)
{
    // Only six values are compared: v[1] only for u and v[2] only for v.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].u, left);
    EXPECT_FLOAT_EQ(v[0].v, bottom);
    EXPECT_FLOAT_EQ(v[1].u, right);
    EXPECT_FLOAT_EQ(v[2].v, top);
    EXPECT_FLOAT_EQ(v[3].u, left);
    EXPECT_FLOAT_EQ(v[3].v, top);
}

TEST_F(SpriteTest, DrawSrcPlacesTheRectangleUnscaledWithItsTextureCoordinates)
{
    Sprite* sprite = h.sprites.CreateSprite("pic.png");
    // The source is 32 by 16, so the corners run from 10 to 42 and from 20 to 36. Its texture
    // coordinates are 16/64, 8/32, 48/64 and 24/32, which gives 0.25 and 0.75 on both axes.
    auto v = h.Drawn([&] { sprite->DrawSrc(10, 20, Rect(16, 8, 48, 24)); });
    ExpectCorners(v, 10, 20, 42, 36);
    ExpectUV(v, 0.25f, 0.25f, 0.75f, 0.75f);
    EXPECT_EQ(sprite->GetSrcRect(), Rect(16, 8, 48, 24));
    EXPECT_EQ(sprite->GetPosition(), Vector2(10, 20));
    // The source stays for the next plain draw.
    v = h.Drawn([&] { sprite->Draw(0, 0); });
    ExpectCorners(v, 0, 0, 32, 16);
}

TEST_F(SpriteTest, DrawAtTruncatesAndDrawScaleStretchesTheWholeSource)
{
    Sprite* sprite = h.sprites.CreateSprite("pic.png");
    // Truncation goes toward zero, so 10.7 becomes 10 and -3.2 becomes -3. The full 64 by 32
    // picture is then added to give 74 and 29.
    auto v = h.Drawn([&] { sprite->DrawAt(Vector2(10.7f, -3.2f)); });
    ExpectCorners(v, 10, -3, 74, 29);
    // The width and height given replace the picture size, while the texture coordinates still
    // cover the whole picture.
    v = h.Drawn([&] { sprite->DrawScale(5, 6, 200, 100); });
    ExpectCorners(v, 5, 6, 205, 106);
    ExpectUV(v, 0, 0, 1, 1);
}

TEST_F(SpriteTest, MirrorsSwapTheTextureCoordinates)
{
    LuaObject both = h.Table("both = { Image = 'pic.png', MirrorH = 1, MirrorV = 1 }", "both");
    Sprite* sprite = h.sprites.CreateSpriteFromTable(both);
    EXPECT_TRUE(sprite->IsMirroredH());
    auto v = h.Drawn([&] { sprite->Draw(0, 0); });
    // With both mirrors set, every edge carries the opposite coordinate: left and top read 1,
    // right and bottom read 0.
    ExpectUV(v, 1, 1, 0, 0);
    LuaObject across = h.Table("across = { Image = 'pic.png', MirrorH = 1, MirrorV = 0 }", "across");
    sprite = h.sprites.CreateSpriteFromTable(across);
    v = h.Drawn([&] { sprite->DrawSrc(0, 0, Rect(16, 0, 32, 32)); });
    // The source covers u 0.25 to 0.5 of the 64-wide picture, and horizontal mirroring swaps those
    // two values. v keeps 0 to 1 because the source spans the full 32 rows.
    ExpectUV(v, 0.5f, 0, 0.25f, 1);
}

TEST_F(SpriteTest, DrawExScalesAboutTheOffsetCentre)
{
    Sprite* sprite = h.sprites.CreateSprite("pic.png");
    // The centre is the point plus the unscaled offset, (110, 105). The quad doubled to 128 by 64
    // spans 64 each side horizontally and 32 vertically, giving 46 to 174 and 73 to 137.
    auto v = h.Drawn([&] { sprite->DrawEx(100, 100, 2, 2, 0, 10, 5); });
    ExpectCorners(v, 46, 73, 174, 137);
}

TEST_F(SpriteTest, DrawExTurnsClockwiseAboutThePoint)
{
    Sprite* sprite = h.sprites.CreateSprite("pic.png"); // 64 x 32
    auto v = h.Drawn([&] { sprite->DrawEx(100, 100, 1, 1, kPi / 2, 20, 0); });
    ASSERT_EQ(v.size(), 4u);
    // The centre, 20 units to the right of the point, turns to 20 below it.
    float cx = 0, cy = 0;
    // The mean of the four corners is the quad's centre whatever the rotation.
    for (const Vertex& p : v)
        cx += p.x / 4, cy += p.y / 4;
    EXPECT_NEAR(cx, 100, 1e-4);
    EXPECT_NEAR(cy, 120, 1e-4);
    // The bottom-left corner (-12, 16) from the point goes to (-16, -12): the
    // 64-wide picture now stands 64 tall.
    EXPECT_NEAR(v[0].x, 84, 1e-4);
    EXPECT_NEAR(v[0].y, 88, 1e-4);
    // After a quarter turn the two sides swap: the vertical extent is the picture's width and the
    // horizontal extent is its height.
    EXPECT_NEAR(std::fabs(v[2].y - v[0].y), 64, 1e-4);
    EXPECT_NEAR(std::fabs(v[2].x - v[0].x), 32, 1e-4);
}

// One clipping scenario against the 100 by 100 square drawn whole at (x, y). When drawn is false,
// part and atX/atY are not read.
struct ClipCase {
    const char* name;
    float x, y;
    Rect clip;
    bool drawn;
    Rect part; // source part drawn, in texture pixels
    // Screen position where the top-left of the visible part lands.
    float atX, atY;
};

class SpriteClipTest : public SpriteTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(SpriteClipTest, DrawsOnlyThePartInsideTheClipWithMatchingUVs)
{
    const ClipCase& c = GetParam();
    Sprite* sprite = h.sprites.CreateSprite("square.png");
    // The source is the whole square, so screen pixels map one to one onto texture pixels.
    auto v = h.Drawn([&] { sprite->DrawClipped(c.x, c.y, Rect(0, 0, 100, 100), c.clip); });
    if (!c.drawn) {
        EXPECT_TRUE(v.empty());
        return;
    }
    // Drawing is unscaled, so the drawn size equals the part's size.
    ExpectCorners(v, c.atX, c.atY, c.atX + c.part.x2 - c.part.x1, c.atY + c.part.y2 - c.part.y1);
    // Dividing by the square's 100-pixel sides turns texture pixels into texture coordinates.
    ExpectUV(v, c.part.x1 / 100, c.part.y1 / 100, c.part.x2 / 100, c.part.y2 / 100);
}

// For top_left_cut, the sprite spans -20 to 80 and -30 to 70, so the clip keeps screen 0 to 50,
// which is source 20 to 70 and 30 to 80. The right_of, touching_left, touching_top and below cases
// only share an edge with the clip, and they must emit no vertices.
INSTANTIATE_TEST_SUITE_P(
    Clips, SpriteClipTest,
    testing::Values(ClipCase{"top_left_cut", -20, -30, Rect(0, 0, 50, 50), true, Rect(20, 30, 70, 80), 0, 0},
                    ClipCase{"bottom_right_cut", 30, 40, Rect(0, 0, 50, 50), true, Rect(0, 0, 20, 10), 30, 40},
                    ClipCase{"inside", 10, 10, Rect(0, 0, 500, 500), true, Rect(0, 0, 100, 100), 10, 10},
                    ClipCase{"right_of", 50, 0, Rect(0, 0, 50, 50), false, {}, 0, 0},
                    ClipCase{"touching_left", -100, 0, Rect(0, 0, 50, 50), false, {}, 0, 0},
                    ClipCase{"touching_top", 0, -100, Rect(0, 0, 50, 50), false, {}, 0, 0},
                    ClipCase{"below", 0, 50, Rect(0, 0, 50, 50), false, {}, 0, 0}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, DrawClipLeavesTheSourceAsItWas)
{
    Sprite* sprite = h.sprites.CreateSprite("square.png");
    sprite->SetSrcRect(Rect(10, 10, 60, 60));
    // The 50 by 50 source placed at -5 loses five columns to the clip, leaving screen 0 to 45 by 0
    // to 50.
    auto v = h.Drawn([&] { sprite->DrawClip(-5, 0, Rect(0, 0, 800, 600)); });
    ExpectCorners(v, 0, 0, 45, 50);
    EXPECT_EQ(sprite->GetSrcRect(), Rect(10, 10, 60, 60));
    v = h.Drawn([&] { sprite->Draw(0, 0); });
    ExpectUV(v, 0.1f, 0.1f, 0.6f, 0.6f);
}

TEST_F(SpriteTest, ATableTakesEveryKeyAndKeepsDefaultsForTheRest)
{
    // The image name is kept exactly as written. The 40.9 in the source truncates to 40, and the
    // texture width comes from the 64-wide picture.
    LuaObject full = h.Table("full = { Image = 'Pic.PNG', Pos = {3, 4}, SrcRect = {8, 0, 40.9, 16}, "
                             "Colour = {1, 0, 0, 0.5}, BlendMode = 'add' }",
                             "full");
    Sprite* sprite = h.sprites.CreateSpriteFromTable(full);
    EXPECT_EQ(sprite->GetImageName(), "Pic.PNG");
    EXPECT_EQ(sprite->GetPosition(), Vector2(3, 4));
    EXPECT_EQ(sprite->GetSrcRect(), Rect(8, 0, 40, 16));
    EXPECT_EQ(sprite->GetColour(), Colour(1, 0, 0, 0.5f));
    // Vertex 2 carries the table's colour, with an alpha byte of 0x80 and a red byte of 0xFF.
    EXPECT_EQ(platform::ArgbFromVertexColour(sprite->GetRenderData().mVertexData[2].colour), 0x80FF0000u);
    EXPECT_EQ(sprite->GetBlendMode(), BlendMode::Add);
    EXPECT_EQ(sprite->GetTextureWidth(), 64.0f);

    // A table holding only Image gets the whole picture as its source, white, Alpha blending and
    // no mirroring.
    LuaObject bare = h.Table("bare = { Image = 'pic.png' }", "bare");
    sprite = h.sprites.CreateSpriteFromTable(bare);
    EXPECT_EQ(sprite->GetPosition(), Vector2(0, 0));
    EXPECT_EQ(sprite->GetSrcRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->GetColour(), Colour(1, 1, 1, 1));
    EXPECT_EQ(sprite->GetBlendMode(), BlendMode::Alpha);
    EXPECT_FALSE(sprite->IsMirroredH());
    auto v = h.Drawn([&] { sprite->Draw(0, 0); });
    EXPECT_EQ(platform::ArgbFromVertexColour(v[0].colour), 0xFFFFFFFFu);
}

TEST_F(SpriteTest, IncompleteTablesGiveTheirFallbacks)
{
    // A malformed entry falls back to zeros or white. The three-number SrcRect gives an all-zero
    // rectangle, not the whole picture that a missing SrcRect gives.
    LuaObject broken = h.Table("broken = { Image = 'pic.png', Pos = {1}, SrcRect = {1, 2, 3}, "
                               "Colour = {0.5, 'x', 0, 0} }",
                               "broken");
    Sprite* sprite = h.sprites.CreateSpriteFromTable(broken);
    EXPECT_EQ(sprite->GetPosition(), Vector2(0, 0));
    EXPECT_EQ(sprite->GetSrcRect(), Rect(0, 0, 0, 0));
    EXPECT_EQ(sprite->GetColour(), Colour(1, 1, 1, 1));
}

TEST_F(SpriteTest, BlendModeWordsAreExact)
{
    struct {
        const char* value;
        int mode;
    } cases[] = {{"'add'", 2}, {"'alpha'", 0}, {"'Add'", 1}, {"'ALPHA'", 1}, {"'glow'", 1}, {"5", 1}, {"{}", 0}};
    for (const auto& c : cases) {
        LuaObject t = h.Table(std::string("t = { BlendMode = ") + c.value + " }", "t");
        EXPECT_EQ(static_cast<int>(h.sprites.CreateSpriteFromTable(t)->GetBlendMode()), c.mode) << c.value;
    }
}

TEST_F(SpriteTest, TheEmptySpriteNeverAsksForATextureAndDrawsItsColour)
{
    TextureManager& textures = *h.render->GetTextureManager();
    // The name "empty" creates no texture, so the manager's count stays at zero.
    Sprite* empty = h.sprites.CreateSprite("empty");
    empty->SetColourRGBA(0, 0, 0, 0.4f);
    EXPECT_EQ(textures.GetCount(), 0u);
    EXPECT_EQ(empty->GetTexture(), nullptr);
    auto v = h.Drawn([&] { empty->DrawScale(0, 0, 800, 600); });
    ExpectCorners(v, 0, 0, 800, 600);
    // An alpha of 0.4 on black gives 0x66 alpha with zero colour bytes, and the device draw has no
    // texture bound.
    EXPECT_EQ(platform::ArgbFromVertexColour(v[0].colour), 0x66000000u);
    EXPECT_EQ(h.Device().mDraws[0].texture, nullptr);
}

TEST_F(SpriteTest, AMissingPictureHasFiniteCoordinatesAndDrawsNothing)
{
    Sprite* sprite = h.sprites.CreateSprite("missing.png");
    // Setting a source on a sprite whose picture could not be read must leave its texture
    // coordinates as finite numbers, not NaN or infinity.
    sprite->SetSrcRect(Rect(0, 0, 10, 10));
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(sprite->GetRenderData().mVertexData[i].u));
        EXPECT_TRUE(std::isfinite(sprite->GetRenderData().mVertexData[i].v));
    }
    EXPECT_TRUE(h.Drawn([&] { sprite->DrawScale(0, 0, 50, 50); }).empty());
}

TEST_F(SpriteTest, SettingTheSameImageAsItsOnlyHolderReadsThePictureAgain)
{
    Sprite* sprite = h.sprites.CreateSprite("pic.png");
    // The sole holder releases the texture before asking for it again, so it is unloaded once and
    // created twice.
    sprite->SetImage("pic.png");
    EXPECT_EQ(h.CountLog("Unload Texture: pic.png"), 1);
    EXPECT_EQ(h.CountLog("Create Texture: pic.png"), 2);
}

TEST_F(SpriteTest, TheManagerOwnsItsSpritesAndRemovesOnlyItsOwn)
{
    Sprite* a = h.sprites.CreateSprite("pic.png");
    Sprite* b = h.sprites.CreateSprite("pic.png");
    // A sprite the manager never created, which holds no texture.
    Sprite stranger("empty");
    // Removing a pointer the manager does not hold leaves the count unchanged.
    h.sprites.Remove(&stranger);
    EXPECT_EQ(h.sprites.GetCount(), 2u);
    h.sprites.Remove(a);
    EXPECT_EQ(h.sprites.GetCount(), 1u);
    EXPECT_EQ(h.CountLog("Unload Texture: pic.png"), 0); // b still holds it
    h.sprites.Remove(a);                                 // no longer held: ignored
    h.sprites.Remove(b);
    // The texture is unloaded only once its last holder is gone.
    EXPECT_EQ(h.CountLog("Unload Texture: pic.png"), 1);
    h.sprites.CreateSprite("square.png");
    // Clear drops every remaining sprite together with their textures.
    h.sprites.Clear();
    EXPECT_EQ(h.sprites.GetCount(), 0u);
    EXPECT_EQ(h.render->GetTextureManager()->GetCount(), 0u);
}

TEST_F(SpriteTest, ASpriteFromAFileReadsItsTableOrKeepsItsDefaults)
{
    // "panel" is a table and "notatable" is a number. Only the table's keys can be read.
    WriteTestFile("sprites.lua", "panel = { Image = 'pic.png', SrcRect = {0, 0, 32, 16} }\nnotatable = 5\n");
    Sprite* panel = h.sprites.CreateSpriteFromFile("sprites.lua", "panel");
    EXPECT_EQ(panel->GetSrcRect(), Rect(0, 0, 32, 16));
    Sprite* none = h.sprites.CreateSpriteFromFile("sprites.lua", "notatable");
    EXPECT_EQ(none->GetTexture(), nullptr);
    EXPECT_EQ(none->GetSrcRect(), Rect(0, 0, 0, 0));
    // Reports are counted from here on, so only the missing file's report is seen. A sprite is
    // still returned for that file, with no texture.
    ReportCatcher reports;
    Sprite* lost = h.sprites.CreateSpriteFromFile("nofile.lua", "panel");
    EXPECT_EQ(lost->GetTexture(), nullptr);
    EXPECT_EQ(reports.Count(), 1u);
}

TEST(SpriteLifetime, AnUntexturedSpriteMayOutliveTheRenderSystem)
{
    Sprite* survivor = nullptr;
    {
        SpriteHarness h;
        // Created with new outside the manager and deleted only after the harness is gone.
        survivor = new Sprite("empty");
    }
    delete survivor; // no texture manager to report about
}

TEST(SpriteLifetime, ATexturedSpriteMayBeDeletedAtAnyPointOfShutDown)
{
    ReportCatcher reports;
    Sprite* late = nullptr;
    Sprite* later = nullptr;
    {
        SpriteHarness h;
        SpriteHarness::WritePicture("pic.png", 16, 8);
        late = new Sprite("pic.png");
        later = new Sprite("pic.png");
        // The render system is reset while both sprites still hold their textures.
        h.render.reset(); // the render system and its texture manager go first
        delete late;      // nothing to hand back, nothing reported
    }
    // A later texture manager, perhaps at the same address, is not asked
    // about a texture it never gave.
    SpriteHarness next;
    // The new manager's texture is held both by fresh and, by name, by the old sprite. Deleting
    // later must change neither its count nor the unload log.
    Sprite* fresh = next.sprites.CreateSprite("pic.png");
    delete later;
    EXPECT_EQ(next.render->GetTextureManager()->GetCount(), 1u);
    EXPECT_EQ(next.CountLog("Unload Texture: pic.png"), 0);
    next.sprites.Remove(fresh);
    EXPECT_EQ(next.CountLog("Unload Texture: pic.png"), 1);
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(SpriteSideBars, TheBarsAreTwoStretchedQuadsOfTheSprite)
{
    {
        // At 1920 by 1080 and 600 tall, the picture would be about 1066.67 wide, leaving about
        // 133.33 on each side, so each bar is 134 wide. The left bar ends at 1 and the right bar
        // starts at 800.
        SpriteHarness wide(false, 1920, 1080);
        Sprite* bars = wide.sprites.CreateSprite("empty");
        bars->SetColourRGBA(0, 0, 0, 1);
        auto v = wide.Drawn([&] { wide.render->DrawSideBars(bars); });
        ASSERT_EQ(v.size(), 8u);
        ExpectCorners(std::vector<Vertex>(v.begin(), v.begin() + 4), -134, 0, 1, 600);
        ExpectCorners(std::vector<Vertex>(v.begin() + 4, v.end()), 800, 0, 934, 600);
        // A null sprite draws no bars.
        EXPECT_TRUE(wide.Drawn([&] { wide.render->DrawSideBars(nullptr); }).empty());
    }
    SpriteHarness windowed;
    Sprite* none = windowed.sprites.CreateSprite("empty");
    // The harness built with its default arguments draws no bars.
    EXPECT_TRUE(windowed.Drawn([&] { windowed.render->DrawSideBars(none); }).empty());
}

} // namespace
