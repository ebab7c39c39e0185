/*
 * Drives RenderSystem through a RenderHarness whose recording fake device logs every state call,
 * clear and draw, and checks what reaches the device. It covers how quads are batched into indexed
 * draws, which state changes are sent, and when blending and alpha testing are turned off. It also
 * covers how large textured quads are split into parts that skip transparent texels, and how
 * texture addressing is chosen per quad. Further tests cover device reset, loss and failure,
 * start-up logging, device creation fallback, and the projection, mouse conversion and side bars
 * on several display shapes. Most tests open a frame and scene with Begin, draw, call EndScene,
 * then read device.mDraws.
 */
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "support/RenderHarness.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using platform::BlendFactor;
using platform::DeviceResult;

namespace {

// Fixture shared by most tests; gtest builds a new fixture for each test, so the harness, its
// cached render state, textures and recording start anew every time.
class RenderSystemTest : public testing::Test {
protected:
    // Writes a.png before any test loads it: a 2 x 2 picture of four equal texels, which the
    // blending tests use as their opaque texture.
    RenderSystemTest() { WriteTestFile("a.png", EncodePng(2, 2, std::vector<uint32_t>(4, 0xFF00FF00))); }

    // h is declared before device, so the harness exists when the reference below is bound to its
    // fake device; reversing the two declarations would bind device before h is constructed.
    RenderHarness h;
    platform::FakeRenderDevice& device = h.Device();

    // Writes any name other than a.png as a 2 x 2 picture of another single texel value, so b.png
    // and the rest are distinct textures, then loads it through the texture manager.
    Texture* Load(const std::string& name)
    {
        // a.png is left as the constructor wrote it, so Load("a.png") reads the opaque picture.
        if (name != "a.png")
            WriteTestFile(name, EncodePng(2, 2, std::vector<uint32_t>(4, 0xFFFF0000)));
        return h.render->GetTextureManager()->LoadTexture(name);
    }

