// Every particle effect of the data directory (build/media), loaded and run
// by the engine: it loads without a report, every emitter has its picture
// and particles, it emits and draws, and an effect that does not loop ends.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Texture.h"
#include "platform/render/fake/FakeRenderDevice.h"
#include "support/Reports.h"
#include "support/SpriteHarness.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

std::vector<std::string> Effects()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
        if (entry.path().extension() == ".particle")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Finite(const Particle& p)
{
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.size.x) &&
           std::isfinite(p.size.y) && std::isfinite(p.angle) && std::isfinite(p.colour.a);
}

} // namespace

TEST(MediaParticles, EveryEffectLoadsEmitsDrawsAndEndsUnlessItLoops)
{
    SpriteHarness h;
    h.files.AddDirectory(kMedia);
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kMostFrames = 60 * 30;
    for (const std::string& name : Effects()) {
        SCOPED_TRACE(name);
        ReportCatcher reports;
        ParticleSystem fx(name + ".particle", name);
        EXPECT_EQ(reports.Count(), 0u);
        ASSERT_GE(fx.GetEmitterCount(), 1u);
        bool loops = false;
        for (unsigned i = 0; i < fx.GetEmitterCount(); ++i) {
            const BaseParticleSystem& e = *fx.GetBaseParticleSystem(i);
            const Texture* texture = e.GetSprite()->GetTexture();
            EXPECT_TRUE(texture && texture->GetDeviceTexture()) << "emitter " << i << " draws no picture";
            EXPECT_GE(e.GetParticlesQuota(), 1u) << "emitter " << i;
            loops = loops || e.GetLoop();
        }
        // Put where the game would, on the board.
        fx.SetPosition(Vector2(400, 300));
        unsigned most = 0;
        size_t drawn = 0;
        int frame = 0;
        for (; frame < kMostFrames && fx.IsAlive(); ++frame) {
            fx.Update(kFrame);
            unsigned live = 0;
            for (unsigned i = 0; i < fx.GetEmitterCount(); ++i) {
                const BaseParticleSystem& e = *fx.GetBaseParticleSystem(i);
                live += e.GetLiveCount();
                for (unsigned k = 0; k < e.GetLiveCount(); ++k)
                    ASSERT_TRUE(Finite(e.GetLiveParticle(k))) << "emitter " << i << " at frame " << frame;
            }
            most = std::max(most, live);
            if (frame % 5 == 0)
                drawn += h.Drawn([&] { fx.Render(); }).size() / 4;
        }
        EXPECT_GT(most, 0u) << "no particle ever lived";
        EXPECT_GT(drawn, 0u) << "nothing was drawn";
        if (!loops) {
            EXPECT_FALSE(fx.IsAlive()) << "still running after " << kMostFrames / 60 << " s";
        }
    }
}

// The cave's light shows only the middle of the glow picture: what it
// leaves out (and the texel beyond, which the filter reads at the edge) is
// too faint to pass the alpha test in the glow's brightest colour, so the
// light looks as the whole picture would.
TEST(MediaParticles, TheCaveLightsGlowLeavesOutOnlyTexelsTooFaintToShow)
{
    SpriteHarness h;
    h.files.AddDirectory(kMedia);
    ParticleSystem light("cave_light.particle", "cave_light");
    ASSERT_EQ(light.GetEmitterCount(), 2u);
    const BaseParticleSystem& glow = *light.GetBaseParticleSystem(1);
    const Rect source = glow.GetSprite()->GetSrcRect();
    const Texture* texture = glow.GetSprite()->GetTexture();
    ASSERT_TRUE(texture && texture->GetDeviceTexture());
    const auto* texels = static_cast<const platform::FakeTexture*>(texture->GetDeviceTexture());
    const unsigned width = texels->GetWidth(), height = texels->GetHeight();
    ASSERT_LT(source.x2 - source.x1, width) << "the light shows the whole picture";
    float brightest = 0.0f;
    for (int i = 0; i <= glow.GetColourLast(); ++i) {
        Colour colour;
        float time = 0.0f;
        glow.GetColourList(colour, time, i);
        brightest = std::max(brightest, colour.a);
    }
    const unsigned colourAlpha = static_cast<unsigned>(std::lround(brightest * 255));
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const bool kept = x > source.x1 && x + 1 < source.x2 && y > source.y1 && y + 1 < source.y2;
            if (!kept) {
                ASSERT_LT((texels->Texel(x, y) >> 24) * colourAlpha, 128u) << x << ", " << y;
            }
        }
}
