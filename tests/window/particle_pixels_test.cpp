// A particle effect drawn by OpenGL: additive particles add their tinted
// light to what is below, and overlapping ones add up.
#include "engine/Particle/ParticleList.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/SpriteManager.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"
#include "support/WindowHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Within one step of the expected channels, as blending may round.
void ExpectNear(uint32_t pixel, uint32_t rgb)
{
    for (int shift : {16, 8, 0}) {
        int got = int((pixel >> shift) & 0xFF), want = int((rgb >> shift) & 0xFF);
        EXPECT_LE(std::abs(got - want), 1) << std::hex << pixel << " for " << rgb;
    }
}

TEST(ParticlePixels, AdditiveParticlesAddTheirLight)
{
    WindowHarness w{true};
    SpriteManager sprites;
    ParticleManager particles;
    SpriteHarness::WritePicture("px.png", 4, 4);
    // Two particles on one spot at a quarter of red and green, and one at
    // half that alpha elsewhere, all additive.
    WriteTestFile("light.particle", R"(
light = {
    { Sprite = { Image = "px.png", BlendMode = "add", Pos = {300, 200} }, Loop = 1, ParticlesQuota = 2,
      PerSecond = 40, LifeTime = 1000, ColourList = { {0.25, 0.25, 0, 1, 0} } },
    { Sprite = { Image = "px.png", BlendMode = "add", Pos = {400, 200} }, Loop = 1, ParticlesQuota = 1,
      PerSecond = 40, LifeTime = 1000, ColourList = { {0.25, 0.25, 0, 0.5, 0} } },
}
)");
    ParticleList list;
    list.AddCopy(particles.CreateParticleSystem("light.particle", "light"));
    list.Update(0.05f);
    w.Frame([&] { list.Render(); });
    // The clear colour is (0, 77, 153).
    ExpectNear(w.Pixel(300, 200), 0x80CD99);
    ExpectNear(w.Pixel(301, 201), 0x80CD99);
    ExpectNear(w.Pixel(400, 200), 0x206D99);
    ExpectNear(w.Pixel(305, 200), 0x004D99);
    ExpectNear(w.Pixel(300, 196), 0x004D99);
}

} // namespace
