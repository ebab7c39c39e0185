// The batch drawn by OpenGL into a real window, read back from the back
// buffer before it is shown. Points are checked, not whole pictures; where
// blending is involved a step of rounding is allowed.
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "platform/window/WindowSystem.h"
#include "support/RenderHarness.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Channels are 0.3 × 255 = 76.5, which rounds to 77 (0x4D), and 0.6 × 255 = 153 (0x99); the exact
// equality checks below show that pixels read back as 0xRRGGBB with no alpha byte.
constexpr uint32_t kClear = 0x004D99; // (0, 0.3, 0.6) packed

// Channel helpers for read-back pixels in 0xRRGGBB order; they are used by the macro below and by
// exact single-channel checks.
int R(uint32_t p) { return int((p >> 16) & 0xFF); }
int G(uint32_t p) { return int((p >> 8) & 0xFF); }
int B(uint32_t p) { return int(p & 0xFF); }

// The do/while makes the macro one statement after an if, and p_ evaluates the pixel expression
// once, so w.Pixel is read a single time for all three channel checks; each failure is labelled
// with its channel.
#define EXPECT_RGB_NEAR(pixel, r, g, b, tolerance)   \
    do {                                             \
        uint32_t p_ = (pixel);                       \
        EXPECT_NEAR(R(p_), (r), (tolerance)) << "R"; \
        EXPECT_NEAR(G(p_), (g), (tolerance)) << "G"; \
        EXPECT_NEAR(B(p_), (b), (tolerance)) << "B"; \
    } while (0)

// Each test gets its own WindowHarness, so textures, view inset and draw-in-parts settings start
// fresh.
class RenderPixels : public testing::Test {
protected:
    WindowHarness w{true};

    // Writes argb as a PNG, row-major with width × height entries, then loads it through the
    // render system's texture manager; the same name may be written again by another test.
    Texture* Picture(const std::string& name, unsigned width, unsigned height, const std::vector<uint32_t>& argb)
    {
        WriteTestFile(name, EncodePng(width, height, argb));
        return w.render->GetTextureManager()->LoadTexture(name);
    }
};

TEST_F(RenderPixels, ClearsToThePackedColour)
{
    w.Frame([] {});
    EXPECT_EQ(w.Pixel(400, 300), kClear);
    EXPECT_EQ(w.Pixel(0, 0), kClear);
    EXPECT_EQ(w.Pixel(799, 599), kClear);
}

TEST_F(RenderPixels, AnOpaqueTextureAtOneToOneLandsOnExactPixels)
{
    // Every texel gets its own colour: red i × 16, green 255 − i × 16, blue i × 7 + 3, all within
    // a byte up to i = 14; for example, i = 2 gives 0xFF20DF11.
    std::vector<uint32_t> texels(15);
    for (unsigned i = 0; i < 15; ++i)
        texels[i] = 0xFF000000u | (i * 16u << 16) | ((255 - i * 16u) << 8) | (i * 7u + 3u);
    Texture* texture = Picture("tiny.png", 3, 5, texels);
    RenderData quad;
    MakeQuad(quad, texture, 0, 100, 50, 3, 5);
    w.Frame({&quad});
    for (unsigned j = 0; j < 5; ++j)
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(w.Pixel(100 + int(i), 50 + int(j)), texels[j * 3 + i] & 0xFFFFFF) << i << "," << j;
    // The four neighbours just outside the 3 × 5 rectangle stay clear, so nothing bleeds past the
    // quad's edges.
    EXPECT_EQ(w.Pixel(99, 50), kClear);
    EXPECT_EQ(w.Pixel(103, 50), kClear);
    EXPECT_EQ(w.Pixel(100, 49), kClear);
    EXPECT_EQ(w.Pixel(100, 55), kClear);
}

TEST_F(RenderPixels, TextureAlphaBlendsAndAlphaZeroIsNotDrawn)
{
    Texture* texture = Picture("halves.png", 2, 1, {0x00FFFFFF, 0x80FFFFFF});
    RenderData quad;
    MakeQuad(quad, texture, 0, 10, 10, 2, 1);
    w.Frame({&quad});
    // The texel with alpha zero leaves the clear colour exactly, not merely nearly.
    EXPECT_EQ(w.Pixel(10, 10), kClear);
    // 128/255 of white over the clear colour.
    EXPECT_RGB_NEAR(w.Pixel(11, 10), 128, 77 + (255 - 77) * 128 / 255, 153 + (255 - 153) * 128 / 255, 1);
}