    // BeginFrame and an open scene, with the recording cleared.
    void Begin()
    {
        h.render->BeginFrame();
        h.render->BeginScene(true, nullptr);
        device.ClearRecord();
    }
};

// With one texture and one blend mode nothing splits the batch by state, yet the 1000 quads arrive
// as two draws: the first carries 999 quads (1998 triangles on 3996 vertices), the second the last
// quad, and the texture is bound only once.
TEST_F(RenderSystemTest, AThousandQuadsOfOneTextureAreTwoDraws)
{
    Texture* a = Load("a.png");
    RenderData quad;
    MakeQuad(quad, a, 0);
    Begin();
    for (int i = 0; i < 1000; ++i)
        h.render->DrawRenderData(&quad);
    h.render->EndScene();
    ASSERT_EQ(device.mDraws.size(), 2u);
    EXPECT_EQ(device.mDraws[0].primitiveCount, 999u * 2);
    EXPECT_EQ(device.mDraws[0].vertices.size(), 999u * 4);
    EXPECT_EQ(device.mDraws[1].primitiveCount, 2u);
    EXPECT_EQ(device.Count("SetTexture"), 1);
}

// Every quad changes the texture, so no two quads share a draw: 1000 draws, one SetTexture per
// draw, alternating a and b and starting with a.
TEST_F(RenderSystemTest, AlternatingTexturesDrawOneQuadEach)
{
    Texture* a = Load("a.png");
    Texture* b = Load("b.png");
    RenderData qa, qb;
    MakeQuad(qa, a, 0);
    MakeQuad(qb, b, 0);
    Begin();
    for (int i = 0; i < 500; ++i) {
        h.render->DrawRenderData(&qa);
        h.render->DrawRenderData(&qb);
    }
    h.render->EndScene();
    EXPECT_EQ(device.mDraws.size(), 1000u);
    EXPECT_EQ(device.Count("SetTexture"), 1000);
    EXPECT_EQ(device.mDraws[0].texture, a->GetDeviceTexture());
    EXPECT_EQ(device.mDraws[1].texture, b->GetDeviceTexture());
}

// Only a texture or blend change splits a batch, and the device sees a state call only when the
// value differs from the one last sent.
TEST_F(RenderSystemTest, StatesAreSentOnlyWhenTheyChange)
{
    Texture* a = Load("a.png");
    RenderData alpha, add, empty;
    MakeQuad(alpha, a, 0);
    MakeQuad(add, a, 2);
    MakeQuad(empty, nullptr, 2);
    Begin();
    // Blend 0 and no texture are the state after the reset: a is the change.
    h.render->DrawRenderData(&alpha);
    h.render->DrawRenderData(&alpha);
    h.render->DrawRenderData(&add); // blend splits the batch
    h.render->DrawRenderData(&add);
    h.render->DrawRenderData(&empty); // texture splits it, blend stays
    h.render->EndScene();

    // Worked through: two alpha quads (4 triangles), two added quads (4 triangles), then the
    // untextured one. SetTexture goes out for a and then for null, SetDestBlend once for the
    // switch to mode 2, and SetSrcBlend never, as the source factor stays as the reset left it.
    ASSERT_EQ(device.mDraws.size(), 3u);
    EXPECT_EQ(device.mDraws[0].primitiveCount, 4u);
    EXPECT_EQ(device.mDraws[0].destBlend, BlendFactor::InvSrcAlpha);
    EXPECT_EQ(device.mDraws[1].primitiveCount, 4u);
    EXPECT_EQ(device.mDraws[1].destBlend, BlendFactor::One);
    EXPECT_EQ(device.mDraws[2].texture, nullptr);
    EXPECT_EQ(device.Count("SetTexture"), 2);
    EXPECT_EQ(device.Count("SetDestBlend"), 1);
    EXPECT_EQ(device.Count("SetSrcBlend"), 0);
}

// Blending and alpha testing are turned off for a draw only when its quad has texels that are all
// opaque, a fully opaque colour and blend mode 0. The case table shows every other combination
// keeping both on. Each quad is drawn twice to show the switch does not split identical quads, and
// the see-through quad that follows turns both states back on.
TEST_F(RenderSystemTest, AQuadOfOpaqueTexelsInAnOpaqueColourWithAlphaBlendingGoesWithoutBlending)
{
    Texture* solid = Load("a.png");
    // half.png and next.png have see-through texels; next textures the quad after each case, so
    // the second draw must blend.
    WriteTestFile("half.png", EncodePng(2, 2, std::vector<uint32_t>(4, 0x80FF0000)));
    WriteTestFile("next.png", EncodePng(2, 2, std::vector<uint32_t>(4, 0x800000FF)));
    Texture* half = h.render->GetTextureManager()->LoadTexture("half.png");
    Texture* next = h.render->GetTextureManager()->LoadTexture("next.png");
    const struct {
        const char* what;
        Texture* texture;
        int blend;
        uint32_t colour;
        bool blended;
    } cases[] = {
        {"opaque texels, opaque colour, alpha blending", solid, 0, 0xFFFFFFFF, false},
        {"a see-through colour", solid, 0, 0x80FFFFFF, true},
        {"see-through texels", half, 0, 0xFFFFFFFF, true},
        {"added", solid, 2, 0xFFFFFFFF, true},
        {"the other blend mode", solid, 1, 0xFFFFFFFF, true},
        {"no texture (a dim, a bar)", nullptr, 0, 0xFF000000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderData quad, after;
        MakeQuad(quad, c.texture, c.blend, 10, 10, 20, 20, c.colour);
        MakeQuad(after, next, 0);
        Begin();
        h.render->DrawRenderData(&quad);
        h.render->DrawRenderData(&quad);
        h.render->DrawRenderData(&after);
        h.render->EndScene();
        // Exactly two draws: the case's two quads together, then the quad after, which the state
        // change keeps apart.
        ASSERT_EQ(device.mDraws.size(), 2u);
        EXPECT_EQ(device.mDraws[0].primitiveCount, 4u) << "both quads in one draw";
        EXPECT_EQ(device.mDraws[0].blending, c.blended);
        EXPECT_EQ(device.mDraws[0].alphaTest, c.blended);
        EXPECT_TRUE(device.mDraws[1].blending) << "blending comes back for what follows";
        EXPECT_TRUE(device.mDraws[1].alphaTest);
    }
}

// A quad is skipped only when all four corner colours have alpha 0; raising one corner's alpha to
// 1 is enough for it to be drawn.
TEST_F(RenderSystemTest, AQuadInAWhollyTransparentColourIsNotDrawn)
{
    Texture* a = Load("a.png");
    RenderData clear, corner;
    // Both are added (mode 2) quads covering 0 to 800 by 0 to 600 with alpha 0 in every corner;
    // the next line gives corner a corner 2 of alpha 1.
    MakeQuad(clear, a, 2, 0, 0, 800, 600, 0x00FFFFFF);
    MakeQuad(corner, a, 2, 0, 0, 800, 600, 0x00FFFFFF);
    corner.mVertexData[2].colour = platform::VertexColour(0x01FFFFFF);
    Begin();
    h.render->DrawRenderData(&clear);
    h.render->EndScene();
    EXPECT_TRUE(device.mDraws.empty());
    Begin();
    h.render->DrawRenderData(&corner); // one corner shows, faintly
    h.render->EndScene();
    EXPECT_EQ(device.mDraws.size(), 1u);
}

// A 128 x 64 picture: transparent left of texel 64, half see-through from 64
// to 79, opaque from 80 on; drawn twice its size at (100, 50).
class RenderPartsTest : public RenderSystemTest {
protected:
    // Fills rows of 128 texels with alpha 0 below x 64, 0x80 from 64 to 79 and 0xFF from 80, all
    // with the same low 24 bits, so transparency varies only along x.
    RenderPartsTest()
    {
        std::vector<uint32_t> texels(128 * 64);
        for (unsigned y = 0; y < 64; ++y)
            for (unsigned x = 0; x < 128; ++x)
                texels[y * 128 + x] = (x < 64 ? 0u : x < 80 ? 0x80u : 0xFFu) << 24 | 0x00FF00;
        WriteTestFile("parts.png", EncodePng(128, 64, texels));
        // Loaded through the texture manager directly, because Load would overwrite any file not
        // named a.png with a 2 x 2 picture.
        picture = h.render->GetTextureManager()->LoadTexture("parts.png");
    }

    // The quads of every draw, each as {x1, y1, x2, y2} and whether it blends.
    struct Drawn {
        float x1, y1, x2, y2;
        bool blending;
    };
    // Takes the vertices of each draw four at a time as one quad and reduces them to a bounding
    // box. Along the way it checks that u and v grow with x and y at the rate of a 256 x 128 quad
    // at (100, 50) spanning the whole picture, so every part reads exactly the texels under it.
    std::vector<Drawn> Quads()
    {
        std::vector<Drawn> quads;
        for (const platform::RecordedDraw& draw : device.mDraws)
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
                // Starts from an inverted box so the first corner sets all four sides.
                Drawn q{1e9f, 1e9f, -1e9f, -1e9f, draw.blending};
                for (size_t k = i; k < i + 4; ++k) {
                    const platform::Vertex& v = draw.vertices[k];
                    q.x1 = std::fmin(q.x1, v.x);
                    q.y1 = std::fmin(q.y1, v.y);
                    q.x2 = std::fmax(q.x2, v.x);
                    q.y2 = std::fmax(q.y2, v.y);
                    // Each corner shows the texel of the picture at its place.
                    EXPECT_FLOAT_EQ(v.u * 256, v.x - 100);
                    EXPECT_FLOAT_EQ(v.v * 128, v.y - 50);
                }
                quads.push_back(q);
            }
        return quads;
    }

    Texture* picture = nullptr;
};

// The picture is drawn at twice its size, so texel t lies at x = 100 + 2t: texel 16 at 132, 48 at
// 196, 64 at 228, 96 at 292, and the quad ends at 356.
TEST_F(RenderPartsTest, ALargeQuadLeavesOutWhatThePictureLeavesTransparentAndDrawsItsOpaquePartWithoutBlending)
{
    RenderData quad;
    MakeQuad(quad, picture, 0, 100, 50, 256, 128);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    const std::vector<Drawn> quads = Quads();
    // At least two parts: the block before the gap and the run after it.
    ASSERT_GE(quads.size(), 2u);
    float area = 0.0f, opaqueFrom = 1e9f;
    for (const Drawn& q : quads) {
        // Nothing between the first block (whose left edge reads the last
        // column through the repeat) and the block before texel 64, where
        // the filter begins to read the see-through texels.
        EXPECT_TRUE(q.x2 <= 100 + 2 * 16 || q.x1 >= 100 + 2 * 48) << q.x1 << " to " << q.x2;
        area += (q.x2 - q.x1) * (q.y2 - q.y1);
        if (!q.blending)
            opaqueFrom = std::fmin(opaqueFrom, q.x1);
    }
    // The first block, 100 to 132, is 32 wide and the run from 196 to 356 is 160 wide; at 128 high
    // that gives 192 x 128 = 24576, so no part overlaps another and none is missing.
    EXPECT_FLOAT_EQ(area, (132 - 100 + 356 - 196) * 128) << "the rest, whole, once";
    // The blocks here are 16 texels wide; the block from texel 80 to 96 still blends, so the first
    // part without blending starts at x 292.
    EXPECT_EQ(opaqueFrom, 100 + 2 * 96) << "opaque from the first block that reads no see-through texel";

    // The whole quad when asked.
    h.render->SetDrawInParts(false);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    ASSERT_EQ(Quads().size(), 1u);
    EXPECT_TRUE(Quads()[0].blending);
}

// u is shifted by 0.5, so across the 256-wide quad the texel at x is x - 100 + 128, and the
// picture's edge (u = 1) falls at x 228.
TEST_F(RenderPartsTest, AScrolledLayerGoesInPartsOfEachCopyOfThePictureItShows)
{
    // Scrolled by half the picture: the quad shows its right half (x 100 to
    // 228), then its left half again (228 to 356), whose transparent texels
    // are left out but for the first block, which reads the last column of
    // the copy before, and the block before texel 64.
    RenderData quad;
    MakeQuad(quad, picture, 0, 100, 50, 256, 128);
    for (int i = 0; i < 4; ++i)
        quad.mVertexData[i].u += 0.5f;
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    float area = 0.0f;
    for (const platform::RecordedDraw& draw : device.mDraws)
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            float x1 = 1e9f, x2 = -1e9f;
            for (size_t k = i; k < i + 4; ++k) {
                x1 = std::fmin(x1, draw.vertices[k].x);
                x2 = std::fmax(x2, draw.vertices[k].x);
                EXPECT_FLOAT_EQ(draw.vertices[k].u * 256, draw.vertices[k].x - 100 + 128);
            }
            // The gap in the second copy runs from its texel 16 to 48, at x 228 + 32 = 260 to 228
            // + 96 = 324.
            EXPECT_TRUE(x2 <= 228 + 2 * 16 || x1 >= 228 + 2 * 48) << x1 << " to " << x2;
            area += (x2 - x1) * 128;
        }
    // Area: 128 for the right half, 32 for the first block of the second copy and 32 for its block
    // before texel 64, each 128 high.
    EXPECT_FLOAT_EQ(area, (128 + 32 + 32) * 128);
}

