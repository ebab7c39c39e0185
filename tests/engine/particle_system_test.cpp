// Particle effects read from ".particle" files, run and drawn on the
// recording device.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Util/Random.h"
#include "support/ParticleHarness.h"
#include "support/Reports.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The fixture adds nothing to the harness: each test writes its own effect file.
class ParticleSystemTest : public ParticleHarness {};

} // namespace

TEST_F(ParticleSystemTest, ReadsEveryEmitterKey)
{
    // Every key an emitter reads appears here, with values chosen so each scaling shows: tenths
    // for the system times, the direction spread and the spin, hundredths for particle life and
    // sizes, and half for gravity.
    WriteEffect("every.particle", R"(
every = {
    {
        Sprite = { Image = "dot.png", Pos = {120, 80}, BlendMode = "add",
                   Animation = { Loop = 1, Speed = 12, FramesCols = 4, FramesRows = 2 } },
        PartSysStartTime = 5, PartSysLifeTime = 20, Loop = 0, ParticlesQuota = 50.9,
        PerSecond = 30, RandPos = {10, 4}, LifeTime = 150, RandLifeTime = 50,
        Direction = 90, RandDirection = 5, Velocity = 80, RandVelocity = 2,
        Gravity = 60, RandGravity = 2, GravityDirection = 180, Spin = 31, RandSpin = 20,
        MoveParticles = 1, SpinDirection = 1,
        SizeList = { {100, 100, 0}, {'x'}, {200, 150, 100}, {50, 50} },
        ColourList = { {1, 0.5, 0, 1, 0}, {1, 1, 1, 0, 100} },
        Moveable = { Velocity = 50, List2 = { {0, 0}, {30, 40} } },
    },
}
)");
    // The constructor loads the named table from the file, and each entry with a sprite table
    // becomes one emitter.
    ParticleSystem fx("every.particle", "every");
    ASSERT_EQ(fx.GetEmitterCount(), 1u);
    BaseParticleSystem& e = *fx.GetBaseParticleSystem(0);
    EXPECT_EQ(e.GetPosition(), Vector2(120, 80)); // the sprite's "Pos"
    EXPECT_EQ(e.GetSprite()->GetImageName(), "dot.png");
    // FramesCols 4 times FramesRows 2 gives 8 frames.
    EXPECT_EQ(e.GetSprite()->GetFrameCount(), 8u);
    // PartSysStartTime 5 and PartSysLifeTime 20 are read as tenths of a second: 0.5 s and 2.0 s.
    EXPECT_FLOAT_EQ(e.GetPartSysStartTime(), 0.5f);
    EXPECT_FLOAT_EQ(e.GetPartSysLifeTime(), 2.0f);
    EXPECT_FALSE(e.GetLoop());
    // The quota 50.9 is truncated to 50.
    EXPECT_EQ(e.GetParticlesQuota(), 50u);
    EXPECT_EQ(e.GetPerSecond(), 30.0f);
    EXPECT_EQ(e.GetRandPos(), Vector2(10, 4));
    // LifeTime 150 and RandLifeTime 50 are read as hundredths: 1.5 s and 0.5 s.
    EXPECT_FLOAT_EQ(e.GetLifeTime(), 1.5f);
    EXPECT_FLOAT_EQ(e.GetRandLifeTime(), 0.5f);
    EXPECT_EQ(e.GetDirection(), 90.0f);
    EXPECT_FLOAT_EQ(e.GetRandDirection(), 0.5f);
    EXPECT_EQ(e.GetVelocity(), 80.0f);
    EXPECT_EQ(e.GetRandVelocity(), 2.0f);
    // Gravity 60 and RandGravity 2 are halved to 30 and 1, while Spin 31 and RandSpin 20 become
    // 3.1 and 2.0.
    EXPECT_FLOAT_EQ(e.GetGravity(), 30.0f);
    EXPECT_FLOAT_EQ(e.GetRandGravity(), 1.0f);
    EXPECT_EQ(e.GetGravityDirection(), 180.0f);
    EXPECT_FLOAT_EQ(e.GetSpin(), 3.1f);
    EXPECT_FLOAT_EQ(e.GetRandSpin(), 2.0f);
    EXPECT_TRUE(e.GetMoveParticles());
    EXPECT_TRUE(e.GetSpinDirection());
    // The incomplete entries use up no index.
    EXPECT_EQ(e.GetSizeLast(), 1);
    // Size values are percentages, so 100 is scale 1, and the key's time 100 becomes 1.0. The
    // entries {'x'} and {50, 50} are skipped, so the second full entry is key 1.
    EXPECT_EQ(e.GetSizeKey(0).size, Vector2(1, 1));
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).size.x, 2.0f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).size.y, 1.5f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).time, 1.0f);
    EXPECT_EQ(e.GetColourLast(), 1);
    Colour c;
    float time = 0;
    // Colour keys keep their time unscaled, so 100 stays 100, unlike the size key's time.
    e.GetColourList(c, time, 1);
    EXPECT_EQ(c, Colour(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(time, 100.0f);
    // List2 gives a path of two keys, and the Moveable's own Velocity is read alongside it.
    ASSERT_EQ(e.GetMoveable().GetSize(), 2);
    EXPECT_EQ(e.GetMoveable().GetKey(1), 50.0f);
    EXPECT_EQ(e.GetMoveable().GetVelocity(), 50.0f);
}

TEST_F(ParticleSystemTest, EmittersAreTheTablesWithASpriteInWrittenOrder)
{
    // Only tables whose Sprite is itself a table make emitters. The text, the table without a
    // Sprite and the one with a text Sprite are all skipped, so c.png lands at index 1.
    WriteEffect("order.particle", R"(
order = {
    { Sprite = { Image = "a.png" } },
    "a text",
    { PerSecond = 3 },
    { Sprite = "b.png" },
    { Sprite = { Image = "c.png" }, LifeTime = "abc", RandPos = {1, 'x'}, SizeList = 7, PerSecond = "12" },
}
)");
    ParticleSystem fx("order.particle", "order");
    ASSERT_EQ(fx.GetEmitterCount(), 2u);
    EXPECT_EQ(fx.GetBaseParticleSystem(0)->GetSprite()->GetImageName(), "a.png");
    BaseParticleSystem& c = *fx.GetBaseParticleSystem(1);
    EXPECT_EQ(c.GetSprite()->GetImageName(), "c.png");
    // Keys of the wrong kind leave the defaults; a number in text counts.
    EXPECT_EQ(c.GetLifeTime(), 2.0f);
    EXPECT_EQ(c.GetRandPos(), Vector2(0, 0));
    EXPECT_EQ(c.GetSizeLast(), 0);
    EXPECT_EQ(c.GetPerSecond(), 12.0f);
    EXPECT_EQ(c.GetPosition(), Vector2(0, 0)); // a sprite without "Pos"
    // Without a ParticlesQuota key, the quota defaults to 0.
    EXPECT_EQ(c.GetParticlesQuota(), 0u);
}

TEST_F(ParticleSystemTest, MissingFileOrTableIsReportedAndGivesNoEmitters)
{
    // The file defines named as a number, not a table, alongside another table, so loading named
    // must fail rather than fall back to other.
    WriteEffect("named.particle", "other = { { Sprite = { Image = 'a.png' } } }\nnamed = 5\n");
    {
        ReportCatcher reports;
        ParticleSystem fx("named.particle", "named");
        EXPECT_EQ(fx.GetEmitterCount(), 0u);
        EXPECT_FALSE(fx.IsAlive());
        // Exactly one report is filed, naming the file, the table and the constructor.
        ASSERT_EQ(reports.Count(), 1u);
        EXPECT_EQ(reports.Descriptions()[0], "named.particle not found: named (ParticleSystem::ParticleSystem)");
    }
    {
        ReportCatcher reports;
        // A file that does not exist gives the same report and no emitters.
        ParticleSystem fx("absent.particle", "absent");
        EXPECT_EQ(fx.GetEmitterCount(), 0u);
        EXPECT_TRUE(reports.Saw("absent.particle not found: absent (ParticleSystem::ParticleSystem)"));
    }
    // A broken script is no table either.
    WriteEffect("broken.particle", "broken = { { Sprite = { Image = 'a.png' } ");
    ReportCatcher reports;
    ParticleSystem fx("broken.particle", "broken");
    EXPECT_EQ(fx.GetEmitterCount(), 0u);
    EXPECT_TRUE(reports.Saw("broken.particle not found: broken (ParticleSystem::ParticleSystem)"));
}

TEST_F(ParticleSystemTest, AnEffectWithoutWindowNorLoopDiesOnItsFirstUpdate)
{
    // With neither PartSysLifeTime nor Loop, the emitter has no emission window, so even an Update
    // of 0 s ends it.
    WriteEffect("none.particle", "none = { { Sprite = { Image = 'dot.png' }, ParticlesQuota = 10 } }");
    ParticleSystem fx("none.particle", "none");
    EXPECT_TRUE(fx.IsAlive());
    fx.Update(0.0f);
    EXPECT_FALSE(fx.IsAlive());
    // Restart brings the finished system back to life at time 0.
    fx.Restart();
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_EQ(fx.GetTime(), 0.0f);
}

TEST_F(ParticleSystemTest, IndexedOperationsStayInsideTheEmitters)
{
    ParticleSystem fx;
    fx.AddEmitter("dot.png");
    EXPECT_TRUE(fx.IsEmitterAlive(0));
    // For an index past the last emitter, IsEmitterAlive answers false and SetEmitterPosition does
    // nothing, and neither files a report.
    EXPECT_FALSE(fx.IsEmitterAlive(1));
    fx.SetEmitterPosition(1, Vector2(5, 5)); // nothing
    fx.SetEmitterPosition(0, Vector2(5, 6));
    EXPECT_EQ(fx.GetBaseParticleSystem(0)->GetPosition(), Vector2(5, 6));
    ReportCatcher reports;
    // Unlike those two, GetBaseParticleSystem reports the bad index and returns null.
    EXPECT_EQ(fx.GetBaseParticleSystem(1), nullptr);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Descriptions()[0], "index>size (ParticleSystem::GetBaseParticleSystem)");
}