TEST_F(RenderPixels, BlendModesOneAndTwoGiveTheExpectedBytes)
{
    RenderData inverse, additive;
    MakeQuad(inverse, nullptr, 1, 10, 10, 4, 4, 0x80FF0000);
    MakeQuad(additive, nullptr, 2, 20, 10, 4, 4, 0x80FF0000);
    w.Frame({&inverse, &additive});
    // Red 0xFF at alpha 0x80 gives 255 × 128 / 255 = 128 in red in both modes; green and blue keep
    // the clear colour's 77 and 153, since the vertex colour has none of them.
    EXPECT_RGB_NEAR(w.Pixel(11, 11), 128, 77, 153, 1);
    EXPECT_RGB_NEAR(w.Pixel(21, 11), 128, 77, 153, 1);
}

TEST_F(RenderPixels, VertexAlphaOneStepPassesTheAlphaTestAndZeroDoesNot)
{
    RenderData faint, invisible;
    MakeQuad(faint, nullptr, 2, 10, 10, 4, 4, 0x01FFFFFF);
    MakeQuad(invisible, nullptr, 2, 20, 10, 4, 4, 0x00FFFFFF);
    w.Frame({&faint, &invisible});
    // Additive white at alpha 1/255 adds exactly one step of red over a red of 0, while alpha 0 is
    // not drawn at all.
    EXPECT_EQ(R(w.Pixel(11, 11)), 1);
    EXPECT_EQ(w.Pixel(21, 11), kClear);
}

TEST_F(RenderPixels, VertexColourModulatesTheTextureInItsOwnByteOrder)
{
    Texture* white = Picture("white.png", 1, 1, {0xFFFFFFFF});
    RenderData red, tinted;
    MakeQuad(red, white, 0, 10, 10, 4, 4, 0xFFFF0000);
    MakeQuad(tinted, white, 0, 20, 10, 4, 4, 0xFF336699);
    w.Frame({&red, &tinted});
    // Over a white texel the vertex colour comes through unchanged, so 0xFF336699 must read back
    // as 0x336699 with no channels swapped.
    EXPECT_EQ(w.Pixel(11, 11), 0xFF0000u);
    EXPECT_EQ(w.Pixel(21, 11), 0x336699u);
}

TEST_F(RenderPixels, AnUntexturedDimOverTheScreenDarkensIt)
{
    RenderData dim;
    MakeQuad(dim, nullptr, 0, 0, 0, 800, 600, 0x66000000); // (0, 0, 0, 0.4)
    w.Frame({&dim});
    // 0x66 is 102, or 0.4 of 255, so each channel keeps 0.6 of itself: 77 × 0.6 ≈ 46 and 153 × 0.6
    // ≈ 92, within one step.
    EXPECT_RGB_NEAR(w.Pixel(400, 300), 0, 77 * 6 / 10, 153 * 6 / 10, 1);
    EXPECT_RGB_NEAR(w.Pixel(0, 599), 0, 77 * 6 / 10, 153 * 6 / 10, 1);
}

TEST_F(RenderPixels, AnUntexturedQuadLooksAsOneOverWhiteTexels)
{
    Texture* white = Picture("white.png", 1, 1, {0xFFFFFFFF});
    const uint32_t colours[] = {0x66000000, 0xB3FF8040, 0x01FFFFFF, 0xFF123456};
    // Each colour is drawn full screen without a texture and then over a 1 × 1 white texture; the
    // two whole screens must match to the bit, from nearly clear up to opaque.
    for (uint32_t colour : colours) {
        SCOPED_TRACE(colour);
        RenderData untextured, textured;
        MakeQuad(untextured, nullptr, 0, 0, 0, 800, 600, colour);
        MakeQuad(textured, white, 0, 0, 0, 800, 600, colour);
        w.Frame({&untextured});
        const std::vector<uint32_t> bare = w.Screen();
        w.Frame({&textured});
        ASSERT_FALSE(bare.empty());
        EXPECT_TRUE(bare == w.Screen());
    }
}