// The picture is clamped on an axis along which a quad reads it inside its
// edges only and repeats on one along which the quad runs past them, quad by
// quad: a scrolled layer and a picture drawn whole next to it, of one
// texture, never share a draw, and the parts of the scrolled one (whose
// copies may each lie inside the picture) repeat as the whole quad does.
TEST_F(RenderPartsTest, EachQuadIsClampedOrRepeatedAsItsOwnCoordinatesSay)
{
    // scrolled spans u 0.5 to 1.5, past the right edge, and expects Wrap along u; plain spans u 0
    // to 1 and expects Clamp; both span v 0 to 1 and expect Clamp along v.
    RenderData scrolled, plain;
    MakeQuad(scrolled, picture, 0, 100, 50, 256, 128);
    for (int i = 0; i < 4; ++i)
        scrolled.mVertexData[i].u += 0.5f;
    MakeQuad(plain, picture, 0, 100, 300, 256, 128);
    using platform::TextureAddress;
    for (bool inParts : {true, false}) {
        SCOPED_TRACE(inParts ? "in parts" : "whole");
        h.render->SetDrawInParts(inParts);
        Begin();
        // Drawn as plain, scrolled, plain: the differing addressing keeps the two plain quads from
        // joining across the scrolled one, so plain appears in at least two draws.
        for (RenderData* quad : {&plain, &scrolled, &plain})
            h.render->DrawRenderData(quad);
        h.render->EndScene();
        int scrolledDraws = 0, plainDraws = 0;
        for (const platform::RecordedDraw& draw : device.mDraws) {
            ASSERT_FALSE(draw.vertices.empty());
            // The quads are told apart by height: scrolled lies at y 50 to 178, plain at 300 to
            // 428.
            const bool isScrolled = draw.vertices[0].y < 200;
            for (const platform::Vertex& v : draw.vertices)
                ASSERT_EQ(v.y < 200, isScrolled) << "one draw, both quads";
            (isScrolled ? scrolledDraws : plainDraws)++;
            EXPECT_EQ(draw.addressU, isScrolled ? TextureAddress::Wrap : TextureAddress::Clamp);
            EXPECT_EQ(draw.addressV, TextureAddress::Clamp);
        }
        EXPECT_GT(scrolledDraws, 0);
        EXPECT_GT(plainDraws, 1);
    }
}

// Small quads are told their addressing from their coordinates' bits at
// once; those at or just past the picture's edges, -0 and NaN among them,
// are addressed as the comparisons say, and go into the batch unchanged.
TEST_F(RenderPartsTest, SmallQuadsAtThePicturesEdgesAreClampedOrRepeatedAsTheirCoordinatesSay)
{
    using platform::TextureAddress;
    // Small 24 x 24 quads. Each case gives u and v ranges and the expected addressing per axis:
    // Wrap where a coordinate lies past 1 or below 0 by even the smallest step, Clamp where all
    // lie within 0 to 1, with -0 counted as inside.
    constexpr TextureAddress C = TextureAddress::Clamp, W = TextureAddress::Wrap;
    // past is the next float above 1 and below the negative of the smallest denormal, the nearest
    // values outside the picture on each side.
    const float past = std::nextafter(1.0f, 2.0f), below = -std::numeric_limits<float>::denorm_min();
    // In the NaN case v expects Wrap, while its u range expects Clamp.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float u1, u2, v1, v2;
        bool turned;
        TextureAddress u, v;
    } cases[] = {
        {"a frame of a sheet", 0.25f, 0.5f, 0.75f, 1.0f, false, C, C},
        {"the whole picture, turned", 0.0f, 1.0f, 0.0f, 1.0f, true, C, C},
        {"mirrored from -0", 1.0f, -0.0f, -0.0f, 1.0f, false, C, C},
        {"a hair past the right edge", 0.5f, past, 0.0f, 1.0f, false, W, C},
        {"a hair above the top edge", 0.0f, 1.0f, below, 0.5f, true, C, W},
        {"scrolled across", 0.75f, 1.25f, 0.0f, 0.25f, false, W, C},
        {"scrolled down, turned", 0.0f, 0.25f, -0.5f, 0.5f, true, C, W},
        {"no number down", 0.0f, 0.5f, nan, 0.5f, false, C, W},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderData quad;
        MakeQuad(quad, picture, 0, 100, 50, 24, 24);
        // Corner order follows MakeQuad: corners 0 and 1 lie at the bottom and take v2, corners 2
        // and 3 take v1, and u runs u1, u2, u2, u1.
        const float us[4] = {c.u1, c.u2, c.u2, c.u1}, vs[4] = {c.v2, c.v2, c.v1, c.v1};
        for (int i = 0; i < 4; ++i) {
            quad.mVertexData[i].u = us[i];
            quad.mVertexData[i].v = vs[i];
            if (c.turned)
                quad.mVertexData[i].x += quad.mVertexData[i].y * 0.25f;
        }
        Begin();
        h.render->DrawRenderData(&quad);
        h.render->EndScene();
        ASSERT_EQ(device.mDraws.size(), 1u);
        EXPECT_EQ(device.mDraws[0].addressU, c.u);
        EXPECT_EQ(device.mDraws[0].addressV, c.v);
        ASSERT_EQ(device.mDraws[0].vertices.size(), 4u);
        // A byte comparison shows the batch holds the vertices exactly as given, including the
        // sign of -0 and the NaN bits, which a float comparison would not check.
        EXPECT_EQ(std::memcmp(device.mDraws[0].vertices.data(), quad.mVertexData, 4 * sizeof(platform::Vertex)), 0);
    }
}