TEST_F(ParticleSystemTest, SetPositionDragsOnlyEmittersThatMoveTheirParticles)
{
    ParticleSystem fx;
    // Two emitters at (100, 100) differ only in MoveParticles: index 0 drags its particles along
    // and index 1 does not.
    for (bool drag : {true, false}) {
        BaseParticleSystem* e = fx.AddEmitter("dot.png");
        e->SetLoop(true);
        e->SetParticlesQuota(5);
        e->SetPerSecond(10);
        e->SetMoveParticles(drag);
        e->SetPosition(Vector2(100, 100));
    }
    // An update of 0.1 s at 10 particles a second gives each emitter one particle at (100, 100).
    fx.Update(0.1f);
    // The dragging emitter takes the position truncated to whole units and shifts its live
    // particles by the same offset. The other emitter takes the exact position and leaves its
    // particles where they were.
    fx.SetPosition(Vector2(150.7f, 80.2f));
    BaseParticleSystem& dragged = *fx.GetBaseParticleSystem(0);
    BaseParticleSystem& left = *fx.GetBaseParticleSystem(1);
    EXPECT_EQ(dragged.GetPosition(), Vector2(150, 80)); // truncated
    EXPECT_EQ(dragged.GetLiveParticle(0).position, Vector2(150, 80));
    EXPECT_EQ(left.GetPosition(), Vector2(150.7f, 80.2f));
    EXPECT_EQ(left.GetLiveParticle(0).position, Vector2(100, 100));
}