// A picture with a transparent band, soft edges, holes and an opaque part,
// drawn stretched and mirrored over an opaque picture, and faint glows added
// over it, look the same to the last bit whether their large quads go whole
// or in parts.
TEST_F(RenderPixels, DrawingInPartsGivesTheSamePictureToTheLastBit)
{
    std::vector<uint32_t> pattern(64 * 64), layer(200 * 120);
    for (unsigned i = 0; i < pattern.size(); ++i)
        pattern[i] = 0xFF000000u | (i * 2654435761u >> 8 & 0xFFFFFF);
    for (unsigned y = 0; y < 120; ++y)
        for (unsigned x = 0; x < 200; ++x) {
            // The first 60 columns are transparent, the next 30 ramp up by 8 per column (x = 75
            // gives 120), and the rest are opaque.
            unsigned alpha = x < 60 ? 0 : x < 90 ? (x - 60) * 8 : 255;
            // Unsigned wrap in x − 150 still yields the true square, since the true sums fit in 32
            // bits; this cuts a circle of radius about 17 around (150, 60) and the lower right
            // corner.
            if ((x - 150) * (x - 150) + (y - 60) * (y - 60) < 300 || (y > 100 && x > 170))
                alpha = 0; // holes in the opaque part
            const uint32_t colour = (x * 5 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x ^ y) & 0xFF);
            layer[y * 200 + x] = alpha << 24 | colour;
        }
    std::vector<uint32_t> glowTexels(128 * 128);
    for (unsigned y = 0; y < 128; ++y)
        for (unsigned x = 0; x < 128; ++x) {
            // r is the texel centre's distance from the middle in units of 62 texels, so alpha
            // falls from about 198 near the centre to zero at r ≥ 1.
            const double r = std::hypot(x + 0.5 - 64, y + 0.5 - 64) / 62;
            glowTexels[y * 128 + x] =
                (r >= 1 ? 0u : static_cast<uint32_t>(204 * std::pow(1 - r, 2.2))) << 24 | 0xFFFFFF;
        }
    Texture* back = Picture("pattern.png", 64, 64, pattern);
    Texture* front = Picture("layer.png", 200, 120, layer);
    Texture* glow = Picture("glow.png", 128, 128, glowTexels);
    // Faint glows added, as a particle's at its start and end.
    std::vector<RenderData> glows(6);
    const uint32_t glowColours[] = {0x2E99CCFF, 0x19FF8000, 0x4799CCFF, 0x03FFFFFF, 0x80FFFFFF, 0x0AFF80FF};
    for (int i = 0; i < 6; ++i)
        MakeQuad(glows[i], glow, 2, 60.0f + 95.3f * i, 200.0f + 17.0f * i, 300.5f + 40 * i, 260.0f + 10 * i,
                 glowColours[i]);
    RenderData ground, stretched, mirrored, added;
    MakeQuad(ground, back, 0, 0, 0, 800, 600);
    MakeQuad(stretched, front, 0, 37, 41, 333, 207);
    MakeQuad(mirrored, front, 0, 420, 330, 310.5f, 190.25f, 0xC0FFFFFF);
    // Reversing u mirrors the layer left to right.
    for (int i = 0; i < 4; ++i)
        mirrored.mVertexData[i].u = 1.0f - mirrored.mVertexData[i].u;
    MakeQuad(added, front, 2, 300, 100, 250, 180, 0xFF8080FF);
    // Scrolled layers, as a cloud band drifts: part of one copy and the next.
    RenderData drifting, wrapped;
    MakeQuad(drifting, front, 0, 20, 420, 700, 150);
    MakeQuad(wrapped, front, 0, 500, 20, 290, 270, 0xE0FFFFFF);
    for (int i = 0; i < 4; ++i) {
        // u now runs from 0.3125 to 2.0625, across more than one copy of the texture; the wrapped
        // quad runs u from −0.6 to 0.4 and v from 2.25 to 3.25.
        drifting.mVertexData[i].u = drifting.mVertexData[i].u * 1.75f + 0.3125f;
        wrapped.mVertexData[i].u -= 0.6f;
        wrapped.mVertexData[i].v += 2.25f;
    }
    const auto frame = [&](bool inParts) {
        // Only this setting differs between the two frames; the quads and their order (opaque
        // ground first, then the layers, then the glows) are the same.
        w.render->SetDrawInParts(inParts);
        w.Frame([&] {
            for (RenderData* quad : {&ground, &stretched, &mirrored, &added, &drifting, &wrapped})
                w.render->DrawRenderData(quad);
            for (RenderData& quad : glows)
                w.render->DrawRenderData(&quad);
        });
        return w.Screen();
    };
    const std::vector<uint32_t> whole = frame(false), parts = frame(true);
    ASSERT_EQ(whole.size(), parts.size());
    ASSERT_FALSE(whole.empty());
    int differ = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        differ += whole[i] != parts[i];
    EXPECT_EQ(differ, 0) << "pixels that differ";
}