// Each case builds a quad that is drawn whole rather than split: a small one, one that is not
// rectangular, one whose u spans 7.5 copies of the picture, and one with a differently coloured
// corner. The single draw must carry its four vertices unchanged.
TEST_F(RenderPartsTest, SmallTurnedFarScrolledOrShadedQuadsAreDrawnWhole)
{
    const struct {
        const char* what;
        std::function<void(RenderData&)> change;
    } cases[] = {
        {"small", [](RenderData& q) { MakeQuad(q, nullptr, 0, 100, 50, 60, 60); }},
        {"turned",
         [](RenderData& q) {
             // Moving corners 0 and 3 right and corner 0 down leaves a quadrilateral that is not a
             // rectangle.
             q.mVertexData[0].x += 10;
             q.mVertexData[3].x += 10;
             q.mVertexData[0].y += 4;
         }},
        {"showing many copies of the picture",
         [](RenderData& q) {
             for (int i = 0; i < 4; ++i)
                 q.mVertexData[i].u *= 7.5f;
         }},
        {"shaded corner to corner",
         [](RenderData& q) { q.mVertexData[2].colour = platform::VertexColour(0xFF808080); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RenderData quad;
        MakeQuad(quad, picture, 0, 100, 50, 256, 128);
        c.change(quad);
        // Restores the picture, which the small case's MakeQuad replaced with no texture, so every
        // case is textured.
        quad.mTexture = picture;
        Begin();
        h.render->DrawRenderData(&quad);
        h.render->EndScene();
        ASSERT_EQ(device.mDraws.size(), 1u);
        ASSERT_EQ(device.mDraws[0].vertices.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(device.mDraws[0].vertices[i].x, quad.mVertexData[i].x);
            EXPECT_EQ(device.mDraws[0].vertices[i].u, quad.mVertexData[i].u);
        }
    }
}

// Mode 1 sets the destination factor to InvSrcColour. Mode 3 leaves whatever was last set, yet
// still counts as a different mode and starts a new draw, which keeps InvSrcColour. The source
// factor stays SrcAlpha throughout.
TEST_F(RenderSystemTest, BlendModesSetTheDestinationFactorAndThreeKeepsThePrevious)
{
    RenderData quad;
    MakeQuad(quad, nullptr, 1);
    Begin();
    h.render->DrawRenderData(&quad);
    EXPECT_EQ(device.mDestBlend, BlendFactor::InvSrcColour);
    MakeQuad(quad, nullptr, 3);
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    EXPECT_EQ(device.mDestBlend, BlendFactor::InvSrcColour);
    ASSERT_EQ(device.mDraws.size(), 2u); // a different mode still splits
    EXPECT_EQ(device.mDraws[1].destBlend, BlendFactor::InvSrcColour);
    EXPECT_EQ(device.mSrcBlend, BlendFactor::SrcAlpha);
}

// MakeQuad with x 10, y 20, width 30 and height 40 puts corner 0 bottom-left at (10, 60) and
// corner 2 top-right at (40, 20); corner 1 has u and v of 1, and every corner has z 0.5.
TEST_F(RenderSystemTest, VerticesKeepTheirFormatAndColourBytesAreRGBA)
{
    RenderData quad;
    MakeQuad(quad, nullptr, 0, 10, 20, 30, 40, 0x80102030);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    ASSERT_EQ(device.mDraws.size(), 1u);
    const auto& v = device.mDraws[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].x, 10.0f);
    EXPECT_EQ(v[0].y, 60.0f);
    EXPECT_EQ(v[0].z, 0.5f);
    EXPECT_EQ(v[2].x, 40.0f);
    EXPECT_EQ(v[2].y, 20.0f);
    EXPECT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[1].v, 1.0f);
    // The colour 0x80102030, given as ARGB, lies in memory as the red, green, blue and alpha bytes
    // 0x10, 0x20, 0x30, 0x80, and ArgbFromVertexColour packs it back.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&v[0].colour);
    EXPECT_EQ(bytes[0], 0x10);
    EXPECT_EQ(bytes[1], 0x20);
    EXPECT_EQ(bytes[2], 0x30);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(platform::ArgbFromVertexColour(v[0].colour), 0x80102030u);
}

// A quad drawn after EndScene never reaches a draw, though its blend mode 2 still sends dest
// factor One. After Present, the next scene holds only the quad drawn in it, whose corner 3 lies
// at x 1.
TEST_F(RenderSystemTest, QuadsOutsideASceneAreDroppedAndTheNextFrameIsClean)
{
    RenderData first, stray;
    MakeQuad(first, nullptr, 0, 1, 1);
    MakeQuad(stray, nullptr, 2, 500, 500);
    Begin();
    h.render->DrawRenderData(&first);
    h.render->EndScene();
    h.render->DrawRenderData(&stray); // its blend change still reaches the device
    EXPECT_EQ(device.mDestBlend, BlendFactor::One);
    h.render->Present();
    Begin();
    h.render->DrawRenderData(&first);
    h.render->EndScene();
    ASSERT_EQ(device.mDraws.size(), 1u);
    ASSERT_EQ(device.mDraws[0].vertices.size(), 4u);
    EXPECT_EQ(device.mDraws[0].vertices[3].x, 1.0f);
}