TEST_F(ParticleSystemTest, SpriteFramesLoopOrPlayOnceOverTheLife)
{
    // There are three one-particle emitters on a 4-column sprite. The first loops its animation at
    // Speed 4, and the third loops with a negative Speed. The second plays once over a LifeTime of
    // 200 (2 s), and its expected frames follow that life, not its Speed of 50.
    WriteEffect("frames.particle", R"(
frames = {
    { Sprite = { Image = "dot.png", Animation = { Loop = 1, Speed = 4, FramesCols = 4 } },
      Loop = 1, ParticlesQuota = 1, PerSecond = 4, LifeTime = 1000 },
    { Sprite = { Image = "dot.png", Animation = { Loop = 0, Speed = 50, FramesCols = 4 } },
      Loop = 1, ParticlesQuota = 1, PerSecond = 4, LifeTime = 200 },
    { Sprite = { Image = "dot.png", Animation = { Loop = 1, Speed = -3, FramesCols = 4 } },
      Loop = 1, ParticlesQuota = 1, PerSecond = 4, LifeTime = 1000 },
}
)");
    ParticleSystem fx("frames.particle", "frames");
    ASSERT_EQ(fx.GetEmitterCount(), 3u);
    // framePosition can be fractional, as the one-shot values 0.5 and 1.5 show.
    auto frame = [&fx](unsigned emitter) {
        return fx.GetBaseParticleSystem(emitter)->GetLiveParticle(0).framePosition;
    };
    fx.Update(0.25f); // born
    // Looping at "Speed" 4: 1, 2, 3, then 4.0 shows frame 0 again.
    // Once over a life of 2 s (4 frames: 2 a second), held on the last.
    const float looping[] = {1, 2, 3, 0, 1};
    const float once[] = {0.5f, 1, 1.5f, 2, 2.5f};
    for (int i = 0; i < 5; ++i) {
        fx.Update(0.25f);
        EXPECT_EQ(frame(0), looping[i]) << i;
        EXPECT_EQ(frame(1), once[i]) << i;
        // For the negative Speed only the range is checked: the frame stays within the 4 frames.
        EXPECT_GE(frame(2), 0.0f);
        EXPECT_LT(frame(2), 4.0f);
    }
    // At the end of its life (2 s) it has reached the last frame and stays.
    for (int i = 0; i < 3; ++i)
        fx.Update(0.25f);
    // Eight updates of 0.25 s after the birth make 2 s, the whole LifeTime. Life is therefore 0,
    // and the one-shot frame is held at index 3, the last of the 4 frames.
    EXPECT_EQ(fx.GetBaseParticleSystem(1)->GetLiveParticle(0).life, 0.0f);
    EXPECT_EQ(frame(1), 3.0f);
}