TEST_F(RenderPixels, AnInsetZoomsTheCentre)
{
    RenderData dot;
    MakeQuad(dot, nullptr, 0, 400, 300, 1, 1, 0xFFFFFFFF);
    w.render->SetViewInset(200);
    w.Frame({&dot});
    w.render->SetViewInset(0);
    // Three times enlarged: about 3 x 3 pixels from (400, 300) on.
    int covered = 0;
    for (int y = 296; y < 308; ++y)
        for (int x = 396; x < 408; ++x)
            covered += w.Pixel(x, y) == 0xFFFFFFu;
    // A range, not an exact count, since the enlarged dot's edges may fall between pixels.
    EXPECT_GE(covered, 6);
    EXPECT_LE(covered, 12);
    EXPECT_EQ(w.Pixel(401, 301), 0xFFFFFFu);
    EXPECT_EQ(w.Pixel(395, 300), kClear);
}

TEST_F(RenderPixels, FullScreenPillarBoxesWithBlackBarsAndKeepsTextures)
{
    Texture* tiny = Picture("tiny.png", 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00});
    RenderData quad;
    MakeQuad(quad, tiny, 0, 100, 50, 2, 2);
    w.Frame({&quad});
    // The texture is loaded and drawn before the switch, so the last check can tell whether it
    // survived both switches.
    ASSERT_EQ(w.Pixel(101, 51), 0xFFFF00u);

    w.SwitchMode(false);
    const platform::Size desktop = w.window.GetDesktopSize();
    ASSERT_EQ(w.window.GetDrawableSize().width, desktop.width);
    Texture* solid = Picture("solid.png", 1, 1, {0xFF123456});
    RenderData leftBar, rightBar, picture;
    MakeQuad(picture, solid, 0, 0, 0, 800, 600);
    bool bars = false;
    w.Frame([&] {
        w.render->DrawRenderData(&picture);
        // The bars as the overlay pass draws them, after the projection is set.
        Rect left, right;
        bars = w.render->GetSideBars(left, right);
        MakeQuad(leftBar, nullptr, 0, left.x1, left.y1, left.x2 - left.x1, left.y2 - left.y1, 0xFF000000);
        MakeQuad(rightBar, nullptr, 0, right.x1, right.y1, right.x2 - right.x1, right.y2 - right.y1, 0xFF000000);
        w.render->DrawRenderData(&leftBar);
        w.render->DrawRenderData(&rightBar);
    });
    // Bars are expected only on a desktop wider than 4:3; for 1280 × 720, 3840 > 2880.
    ASSERT_EQ(bars, desktop.width * 3 > desktop.height * 4);
    if (desktop.width == 1280 && desktop.height == 720) {
        // The picture spans 960 pixels from x = 160; the left bar covers one
        // more column of it.
        EXPECT_EQ(w.Pixel(160, 360), 0u);
        EXPECT_NE(w.Pixel(161, 360), 0u);
        // At 720 / 600 = 1.2 the picture is 960 wide from x = 160, so 1119 is its last column and
        // 1120 is the first of the right bar.
        EXPECT_NE(w.Pixel(1119, 360), 0u);
        EXPECT_EQ(w.Pixel(1120, 360), 0u);
    }
    EXPECT_EQ(w.Pixel(0, 0), 0u);
    EXPECT_EQ(w.Pixel(desktop.width - 1, desktop.height - 1), 0u);
    // The screen's centre lies inside the picture, so it shows the solid texel rather than a bar.
    EXPECT_EQ(w.Pixel(desktop.width / 2, desktop.height / 2), 0x123456u);

    // Back in the window, the texture from before the switches is intact.
    w.SwitchMode(true);
    w.Frame({&quad});
    EXPECT_EQ(w.Pixel(100, 50), 0xFF0000u);
    EXPECT_EQ(w.Pixel(101, 51), 0xFFFF00u);
    // (102, 51) is one column past the 2 × 2 quad, so it shows the clear colour again.
    EXPECT_EQ(w.Pixel(102, 51), kClear);
}

} // namespace