TEST_F(RenderSystemTest, DataOfMoreVerticesThanTheBufferHoldsIsRefused)
{
    // kMaxVertices + 4 vertices cannot fit the buffer, so this data is refused whole and only the
    // quad drawn before it (2 triangles) reaches the device.
    RenderData big;
    big.mVertexData = new platform::Vertex[RenderSystem::kMaxVertices + 4]();
    big.mVertexCount = RenderSystem::kMaxVertices + 4;
    big.mKey1 = 1;
    big.mKey2 = 2;
    RenderData quad;
    MakeQuad(quad, nullptr, 0);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->DrawRenderData(&big);
    h.render->EndScene();
    ASSERT_EQ(device.mDraws.size(), 1u);
    EXPECT_EQ(device.mDraws[0].primitiveCount, 2u);
}

TEST_F(RenderSystemTest, SetDataPastTheVerticesReportsAndWritesNothing)
{
    RenderData none;
    RenderData quad;
    // One quad; the test then expects mVertexCount 4, and vertex 0 gets x 1.
    quad.Init(RenderData::kQuads, BlendMode::Alpha, 1, 2);
    quad.SetData(0, 1, 2, 0.5f, 0xFFFFFFFF, 0, 0);
    ReportCatcher reports;
    // Two bad calls, each reported once: none has no vertex array, and index 4 is one past the
    // last vertex. Neither writes anything, so vertex 0 keeps x 1.
    none.SetData(0, 1, 2, 3, 0, 0, 0);
    quad.SetData(4, 9, 9, 9, 0, 9, 9);
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_EQ(reports.Descriptions()[0], "mVertexData==NULL (RenderData::SetData)");
    EXPECT_EQ(reports.Descriptions()[1], "RenderData::SetData (index>=mVertexCount)");
    EXPECT_EQ(quad.mVertexData[0].x, 1.0f);
    EXPECT_EQ(quad.mVertexCount, 4u);
}

// Only BeginScene(true, ...) clears, so the second scene adds no clear; the colour is the packed
// value compared below.
TEST_F(RenderSystemTest, ClearsWithThePackedDefaultColour)
{
    h.render->BeginFrame();
    h.render->BeginScene(true, nullptr);
    h.render->EndScene();
    h.render->BeginScene(false, nullptr);
    h.render->EndScene();
    ASSERT_EQ(device.mClears.size(), 1u);
    EXPECT_EQ(device.mClears[0], 0x00004D99u);
}

// A single BeginFrame sends each fixed state exactly once.
TEST_F(RenderSystemTest, BeginFrameSetsTheFixedStates)
{
    h.render->BeginFrame();
    for (const char* call : {"SetCullMode None", "SetLighting false", "SetAlphaBlendEnable true",
                             "SetAlphaTestEnable true", "SetAlphaRef 1", "SetAlphaFunc GreaterEqual",
                             "SetTextureCombine 0 Modulate(Texture,Diffuse) Modulate(Texture,Diffuse)",
                             "SetTextureFilter 0 Linear Linear Linear", "SetZWriteEnable true"})
        EXPECT_EQ(device.Count(call), 1) << call;
}

// After Reset(true) the index buffer holds 1000 quads of 6 indices each, two triangles 0,1,2 and
// 2,3,0 on each quad's four vertices, 6000 in all. The last index, 5999, is the closing 0 of quad
// 999, whose base is 999 x 4 = 3996.
TEST_F(RenderSystemTest, ResetFillsTheIndicesLogsAndStartsFromNoTextureAndAlphaBlending)
{
    Texture* a = Load("a.png");
    RenderData quad;
    MakeQuad(quad, a, 2);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();

    device.ClearRecord();
    // Read before the reset, so the check below shows the reset itself adds no sleep.
    const int64_t slept = h.platform.clock.Slept();
    h.render->Reset(true);
    const std::vector<uint16_t> firstQuads = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    ASSERT_EQ(device.mIndexData.size(), 6000u);
    EXPECT_EQ(std::vector<uint16_t>(device.mIndexData.begin(), device.mIndexData.begin() + 12), firstQuads);
    EXPECT_EQ(device.mIndexData[5999], 3996);
    EXPECT_EQ(h.CountLog("RestoreAllTextures - begin"), 1);
    EXPECT_EQ(h.CountLog("RestoreAllTextures - end"), 1);
    EXPECT_EQ(device.mTexture, nullptr);
    EXPECT_EQ(device.mDestBlend, BlendFactor::InvSrcAlpha);
    EXPECT_EQ(h.platform.clock.Slept(), slept); // the device settles while other work goes on

    // The same texture and blend as before the reset are sent again.
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    // The reset left no texture and blend mode 0, so drawing the same quad as before sends its
    // texture and dest One again, once each.
    EXPECT_EQ(device.Count("SetTexture"), 1);
    EXPECT_EQ(device.Count("SetDestBlend One"), 1);
    ASSERT_EQ(device.mDraws.size(), 1u);
    EXPECT_EQ(device.mDraws[0].texture, a->GetDeviceTexture());
}

// With the fake device's settling time, the first frame after a reset sleeps 100 ms minus the time
// already elapsed, never below 0: 30 elapsed gives 70, 99 gives 1, and 100 or 250 give 0. A second
// frame sleeps nothing more.
TEST_F(RenderSystemTest, TheFrameAfterAResetWaitsOnlyForWhatIsLeftOfTheSettlingTime)
{
    struct Case {
        int64_t elapsedMs;
        int64_t sleptMs;
    };
    for (Case c : {Case{0, 100}, Case{30, 70}, Case{99, 1}, Case{100, 0}, Case{250, 0}}) {
        h.render->Reset(true);
        h.platform.clock.Advance(c.elapsedMs); // the clock counts milliseconds
        const int64_t before = h.platform.clock.Slept();
        h.render->BeginFrame();
        EXPECT_EQ(h.platform.clock.Slept() - before, c.sleptMs) << c.elapsedMs << " ms after the reset";
        h.render->BeginFrame();
        EXPECT_EQ(h.platform.clock.Slept() - before, c.sleptMs) << "a second frame waits no more";
    }
}

// A device that draws at once after a reset (as OpenGL does) keeps the
// frame after it from waiting at all.
TEST_F(RenderSystemTest, ADeviceThatNeedsNoSettlingIsNotWaitedFor)
{
    // With mResetSettleMs at 0, neither a full-screen nor a windowed reset makes the next frame
    // sleep.
    device.mResetSettleMs = 0;
    const int64_t before = h.platform.clock.Slept();
    h.render->Reset(false);
    h.render->BeginFrame();
    h.render->Reset(true);
    h.render->BeginFrame();
    EXPECT_EQ(h.platform.clock.Slept(), before);
}