TEST_F(ParticleSystemTest, CopiesTakeTheSettingsButNotTheParticles)
{
    // The first emitter sets a sprite, an animation, sizes, colours and a three-key path. The
    // second has a 0.3 s window and no Loop.
    WriteEffect("source.particle", R"(
source = {
    { Sprite = { Image = "dot.png", Pos = {10, 20}, BlendMode = "add", Colour = {1, 0, 0, 0.5},
                 Animation = { Loop = 1, Speed = 7, FramesCols = 2, FramesRows = 2 } },
      Loop = 1, ParticlesQuota = 30, PerSecond = 40, LifeTime = 80, Direction = 45, Velocity = 9,
      SizeList = { {100, 100, 0}, {300, 200, 100} }, ColourList = { {0, 1, 0, 1, 0}, {0, 0, 1, 1, 100} },
      Moveable = { Velocity = 10, List3 = { {0, 0, 0}, {10, 0, 10}, {25, 0, 15} } } },
    { Sprite = { Image = "spark.png" }, PartSysLifeTime = 3, ParticlesQuota = 4 },
}
)");
    ParticleSystem source("source.particle", "source");
    // The source runs for 0.5 s and its second emitter is switched off, so the copy shows which
    // state is carried over.
    source.Update(0.5f);
    source.GetBaseParticleSystem(1)->SetActive(false);
    ASSERT_GT(source.GetBaseParticleSystem(0)->GetLiveCount(), 0u);

    ParticleSystem copy;
    // CopyFrom carries over the system time and every emitter's settings. Each copied emitter
    // starts active and empty, with a sprite of its own showing the same image.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetTime(), 0.5f);
    ASSERT_EQ(copy.GetEmitterCount(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        const BaseParticleSystem& from = *source.GetBaseParticleSystem(i);
        const BaseParticleSystem& to = *copy.GetBaseParticleSystem(i);
        EXPECT_TRUE(to.IsActive());
        EXPECT_EQ(to.GetLiveCount(), 0u);
        EXPECT_NE(to.GetSprite(), from.GetSprite());
        EXPECT_EQ(to.GetSprite()->GetImageName(), from.GetSprite()->GetImageName());
        EXPECT_EQ(to.GetParticlesQuota(), from.GetParticlesQuota());
        EXPECT_EQ(to.GetPosition(), from.GetPosition());
        EXPECT_EQ(to.GetLoop(), from.GetLoop());
        EXPECT_EQ(to.GetLifeTime(), from.GetLifeTime());
        EXPECT_EQ(to.GetDirection(), from.GetDirection());
        EXPECT_EQ(to.GetVelocity(), from.GetVelocity());
        EXPECT_EQ(to.GetSizeLast(), from.GetSizeLast());
        EXPECT_EQ(to.GetColourLast(), from.GetColourLast());
        for (int k = 0; k <= from.GetSizeLast(); ++k)
            EXPECT_EQ(to.GetSizeKey(k).size, from.GetSizeKey(k).size);
    }
    const AnimSprite& sprite = *copy.GetBaseParticleSystem(0)->GetSprite();
    EXPECT_EQ(sprite.GetFrameCount(), 4u);
    EXPECT_TRUE(sprite.IsLoop());
    EXPECT_EQ(sprite.GetSpeed(), 7.0f);
    // A copied path sums the keys: 0, 10, 25 become 0, 10, 35.
    const Moveable& path = copy.GetBaseParticleSystem(0)->GetMoveable();
    ASSERT_EQ(path.GetSize(), 3);
    EXPECT_EQ(path.GetKey(2), 35.0f);

    // Copies run on their own.
    const Vector2 sourcePosition = source.GetBaseParticleSystem(0)->GetPosition();
    // Moving and updating the copy leaves the source's position and time as they were.
    copy.SetPosition(Vector2(300, 300));
    copy.Update(0.25f);
    EXPECT_EQ(source.GetBaseParticleSystem(0)->GetPosition(), sourcePosition);
    EXPECT_EQ(source.GetTime(), 0.5f);

    // A system can append copies of its own emitters.
    copy.CopyFrom(copy);
    // The copy is added to the emitters already there, so 2 become 4.
    EXPECT_EQ(copy.GetEmitterCount(), 4u);
}

TEST_F(ParticleSystemTest, ACopyOfAnUntexturedEmitterDrawsAsItsTemplate)
{
    // This sprite has no Image, only a source rectangle, a colour and additive blending.
    WriteEffect("plain.particle", R"(
plain = { { Sprite = { SrcRect = {0, 0, 6, 4}, Colour = {1, 0, 0, 1}, BlendMode = "add" }, Loop = 1 } }
)");
    ParticleSystem source("plain.particle", "plain");
    ParticleSystem copy;
    copy.CopyFrom(source);
    // A copy of a copy checks that the untextured state survives being copied twice.
    ParticleSystem copyOfCopy;
    copyOfCopy.CopyFrom(copy);
    AnimSprite* original = source.GetBaseParticleSystem(0)->GetSprite();
    ASSERT_EQ(original->GetTexture(), nullptr);
    for (ParticleSystem* fx : {&copy, &copyOfCopy}) {
        AnimSprite* sprite = fx->GetBaseParticleSystem(0)->GetSprite();
        EXPECT_EQ(sprite->GetTexture(), nullptr);
        // As an emitter draws a particle: its colour, then the turned quad.
        auto draw = [](AnimSprite* s) {
            s->SetColour(Colour(0, 1, 0, 0.5f));
            s->DrawEx(50, 40, 2, 2, 0.5f, 0, 0);
        };
        // Drawn records the vertices the device receives during the lambda, so copy and template
        // are compared vertex by vertex in position, texture coordinates and colour.
        auto drawn = Drawn([&] { draw(sprite); });
        auto expected = Drawn([&] { draw(original); });
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, expected[i].x) << i;
            EXPECT_EQ(drawn[i].y, expected[i].y) << i;
            EXPECT_EQ(drawn[i].u, expected[i].u) << i;
            EXPECT_EQ(drawn[i].v, expected[i].v) << i;
            EXPECT_EQ(drawn[i].colour, expected[i].colour) << i;
        }
    }
    // No picture was asked for.
    EXPECT_EQ(render->GetTextureManager()->GetCount(), 0u);
    // No load was tried and logged as failed either.
    EXPECT_EQ(CountLog("File not load: "), 0);
}

