// Emission, ageing and key tracks of one emitter, driven frame by frame.
// The emitters here have no sprite: what the particles do does not need one.
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Util/Random.h"
#include "support/LiveParticles.h"
#include "support/Reports.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// An emitter that emits from the first update on, with room for quota.
struct LoopingEmitter : BaseParticleSystem {
    explicit LoopingEmitter(int quota) : BaseParticleSystem(nullptr)
    {
        SetLoop(true);
        SetParticlesQuota(quota);
        SetRandDirection(0);
    }
    const Particle& First() const { return GetLiveParticle(0); }
};

bool Finite(const Particle& p)
{
    const float values[] = {p.position.x, p.position.y, p.life,       p.size.x,    p.size.y, p.colour.r,
                            p.colour.g,   p.colour.b,   p.colour.a,   p.angle,     p.spin,   p.framePosition,
                            p.sizeTime,   p.colourTime, p.velocity.x, p.velocity.y};
    for (float v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

TEST(ParticleEmitter, NewEmitterHasTheDefaults)
{
    BaseParticleSystem e(nullptr);
    EXPECT_EQ(e.GetPosition(), Vector2(400, 300));
    EXPECT_EQ(e.GetParticlesQuota(), 0u);
    EXPECT_EQ(e.GetLifeTime(), 2.0f);
    EXPECT_EQ(e.GetPerSecond(), 10.0f);
    EXPECT_EQ(e.GetRandDirection(), 1.0f);
    EXPECT_FALSE(e.GetLoop());
    EXPECT_TRUE(e.IsActive());
    EXPECT_EQ(e.GetSizeLast(), 0);
    EXPECT_EQ(e.GetSizeKey(0).size, Vector2(1, 1));
    Colour c;
    float time = 0;
    e.GetColourList(c, time, 0);
    EXPECT_EQ(c, Colour(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(time, 10000.0f); // stored 100 s, given back as written
}

TEST(ParticleEmitter, SettersConvertTheWrittenValues)
{
    BaseParticleSystem e(nullptr);
    e.SetPartSysStartTime(5);
    e.SetPartSysLifeTime(20);
    e.SetLifeTime(150);
    e.SetRandLifeTime(50);
    e.SetRandDirection(10);
    e.SetGravity(200);
    e.SetRandGravity(3);
    e.SetSpin(31.4f);
    e.SetRandSpin(2);
    EXPECT_FLOAT_EQ(e.GetPartSysStartTime(), 0.5f);
    EXPECT_FLOAT_EQ(e.GetPartSysLifeTime(), 2.0f);
    EXPECT_FLOAT_EQ(e.GetLifeTime(), 1.5f);
    EXPECT_FLOAT_EQ(e.GetRandLifeTime(), 0.5f);
    EXPECT_FLOAT_EQ(e.GetRandDirection(), 1.0f);
    EXPECT_FLOAT_EQ(e.GetGravity(), 100.0f);
    EXPECT_FLOAT_EQ(e.GetRandGravity(), 1.5f);
    EXPECT_FLOAT_EQ(e.GetSpin(), 3.14f);
    EXPECT_FLOAT_EQ(e.GetRandSpin(), 0.2f);
    e.SetLifeTime(-100);
    EXPECT_EQ(e.GetLifeTime(), BaseParticleSystem::kEndless);
}

TEST(ParticleEmitter, EmitsPerSecondCarryingTheFraction)
{
    // 25 a second at 60 frames a second: a birth on 5 frames out of 12.
    LoopingEmitter e(1000);
    e.SetPerSecond(25);
    e.SetLifeTime(1000);
    std::vector<unsigned> births;
    unsigned before = 0;
    for (int frame = 0; frame < 120; ++frame) {
        e.Update(1.0f / 60.0f, 0.0f);
        births.push_back(e.GetLiveCount() - before);
        before = e.GetLiveCount();
    }
    EXPECT_EQ(e.GetLiveCount(), 50u);
    for (size_t start = 0; start < births.size(); start += 12) {
        unsigned inTwelve = 0;
        for (size_t i = start; i < start + 12; ++i) {
            EXPECT_LE(births[i], 1u);
            inTwelve += births[i];
        }
        EXPECT_EQ(inTwelve, 5u) << "frames from " << start;
    }
}

TEST(ParticleEmitter, BirthsPastTheQuotaAreLost)
{
    LoopingEmitter e(10);
    e.SetPerSecond(25);
    e.SetLifeTime(100);
    unsigned most = 0;
    for (int frame = 0; frame < 600; ++frame) {
        e.Update(1.0f / 60.0f, 0.0f);
        most = std::max(most, e.GetLiveCount());
    }
    EXPECT_EQ(most, 10u);
    // Lost births are not made up later: with a whole free pool the next
    // frame still gives only what its own time is worth.
    e.Stop();
    e.Update(1.0f / 60.0f, 0.0f);
    EXPECT_LE(e.GetLiveCount(), 1u);

    // An absurd rate fills the pool and stops there.
    LoopingEmitter flood(10);
    flood.SetPerSecond(1e30f);
    flood.Update(0.5f, 0.0f);
    EXPECT_EQ(flood.GetLiveCount(), 10u);
}

TEST(ParticleEmitter, ParticlesAgeAndGoOnTheUpdateAfterTheirLifeRunsOut)
{
    LoopingEmitter e(1);
    e.SetPerSecond(4); // one birth in the first update of 0.25 s
    e.SetLifeTime(50); // 0.5 s
    const float lives[] = {0.5f, 0.25f, 0.0f, -0.25f};
    for (float life : lives) {
        e.Update(0.25f, 0.0f);
        ASSERT_EQ(e.GetLiveCount(), 1u);
        EXPECT_EQ(e.First().life, life);
    }
    // Below 0: freed first, and the free particle is born again at once.
    e.Update(0.25f, 0.0f);
    ASSERT_EQ(e.GetLiveCount(), 1u);
    EXPECT_EQ(e.First().life, 0.5f);
}

TEST(ParticleEmitter, DeathsKeepTheBirthOrder)
{
    // Particles of random lives moving right at one unit a second: the
    // older a particle, the further right. Deaths in the middle of the list
    // must keep that order.
    SeedRand(3);
    LoopingEmitter e(16);
    e.SetPerSecond(1);
    e.SetLifeTime(100);
    e.SetRandLifeTime(500);
    e.SetVelocity(1);
    e.SetDirection(90);
    unsigned most = 0;
    auto run = [&e, &most](int updates) {
        for (int i = 0; i < updates; ++i) {
            e.Update(1.0f, 0.0f);
            auto live = Live(e);
            most = std::max(most, static_cast<unsigned>(live.size()));
            for (size_t k = 1; k < live.size(); ++k)
                EXPECT_GT(live[k - 1].position.x, live[k].position.x) << "update " << i;
        }
    };
    run(40);
    EXPECT_GT(most, 2u);
    // A pool that grows while its particles are spread over it keeps them
    // in order.
    ASSERT_GT(e.GetLiveCount(), 1u);
    std::vector<Particle> before = Live(e);
    e.SetParticlesQuota(40);
    std::vector<Particle> after = Live(e);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k)
        EXPECT_EQ(after[k].position, before[k].position);
    run(60);
}

TEST(ParticleEmitter, DirectionVelocityAndGravity)
{
    struct Case {
        float direction;
        float gravity;
        Vector2 velocityAfter; // after one ageing step of 0.1 s
        Vector2 moved;
    };
    const Case cases[] = {
        {0, 0, {0, 100}, {0, 10}},     // straight down the screen
        {90, 0, {100, 0}, {10, 0}},    // to the right
        {180, 0, {0, -100}, {0, -10}}, // up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        LoopingEmitter e(1);
        e.SetPerSecond(10);
        e.SetDirection(c.direction);
        e.SetVelocity(100);
        e.Update(0.1f, 0.0f);
        Vector2 born = e.First().position;
        EXPECT_EQ(born, Vector2(400, 300));
        e.Update(0.1f, 0.0f);
        EXPECT_NEAR(e.First().velocity.x, c.velocityAfter.x, 1e-3);
        EXPECT_NEAR(e.First().velocity.y, c.velocityAfter.y, 1e-3);
        EXPECT_NEAR(e.First().position.x - born.x, c.moved.x, 1e-3);
        EXPECT_NEAR(e.First().position.y - born.y, c.moved.y, 1e-3);
    }
    // "Gravity" 200 is 100 units a second squared, down by default: after
    // 0.1 s the speed is 10 and the way 1 (speed first, then position).
    LoopingEmitter g(1);
    g.SetPerSecond(10);
    g.SetGravity(200);
    g.Update(0.1f, 0.0f);
    g.Update(0.1f, 0.0f);
    EXPECT_NEAR(g.First().velocity.y, 10.0f, 1e-4);
    EXPECT_NEAR(g.First().position.y, 301.0f, 1e-4);
}

TEST(ParticleEmitter, RandomSpeedIsAWholeMultiple)
{
    SeedRand(7);
    LoopingEmitter e(400);
    e.SetPerSecond(400);
    e.SetVelocity(100);
    e.SetRandVelocity(3);
    e.SetRandDirection(20); // any direction: the speed is what counts
    e.Update(1.0f, 0.0f);
    ASSERT_EQ(e.GetLiveCount(), 400u);
    std::set<int> speeds;
    for (const Particle& p : Live(e))
        speeds.insert(static_cast<int>(std::lround(p.velocity.Length())));
    EXPECT_TRUE(speeds.count(100));
    EXPECT_TRUE(speeds.count(200));
    for (int s : speeds)
        EXPECT_TRUE(s == 100 || s == 200 || s == 300) << s;
}

TEST(ParticleEmitter, BirthAreaAndSpread)
{
    SeedRand(11);
    LoopingEmitter e(300);
    e.SetPerSecond(300);
    e.SetPosition(Vector2(100, 50));
    e.SetRandPos(Vector2(20, 10));
    e.SetVelocity(1);
    e.SetDirection(90);
    e.SetRandDirection(5); // 0.5 rad around the direction
    e.Update(1.0f, 0.0f);
    for (const Particle& p : Live(e)) {
        EXPECT_GE(p.position.x, 100.0f);
        EXPECT_LE(p.position.x, 120.0f);
        EXPECT_GE(p.position.y, 50.0f);
        EXPECT_LE(p.position.y, 60.0f);
        float a = std::atan2(p.velocity.x, p.velocity.y);
        EXPECT_GE(a, DegToRad(90) - 0.25f - 1e-5f);
        EXPECT_LE(a, DegToRad(90) + 0.25f + 1e-5f);
    }
}

TEST(ParticleEmitter, SizeAndColourKeysAtBetweenAndPastKeys)
{
    struct Key {
        float a, b, time;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;       // size percent x = y = a, or colour red a, alpha b
        std::vector<float> expected; // after each 0.25 s of a 1 s life, then once past it
    };
    const Case cases[] = {
        {"grow", {{100, 0, 0}, {200, 0, 100}}, {1.25f, 1.5f, 1.75f, 2.0f, 2.0f}},
        {"shrink", {{100, 0, 0}, {50, 0, 100}, {0, 0, 200}}, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        // Key 1 at half its index time: the first segment is walked twice as
        // fast and runs on past its end until the index moves on.
        {"bent", {{100, 0, 0}, {200, 0, 50}}, {1.5f, 2.0f, 2.5f, 2.0f, 2.0f}},
        {"one key", {{40, 0, 0}}, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopingEmitter e(1);
        e.SetPerSecond(4);
        e.SetLifeTime(100);
        e.SetLoop(false); // one birth only, in a window of 0.3 s
        e.SetPartSysLifeTime(3);
        e.ResetSizeList();
        e.ResetColourList();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            e.SetSizeList(Vector2(c.keys[i].a, c.keys[i].a), c.keys[i].time, static_cast<int>(i));
            e.SetColourList(Colour(c.keys[i].a / 100, 0, 0, 1), c.keys[i].time, static_cast<int>(i));
        }
        float t = 0;
        e.Update(0.25f, t += 0.25f); // born
        ASSERT_EQ(e.GetLiveCount(), 1u);
        EXPECT_FLOAT_EQ(e.First().size.x, c.keys[0].a / 100);
        for (float expected : c.expected) {
            e.Update(0.25f, t += 0.25f);
            ASSERT_EQ(e.GetLiveCount(), 1u);
            EXPECT_FLOAT_EQ(e.First().size.x, expected);
            EXPECT_FLOAT_EQ(e.First().size.y, expected);
            EXPECT_FLOAT_EQ(e.First().colour.r, expected);
            EXPECT_FLOAT_EQ(e.First().colour.a, 1.0f);
        }
    }
}

TEST(ParticleEmitter, KeyListsKeepSevenKeysAndTheHighestIndex)
{
    BaseParticleSystem e(nullptr);
    e.ResetSizeList();
    for (int i = 0; i < 9; ++i)
        e.SetSizeList(Vector2(10.0f * i, 10.0f * i), 100.0f * i, i);
    EXPECT_EQ(e.GetSizeLast(), 6);
    EXPECT_FLOAT_EQ(e.GetSizeKey(6).size.x, 0.6f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(6).time, 6.0f);
    e.SetSizeList(Vector2(1, 1), 0, -1);
    EXPECT_EQ(e.GetSizeLast(), 6);

    e.SetColourList(Colour(0.5f, 0.25f, 0, 1), 300, 3);
    EXPECT_EQ(e.GetColourLast(), 3);
    Colour c(9, 9, 9, 9);
    float time = -1;
    e.GetColourList(c, time, 3);
    EXPECT_EQ(c, Colour(0.5f, 0.25f, 0, 1));
    EXPECT_FLOAT_EQ(time, 300.0f);

    ReportCatcher reports;
    Colour untouched(9, 9, 9, 9);
    float untouchedTime = -1;
    e.GetColourList(untouched, untouchedTime, 7);
    EXPECT_TRUE(reports.Saw("index>7 (BaseParticleSystem::GetColourList)"));
    EXPECT_EQ(untouched, Colour(9, 9, 9, 9));
    EXPECT_EQ(untouchedTime, -1.0f);
}

TEST(ParticleEmitter, ZeroOrNegativeLifeNeverLeavesTheKeys)
{
    // A life of 0 would make every per-life rate infinite (or 0/0): the
    // tracks stay on their first key and nothing turns into NaN.
    const float lifeTimes[] = {0, -50};
    for (float lifeTime : lifeTimes) {
        SCOPED_TRACE(lifeTime);
        LoopingEmitter e(4);
        e.SetPerSecond(40);
        e.SetLifeTime(lifeTime);
        e.SetSpin(10);
        e.ResetSizeList();
        e.SetSizeList(Vector2(50, 50), 0, 0);
        e.SetSizeList(Vector2(100, 100), 100, 1);
        e.SetSizeList(Vector2(300, 300), 200, 2);
        e.SetColourList(Colour(1, 0, 0, 1), 0, 0);
        e.SetColourList(Colour(0, 1, 0, 1), 100, 1);
        for (int frame = 0; frame < 4; ++frame) {
            e.Update(frame == 0 ? 0.1f : 0.0f, 0.0f); // births, then frames of no time
            for (const Particle& p : Live(e)) {
                EXPECT_TRUE(Finite(p));
                EXPECT_EQ(p.size, Vector2(0.5f, 0.5f));
                EXPECT_EQ(p.colour, Colour(1, 0, 0, 1));
            }
        }
    }
}

TEST(ParticleEmitter, EmissionWindowInEffectTime)
{
    BaseParticleSystem e(nullptr);
    e.SetParticlesQuota(100);
    e.SetPartSysStartTime(10); // 1 s
    e.SetPartSysLifeTime(5);   // 0.5 s
    e.SetPerSecond(20);
    e.SetLifeTime(25);
    struct Step {
        float time;
        unsigned live;
        bool active;
    };
    const Step steps[] = {
        {0.25f, 0, true},  {0.5f, 0, true},   {0.75f, 0, true}, // waiting: nothing happens
        {1.0f, 5, true},   {1.25f, 10, true},                   // emitting
        {1.5f, 10, true},  {1.75f, 5, true},  {2.0f, 0, true},  // draining
        {2.25f, 0, false},                                      // nothing live, nothing to emit
    };
    for (const Step& s : steps) {
        e.Update(0.25f, s.time);
        EXPECT_EQ(e.GetLiveCount(), s.live) << "at " << s.time;
        EXPECT_EQ(e.IsActive(), s.active) << "at " << s.time;
    }

    // Without a window nor "Loop" nothing is emitted: inactive at once.
    BaseParticleSystem none(nullptr);
    none.SetParticlesQuota(10);
    none.Update(0.0f, 0.0f);
    EXPECT_FALSE(none.IsActive());
}

TEST(ParticleEmitter, EndlessParticlesVanishWhenTheWindowCloses)
{
    BaseParticleSystem e(nullptr);
    e.SetParticlesQuota(10);
    e.SetPartSysLifeTime(10);
    e.SetLifeTime(-100);
    e.SetPerSecond(4);
    float t = 0;
    for (int i = 0; i < 3; ++i)
        e.Update(0.25f, t += 0.25f);
    ASSERT_EQ(e.GetLiveCount(), 3u);
    for (const Particle& p : Live(e))
        EXPECT_EQ(p.life, 1.0f); // endless particles keep 1
    e.Update(0.25f, t += 0.25f); // t = 1: the window has closed
    EXPECT_FALSE(e.IsActive());
}

TEST(ParticleEmitter, FollowsItsPath)
{
    LoopingEmitter e(100);
    e.SetPerSecond(4);
    e.SetLifeTime(1000);
    e.GetMoveable().AddValue(Vector2(0, 0));
    e.GetMoveable().AddValue(Vector2(100, 0)); // 100 units at 100 a second
    e.Update(0.25f, 0.0f);
    EXPECT_EQ(e.GetPosition(), Vector2(25, 0));
    ASSERT_EQ(e.GetLiveCount(), 1u);
    EXPECT_EQ(e.First().position, Vector2(25, 0)); // born where the emitter is now
    e.Update(0.5f, 0.0f);
    EXPECT_EQ(e.GetPosition(), Vector2(75, 0));
    EXPECT_EQ(e.First().position, Vector2(25, 0)); // not dragged
    ASSERT_EQ(e.GetLiveCount(), 3u);
    EXPECT_EQ(Live(e)[1].position, Vector2(75, 0));

    // At the end of the path emission stops, even for a looping emitter.
    e.Update(0.5f, 0.0f);
    unsigned live = e.GetLiveCount();
    e.Update(0.5f, 0.0f);
    EXPECT_EQ(e.GetLiveCount(), live);
    EXPECT_TRUE(e.IsActive()); // its particles still live

    // Dragging: the particles move with the emitter.
    LoopingEmitter d(10);
    d.SetPerSecond(4);
    d.SetLifeTime(1000);
    d.SetMoveParticles(true);
    d.SetPosition(Vector2(0, 0));
    d.Update(0.25f, 0.0f);
    d.GetMoveable().AddValue(Vector2(0, 0));
    d.GetMoveable().AddValue(Vector2(0, 100));
    d.Update(0.5f, 0.0f);
    EXPECT_EQ(d.GetPosition(), Vector2(0, 50));
    EXPECT_EQ(d.First().position, Vector2(0, 50));

    // Restarting the path: Stop puts its time back to 0.
    d.Stop();
    EXPECT_EQ(d.GetLiveCount(), 0u);
    EXPECT_EQ(d.GetMoveable().GetTime(), 0.0f);
}

TEST(ParticleEmitter, EndlessParticlesGoWithTheEndOfThePath)
{
    LoopingEmitter e(10);
    e.SetLifeTime(-100);
    e.SetPerSecond(10);
    e.GetMoveable().AddValue(Vector2(0, 0));
    e.GetMoveable().AddValue(Vector2(10, 0));
    e.Update(0.05f, 0.0f);
    EXPECT_TRUE(e.IsActive());
    e.Update(0.1f, 0.0f);
    EXPECT_FALSE(e.IsActive());
}

TEST(ParticleEmitter, MoveDragsTheLiveParticles)
{
    LoopingEmitter e(10);
    e.SetPerSecond(20);
    e.Update(0.1f, 0.0f);
    ASSERT_EQ(e.GetLiveCount(), 2u);
    e.Move(410, 290);
    EXPECT_EQ(e.GetPosition(), Vector2(410, 290));
    for (const Particle& p : Live(e))
        EXPECT_EQ(p.position, Vector2(410, 290));
}

TEST(ParticleEmitter, InactiveEmitterDoesNothing)
{
    LoopingEmitter e(10);
    e.SetPerSecond(20);
    e.Update(0.1f, 0.0f);
    Particle before = e.First();
    e.SetActive(false);
    e.Update(0.1f, 0.0f);
    EXPECT_EQ(e.GetLiveCount(), 2u);
    EXPECT_EQ(e.First().life, before.life);
}

TEST(ParticleEmitter, QuotaOnlyGrowsAndIsBounded)
{
    BaseParticleSystem e(nullptr);
    e.SetParticlesQuota(20);
    e.SetParticlesQuota(5);
    e.SetParticlesQuota(-3);
    EXPECT_EQ(e.GetParticlesQuota(), 20u);
    e.SetParticlesQuota(2000000000);
    EXPECT_EQ(e.GetParticlesQuota(), static_cast<unsigned>(BaseParticleSystem::kMaxParticlesQuota));
}

TEST(ParticleEmitter, SpinTurnsOverTheLifeOrStartsAgainstTheDirection)
{
    LoopingEmitter e(1);
    e.SetPerSecond(4);
    e.SetLifeTime(200); // 2 s
    e.SetSpin(10);      // 1 rad over the life
    e.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(e.First().spin, 0.5f);
    e.Update(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(e.First().angle, 0.5f);

    LoopingEmitter d(1);
    d.SetPerSecond(4);
    d.SetDirection(90);
    d.SetSpinDirection(true);
    d.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(d.First().angle, -DegToRad(90));
}