// Reset(false) goes full screen with flip swapping at the 1920 x 1080 desktop's aspect, keeping an
// 800-wide back buffer; Reset(true) goes windowed with discard swapping and the 800 x 600 aspect.
TEST_F(RenderSystemTest, ResetSwitchesThePresentationBetweenModes)
{
    h.platform.window.SetDesktopSize(1920, 1080);
    h.render->Reset(false);
    EXPECT_FALSE(device.mParameters.windowed);
    EXPECT_EQ(device.mParameters.swapEffect, platform::SwapEffect::Flip);
    // Both modes wait for the display's vertical sync.
    EXPECT_EQ(device.mParameters.interval, platform::PresentInterval::Default);
    EXPECT_EQ(device.mParameters.backBufferWidth, 800u);
    EXPECT_NEAR(h.render->GetAspect(), 16.0f / 9.0f, 1e-6);
    h.render->Reset(true);
    EXPECT_TRUE(device.mParameters.windowed);
    EXPECT_EQ(device.mParameters.swapEffect, platform::SwapEffect::Discard);
    EXPECT_EQ(device.mParameters.interval, platform::PresentInterval::Default);
    EXPECT_EQ(h.render->GetAspect(), 800.0f / 600.0f);
}

// Present returning Lost marks the device lost. Each later BeginFrame takes the next cooperative
// result: Lost does nothing, NotReset resets the device but leaves it lost for that frame, and Ok
// sends the frame states and lets drawing resume.
TEST_F(RenderSystemTest, ALostDeviceWaitsThenResetsWhenItCan)
{
    device.mPresentResults = {DeviceResult::Lost};
    EXPECT_EQ(h.render->Present(), DeviceResult::Lost);
    EXPECT_TRUE(h.render->IsDeviceLost());

    // Still lost: no states, no reset, and nothing is drawn.
    device.mCooperativeResults = {DeviceResult::Lost, DeviceResult::NotReset, DeviceResult::Ok};
    device.ClearRecord();
    RenderData quad;
    MakeQuad(quad, nullptr, 0);
    h.render->BeginFrame();
    h.render->BeginScene(true, nullptr);
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    EXPECT_EQ(device.Count("SetCullMode"), 0);
    EXPECT_EQ(device.Count("Reset"), 0);
    EXPECT_TRUE(device.mDraws.empty());
    EXPECT_TRUE(device.mClears.empty());

    // Ready for a reset: reset, but still no frame states.
    h.render->BeginFrame();
    EXPECT_EQ(device.Count("Reset windowed"), 1);
    EXPECT_EQ(device.Count("SetCullMode"), 0);
    EXPECT_TRUE(h.render->IsDeviceLost());

    // Back: the states and drawing resume.
    h.render->BeginFrame();
    EXPECT_FALSE(h.render->IsDeviceLost());
    EXPECT_EQ(device.Count("SetCullMode"), 1);
    h.render->BeginScene(true, nullptr);
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    EXPECT_EQ(device.mDraws.size(), 1u);
}

// A failed reset stops drawing, but EndScene still reaches the device once; a later successful
// reset brings drawing back.
TEST_F(RenderSystemTest, AFailedResetDrawsNothingUntilOneSucceeds)
{
    device.mFailReset = true;
    h.render->Reset(true);
    RenderData quad;
    MakeQuad(quad, nullptr, 0);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    EXPECT_TRUE(device.mDraws.empty());
    EXPECT_EQ(device.Count("EndScene"), 1);

    device.mFailReset = false;
    h.render->Reset(true);
    Begin();
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    EXPECT_EQ(device.mDraws.size(), 1u);
}

// Which buffer step the fake device fails, and the log line expected for it.
struct BufferFailure {
    bool vertex, index, indexLock;
    const char* line;
};

// For each failure, Reset logs its line once and the following frame issues no indexed draw. Every
// case sets all three flags, so none carries over from the case before.
TEST_F(RenderSystemTest, BufferFailuresAreLoggedAndNothingIsDrawn)
{
    for (const BufferFailure& f : {BufferFailure{true, false, false, "Can't create vertex buffer"},
                                   BufferFailure{false, true, false, "Can't create index buffer"},
                                   BufferFailure{false, false, true, "Can't lock index buffer"}}) {
        device.mFailVertexBuffer = f.vertex;
        device.mFailIndexBuffer = f.index;
        device.mFailIndexLock = f.indexLock;
        h.render->Reset(true);
        EXPECT_EQ(h.CountLog(f.line), 1) << f.line;
        RenderData quad;
        MakeQuad(quad, nullptr, 0);
        Begin();
        h.render->DrawRenderData(&quad);
        h.render->EndScene();
        h.render->Present();
        EXPECT_EQ(device.Count("DrawIndexedPrimitive"), 0) << f.line;
    }
}

// Unloading a texture that the open batch uses sends that batch first, so its draw still names a
// device texture. A texture loaded afterwards is bound again even if it reuses the old address, so
// SetTexture is counted twice.
TEST_F(RenderSystemTest, AnUnloadedTextureIsDrawnFirstAndBoundAgainAfterwards)
{
    TextureManager& textures = *h.render->GetTextureManager();
    Texture* a = Load("a.png");
    RenderData quad;
    MakeQuad(quad, a, 0);
    Begin();
    h.render->DrawRenderData(&quad);
    textures.UnloadTexture(a);
    // The batch that used it went out before it was deleted.
    ASSERT_EQ(device.mDraws.size(), 1u);
    EXPECT_NE(device.mDraws[0].texture, nullptr);

    // A new texture, quite possibly at the old one's address, is bound.
    Texture* b = Load("b.png");
    MakeQuad(quad, b, 0);
    h.render->DrawRenderData(&quad);
    h.render->EndScene();
    ASSERT_EQ(device.mDraws.size(), 2u);
    EXPECT_EQ(device.mDraws[1].texture, b->GetDeviceTexture());
    EXPECT_EQ(device.Count("SetTexture"), 2);
}