TEST_F(ParticleSystemTest, DeletingAnEffectHandsItsSpritesBack)
{
    // Each AddEmitter takes one sprite from the manager, and the destructor returns both.
    size_t before = Sprites().GetCount();
    {
        ParticleSystem fx;
        fx.AddEmitter("dot.png");
        fx.AddEmitter("spark.png");
        EXPECT_EQ(Sprites().GetCount(), before + 2);
    }
    EXPECT_EQ(Sprites().GetCount(), before);
}

TEST_F(ParticleSystemTest, DrawsEachLiveParticleScaledTintedAndOnItsFrame)
{
    // The sprite sits at (100, 50) with 2 frames played once over a 1 s life. Its particles move
    // right at 40 a second, grow from scale 1 to 3, and fade from opaque red to transparent blue.
    WriteEffect("draw.particle", R"(
draw = {
    { Sprite = { Image = "dot.png", Pos = {100, 50}, BlendMode = "add",
                 Animation = { Loop = 0, FramesCols = 2, FramesRows = 1 } },
      Loop = 1, ParticlesQuota = 2, PerSecond = 4, LifeTime = 100, Direction = 90, Velocity = 40,
      RandDirection = 0, SizeList = { {100, 100, 0}, {300, 300, 100} },
      ColourList = { {1, 0, 0, 1, 0}, {0, 0, 1, 0, 100} } },
}
)");
    ParticleSystem fx("draw.particle", "draw");
    fx.Update(0.25f); // the first one is born at (100, 50)
    fx.Update(0.5f);  // it is half-way through its life; the second one is born
    auto v = Drawn([&] { fx.Render(); });
    // Two live particles are drawn with four vertices each, the older particle first.
    ASSERT_EQ(v.size(), 8u);
    // The first: moved right 20, twice the size of its frame (4 x 8), on
    // the second frame, half-way from red to transparent blue.
    EXPECT_FLOAT_EQ(v[0].x, 116);
    EXPECT_FLOAT_EQ(v[0].y, 58);
    EXPECT_FLOAT_EQ(v[2].x, 124);
    EXPECT_FLOAT_EQ(v[2].y, 42);
    // Half-way through a 2-frame one-shot animation is frame 1, the right half of the texture: u
    // runs from 0.5 to 1.0.
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
    // Half-way between (1, 0, 0, 1) and (0, 0, 1, 0) is 0.5 in red, blue and alpha, which gives
    // the ARGB bytes 0x80, 0x80, 0x00, 0x80.
    EXPECT_EQ(platform::ArgbFromVertexColour(v[0].colour), 0x80800080u);
    // The second: at its birth place, its first frame at its size, red.
    EXPECT_FLOAT_EQ(v[4].x, 98);
    EXPECT_FLOAT_EQ(v[4].y, 54);
    EXPECT_FLOAT_EQ(v[6].x, 102);
    EXPECT_FLOAT_EQ(v[6].y, 46);
    EXPECT_FLOAT_EQ(v[4].u, 0.0f);
    EXPECT_FLOAT_EQ(v[6].u, 0.5f);
    EXPECT_EQ(platform::ArgbFromVertexColour(v[4].colour), 0xFFFF0000u);
    // One texture, one blend mode: one draw call, additive.
    ASSERT_EQ(Device().mDraws.size(), 1u);
    EXPECT_EQ(Device().mDraws[0].destBlend, platform::BlendFactor::One);

    // Switched off, it draws nothing.
    fx.SetActive(false);
    EXPECT_TRUE(Drawn([&] { fx.Render(); }).empty());
}

TEST_F(ParticleSystemTest, TurnedParticlesAreRotatedAboutTheirCentre)
{
    ParticleSystem fx;
    BaseParticleSystem* e = fx.AddEmitter("spark.png"); // 4 x 2
    e->SetLoop(true);
    e->SetParticlesQuota(1);
    e->SetPerSecond(4);
    e->SetPosition(Vector2(200, 100));
    e->SetDirection(90);
    e->SetRandDirection(0);
    e->SetSpinDirection(true); // starts at minus the direction: a quarter turn back
    // At 4 a second, one particle is born in 0.25 s. The expected corners are centred on (200,
    // 100), so it is drawn where it was born.
    fx.Update(0.25f);
    auto v = Drawn([&] { fx.Render(); });
    ASSERT_EQ(v.size(), 4u);
    // Bottom-left (-2, 1) turned by -90 degrees about (200, 100): (1, 2).
    EXPECT_NEAR(v[0].x, 201.0f, 1e-4);
    EXPECT_NEAR(v[0].y, 102.0f, 1e-4);
    // Top-right (2, -1): (-1, -2).
    EXPECT_NEAR(v[2].x, 199.0f, 1e-4);
    EXPECT_NEAR(v[2].y, 98.0f, 1e-4);
}