// A missing file still yields a Texture, but one with no device texture. Its quad is dropped,
// while the untextured quad is drawn alone with no texture.
TEST_F(RenderSystemTest, QuadsOfAMissingPictureAreDroppedAndUntexturedOnesDrawn)
{
    Texture* missing = h.render->GetTextureManager()->LoadTexture("missing.png");
    ASSERT_EQ(missing->GetDeviceTexture(), nullptr);
    RenderData lost, plain;
    MakeQuad(lost, missing, 0);
    MakeQuad(plain, nullptr, 0);
    Begin();
    h.render->DrawRenderData(&lost);
    h.render->DrawRenderData(&plain);
    h.render->EndScene();
    ASSERT_EQ(device.mDraws.size(), 1u);
    EXPECT_EQ(device.mDraws[0].primitiveCount, 2u);
    EXPECT_EQ(device.mDraws[0].texture, nullptr);
}

// BeginScene with a texture as render target reports that the target could not be set, and the
// scene still ends on the device.
TEST_F(RenderSystemTest, ARenderTargetIsReportedAndTheSceneDrawsToTheScreen)
{
    Texture* a = Load("a.png");
    ReportCatcher reports;
    h.render->BeginScene(false, a);
    EXPECT_TRUE(reports.Saw("Error: Could not set render target."));
    h.render->EndScene();
    EXPECT_EQ(device.Count("EndScene"), 1);
}

// Construction logs the version line first, then system, adapter and capability reports filled
// with the fake's values, each line once.
TEST_F(RenderSystemTest, StartUpWritesTheSystemAndAdapterReports)
{
    std::vector<std::string> lines = h.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Engine Version 0.1");
    for (const char* line :
         {"Global memory status...", "Detecting CPU...", "Operating System...", "  Type: Unknown", "Creating Direct3D",
          "Adapter...", "  Driver: recording", "  Description: Recording device", "     Product: 1", "     Build: 4",
          "     Vendor Id: 0", "Device Capabilities...", "  MaxTextureWidth: 4096", "  MaxTextureHeight: 4096",
          "  Mem: 0Mb"})
        EXPECT_EQ(h.CountLog(line), 1) << line;
}

// Constructing RenderSystem measures the processor clock only when the log goes to a file: with
// flags 0 it sleeps 0 ms, with kLogFile 110 ms.
TEST(RenderSystemStart, TheProcessorClockIsMeasuredOnlyForAReportThatIsRead)
{
    // Measuring sleeps 10 and 100 ms; the device's settling waits for the first frame.
    for (auto [flags, slept] : {std::pair{0, 0}, std::pair{int(kLogFile), 110}}) {
        ScriptedPlatform platform;
        LogManager log(flags);
        platform.window.CreateMainWindow("Orvanthe", 800, 600, false, nullptr);
        RenderSystem render(&platform.window, 800, 600, true);
        EXPECT_EQ(platform.clock.Slept(), slept) << "log flags " << flags;
    }
}

// The fake fails the first two device creations, so hardware, mixed and then software vertex
// processing are tried, and the third attempt yields a device and a texture manager.
TEST(RenderSystemStart, DeviceCreationFallsBackThroughTheVertexProcessingKinds)
{
    ScriptedPlatform platform;
    LogManager log(kLogFile);
    platform.window.CreateMainWindow("Orvanthe", 800, 600, false, nullptr);
    platform.render.mFailedAttempts = 2;
    RenderSystem render(&platform.window, 800, 600, true);
    using platform::VertexProcessing;
    EXPECT_EQ(platform.render.mAttempts,
              (std::vector<VertexProcessing>{VertexProcessing::Hardware, VertexProcessing::Mixed,
                                             VertexProcessing::Software}));
    EXPECT_NE(render.GetDevice(), nullptr);
    EXPECT_NE(render.GetTextureManager(), nullptr);
}

// With every creation failing (mFailedAttempts -1), or with no display mode, the device and
// texture manager stay null. Every frame call then runs without effect, Present returns Failed,
// and the cause appears once in the log.
TEST(RenderSystemStart, WithoutADeviceNothingIsDrawnAndNothingFails)
{
    for (bool noDisplayMode : {false, true}) {
        ScriptedPlatform platform;
        LogManager log(kLogFile);
        platform.window.CreateMainWindow("Orvanthe", 800, 600, false, nullptr);
        platform.render.mFailedAttempts = -1;
        platform.render.mFailDisplayMode = noDisplayMode;
        {
            RenderSystem render(&platform.window, 800, 600, true);
            EXPECT_EQ(render.GetDevice(), nullptr);
            EXPECT_EQ(render.GetTextureManager(), nullptr);
            RenderData quad;
            MakeQuad(quad, nullptr, 0);
            render.BeginFrame();
            render.BeginScene(true, nullptr);
            render.DrawRenderData(&quad);
            render.Flush();
            render.EndScene();
            EXPECT_EQ(render.Present(), DeviceResult::Failed);
            render.Reset(false);
        }
        EXPECT_EQ(CountLogLine(noDisplayMode ? "Error GetAdapterDisplayMode" : "Error CreateDevice"), 1);
    }
}

// The projection on each kind of display: aspect, side offset, the mouse
// at the window's edges, the side bars.
struct AspectCase {
    bool windowed;
    int desktopWidth, desktopHeight;
    // aspect is width over height of the drawn area, and sideOffset how far the virtual area
    // reaches past 0 and 800 on each side.
    float aspect, sideOffset;
    float leftEdge, rightEdge; // virtual x of client pixel 0 and of the client width
    bool bars;
    // Expected side-bar rectangles as x1, y1, x2, y2, checked only when bars is true.
    Rect left, right;
};

class RenderAspectTest : public testing::TestWithParam<AspectCase> {};

// For each display this checks the aspect, a virtual width of 800 + 2 x sideOffset, and the mouse
// at back-buffer x 0 and 800. It checks that the projection maps leftEdge and rightEdge to clip x
// -1 and 1 and y 0 and 600 to 1 and -1. It also checks the side bars.
TEST_P(RenderAspectTest, ProjectionMouseAndBars)
{
    const AspectCase& c = GetParam();
    RenderHarness h(c.windowed, c.desktopWidth, c.desktopHeight);
    h.render->BeginFrame();
    h.render->BeginScene(true, nullptr);
    h.render->EndScene();
    EXPECT_NEAR(h.render->GetAspect(), c.aspect, 1e-4);
    EXPECT_NEAR(h.render->GetSideOffset(), c.sideOffset, 1e-2);
    EXPECT_NEAR(h.render->GetVirtualWidth(), 800 + 2 * c.sideOffset, 2e-2);

    // Back-buffer pixels: the window's edges are at 0 and 800.
    Vector2 p = h.render->ScreenToVirtual(Vector2(0, 0));
    EXPECT_NEAR(p.x, c.leftEdge, 1e-2);
    EXPECT_EQ(p.y, 0.0f);
    p = h.render->ScreenToVirtual(Vector2(800, 600));
    EXPECT_NEAR(p.x, c.rightEdge, 1e-2);
    EXPECT_EQ(p.y, 600.0f);

    // The picture's corners land on the clip space's edges.
    const float* m = h.render->GetProjection().m;
    // The projection is read as a row-vector matrix: clip x = x m[0] + m[12], clip y = y m[5] +
    // m[13].
    auto ndcX = [m](float x) { return x * m[0] + m[12]; };
    auto ndcY = [m](float y) { return y * m[5] + m[13]; };
    EXPECT_NEAR(ndcX(c.leftEdge), -1.0f, 1e-4);
    EXPECT_NEAR(ndcX(c.rightEdge), 1.0f, 1e-4);
    EXPECT_NEAR(ndcY(0.0f), 1.0f, 1e-6);
    EXPECT_NEAR(ndcY(600.0f), -1.0f, 1e-6);

    Rect left, right;
    ASSERT_EQ(h.render->GetSideBars(left, right), c.bars);
    if (c.bars) {
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // They cover everything beside the picture, and the left one reaches
        // one unit into it.
        EXPECT_LT(left.x1, c.leftEdge);
        EXPECT_GT(right.x2, c.rightEdge);
    }
}

// Names each case in gtest's output by mode and desktop size.
void PrintTo(const AspectCase& c, std::ostream* out)
{
    *out << (c.windowed ? "windowed on " : "full screen on ") << c.desktopWidth << "x" << c.desktopHeight;
}

// Full screen at 1920 x 1080, aspect 16/9 gives a virtual width of 600 x 16/9 = 1066.667, so
// 133.333 extra on each side. 2560 x 1080 gives 1422.222 and 311.111, and 1366 x 768 gives
// 1067.188 and 133.594. Windowed, or at 1280 x 1024, the aspect is 4/3 with no bars. Bar edges are
// whole units beyond the picture, the left one ending at 1.
INSTANTIATE_TEST_SUITE_P(Displays, RenderAspectTest,
                         testing::Values(AspectCase{true, 1920, 1080, 4.0f / 3.0f, 0, 0, 800, false, {}, {}},
                                         AspectCase{false,
                                                    1920,
                                                    1080,
                                                    16.0f / 9.0f,
                                                    133.333f,
                                                    -133.333f,
                                                    933.333f,
                                                    true,
                                                    {-134, 0, 1, 600},
                                                    {800, 0, 934, 600}},
                                         AspectCase{false,
                                                    1366,
                                                    768,
                                                    1366.0f / 768.0f,
                                                    133.594f,
                                                    -133.594f,
                                                    933.594f,
                                                    true,
                                                    {-134, 0, 1, 600},
                                                    {800, 0, 934, 600}},
                                         AspectCase{false, 1280, 1024, 4.0f / 3.0f, 0, 0, 800, false, {}, {}},
                                         AspectCase{false,
                                                    2560,
                                                    1080,
                                                    2560.0f / 1080.0f,
                                                    311.111f,
                                                    -311.111f,
                                                    1111.111f,
                                                    true,
                                                    {-312, 0, 1, 600},
                                                    {800, 0, 1112, 600}}));

// Before any scene has set a projection, ScreenToVirtual returns the point unchanged, even outside
// the window.
TEST(RenderProjection, BeforeAnyProjectionTheMouseIsNotConverted)
{
    RenderHarness h(false, 1920, 1080);
    const Vector2& p = h.render->ScreenToVirtual(Vector2(-5, 700));
    EXPECT_EQ(p.x, -5.0f);
    EXPECT_EQ(p.y, 700.0f);
}

// A switch of the window mode converts the mouse for the new mode at once,
// before the next scene: a click handled in between lands where the pointer
// is. A reset that fails keeps the point as it is (never infinite).
TEST(RenderProjection, AfterAModeSwitchTheMouseIsConvertedForTheNewModeAtOnce)
{
    // Starts windowed on a 1280 x 720 desktop, whose 16/9 full-screen aspect gives the same
    // 133.333 offset as 1920 x 1080.
    RenderHarness h(true, 1280, 720);
    h.render->BeginScene(false, nullptr);
    h.render->EndScene();
    const struct {
        bool windowed;
        float left, right; // back-buffer pixels 0 and 800
    } switches[] = {{false, -133.333f, 933.333f}, {true, 0.0f, 800.0f}, {false, -133.333f, 933.333f}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.windowed ? "windowed" : "full screen");
        h.render->Reset(s.windowed);
        EXPECT_NEAR(h.render->ScreenToVirtual(Vector2(0, 300)).x, s.left, 1e-2);
        EXPECT_NEAR(h.render->ScreenToVirtual(Vector2(800, 300)).x, s.right, 1e-2);
        EXPECT_EQ(h.render->ScreenToVirtual(Vector2(800, 300)).y, 300.0f);
    }
    // A failing reset leaves the mouse unconverted: x 7 stays 7.
    h.Device().mFailReset = true;
    h.render->Reset(true);
    EXPECT_EQ(h.render->ScreenToVirtual(Vector2(7, 300)).x, 7.0f);
}

// An inset of 200 makes the projection cover y 200 to 400 and x of about 266.6 to 533.4, centred
// on 400. ScreenToVirtual follows the projection of the last scene, so clearing the inset restores
// the full view once another scene has run.
TEST(RenderProjection, AnInsetZoomsTowardsTheCentreAndTheMouseFollowsTheLastProjection)
{
    RenderHarness h;
    h.render->SetViewInset(200);
    h.render->BeginScene(false, nullptr);
    h.render->EndScene();
    const float* m = h.render->GetProjection().m;
    EXPECT_NEAR(266.6f * m[0] + m[12], -1.0f, 1e-4);
    EXPECT_NEAR(533.4f * m[0] + m[12], 1.0f, 1e-4);
    EXPECT_NEAR(200.0f * m[5] + m[13], 1.0f, 1e-5);
    EXPECT_NEAR(400.0f * m[5] + m[13], -1.0f, 1e-5);
    EXPECT_NEAR(h.render->ScreenToVirtual(Vector2(800, 0)).x, 266.8f, 1e-3);

    h.render->SetViewInset(0);
    h.render->BeginScene(false, nullptr);
    h.render->EndScene();
    EXPECT_NEAR(h.render->ScreenToVirtual(Vector2(800, 0)).x, 800.0f, 1e-3);
}

} // namespace
