// The particle manager's templates and the live copies of particle lists.
#include "engine/App/TimerManager.h"
#include "engine/Particle/ParticleList.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/SpriteManager.h"
#include "support/ParticleHarness.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace {

// Both effects emit 20 particles a second with a quota of 8. Only glow loops, so copies of burst
// end by themselves while copies of glow stay until they are switched off or cleared.
class ParticleListTest : public ParticleHarness {
protected:
    ParticleListTest()
    {
        // A short burst: 0.2 s of emission, particles of 0.3 s.
        WriteEffect("burst.particle", R"(
burst = { { Sprite = { Image = "dot.png" }, PartSysLifeTime = 2, ParticlesQuota = 8, PerSecond = 20,
            LifeTime = 30 } }
)");
        WriteEffect("glow.particle", R"(
glow = { { Sprite = { Image = "spark.png" }, Loop = 1, ParticlesQuota = 8, PerSecond = 20, LifeTime = 30 } }
)");
    }

    // A new manager is built for each test, and the first test checks that GetSingleton returns
    // this instance while it lives.
    ParticleManager manager;
};

} // namespace

TEST_F(ParticleListTest, ManagerLoadsEachCallAsATemplateOfItsOwn)
{
    // Two loads of the same file and table give two distinct templates, and the manager counts
    // both.
    ParticleSystem* a = manager.CreateParticleSystem("burst.particle", "burst");
    ParticleSystem* b = manager.CreateParticleSystem("burst.particle", "burst");
    EXPECT_NE(a, b);
    EXPECT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(a->GetEmitterCount(), 1u);
    EXPECT_EQ(ParticleManager::GetSingleton(), &manager);

    // A system built by hand and passed to AddParticleSystem is counted like a loaded one, and the
    // Clear below also hands back its sprite.
    auto* own = new ParticleSystem;
    own->AddEmitter("dot.png");
    manager.AddParticleSystem(own);
    EXPECT_EQ(manager.GetCount(), 3u);

    // Each of the three templates holds one emitter and so one sprite. Clear must return all three
    // to the sprite manager, which the drop of 3 checks.
    size_t sprites = Sprites().GetCount();
    manager.Clear();
    EXPECT_EQ(manager.GetCount(), 0u);
    EXPECT_EQ(Sprites().GetCount(), sprites - 3);
}

// This is a plain test with no fixture, so no manager exists: GetSingleton returns null and files
// a report naming the null singleton.
TEST(ParticleManager, ReportsWhenThereIsNone)
{
    ReportCatcher reports;
    EXPECT_EQ(ParticleManager::GetSingleton(), nullptr);
    EXPECT_TRUE(reports.Saw("ParticleManager::mSingleton==NULL"));
}

TEST_F(ParticleListTest, ACopyGoesOnTheUpdateAfterItDied)
{
    ParticleSystem* burst = manager.CreateParticleSystem("burst.particle", "burst");
    ParticleList list;
    // The list owns and updates the copy that AddCopy makes, never the template itself.
    list.AddCopy(burst);
    EXPECT_EQ(list.GetCount(), 1u);
    // Emits for 0.2 s, its last particles live 0.3 s more; the emitter goes
    // inactive in the update after its last particle went.
    int updates = 0;
    // The cap of 100 updates stops a copy that never dies from hanging the test.
    while (list.GetCount() == 1 && updates < 100) {
        list.Update(0.05f);
        ++updates;
    }
    EXPECT_EQ(list.GetCount(), 0u);
    // At 0.05 s a step, 0.2 s of emission plus 0.3 s of particle life is 10 updates. One more
    // update is needed to notice the empty emitter, giving at least 11, with slack up to 15.
    EXPECT_GE(updates, 11);
    EXPECT_LE(updates, 15);
    // The template itself never ran.
    EXPECT_EQ(burst->GetTime(), 0.0f);
    EXPECT_TRUE(burst->IsAlive());
}

TEST_F(ParticleListTest, ALoopingCopyStaysUntilClearedOrSwitchedOff)
{
    ParticleSystem* glow = manager.CreateParticleSystem("glow.particle", "glow");
    ParticleSystem* burst = manager.CreateParticleSystem("burst.particle", "burst");
    size_t sprites = Sprites().GetCount();
    ParticleList list;
    // Two looping copies of glow and one of burst take one sprite per copy, since each effect has
    // one emitter.
    ParticleSystem* looping = list.AddCopy(glow);
    list.AddCopy(glow);
    list.AddCopy(burst);
    EXPECT_EQ(Sprites().GetCount(), sprites + 3);
    // The 5 s of updates run far past burst's 0.5 s, so only the two glow copies remain.
    for (int i = 0; i < 100; ++i)
        list.Update(0.05f);
    EXPECT_EQ(list.GetCount(), 2u);
    // Switching one looping copy off lets the next Update remove it, like a copy that ran out.
    looping->SetActive(false);
    list.Update(0.05f);
    EXPECT_EQ(list.GetCount(), 1u);
    // Clear deletes the remaining copy and hands back every copy's sprite, so the count returns to
    // its value before the copies.
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(Sprites().GetCount(), sprites);
}

TEST_F(ParticleListTest, CopiesRunIndependently)
{
    ParticleSystem* glow = manager.CreateParticleSystem("glow.particle", "glow");
    ParticleList list;
    ParticleSystem* a = list.AddCopy(glow);
    ParticleSystem* b = list.AddCopy(glow);
    // Only a is moved before the first particles are born, so its particles start at (10, 10)
    // while b's start at glow's default position (0, 0).
    a->SetPosition(Vector2(10, 10));
    // An update of 0.1 s at 20 particles a second emits 2 particles in each copy.
    list.Update(0.1f);
    EXPECT_EQ(a->GetBaseParticleSystem(0)->GetLiveParticle(0).position, Vector2(10, 10));
    EXPECT_EQ(b->GetBaseParticleSystem(0)->GetLiveParticle(0).position, Vector2(0, 0));
    // Restart resets a's time and empties its live particles without touching b, and the
    // template's position also stays at (0, 0).
    a->Restart();
    EXPECT_EQ(a->GetTime(), 0.0f);
    EXPECT_EQ(a->GetBaseParticleSystem(0)->GetLiveCount(), 0u);
    EXPECT_EQ(b->GetBaseParticleSystem(0)->GetLiveCount(), 2u);
    EXPECT_EQ(glow->GetBaseParticleSystem(0)->GetPosition(), Vector2(0, 0));
}

TEST_F(ParticleListTest, CopiesOfAMissingEffectVanishAtTheNextUpdate)
{
    ParticleSystem* missing;
    {
        ReportCatcher reports;
        // A missing file still yields a system, one with no emitters. The catcher is scoped to the
        // load alone, so only that load's report falls inside it.
        missing = manager.CreateParticleSystem("missing.particle", "missing");
    }
    ParticleList list;
    list.AddCopy(missing);
    EXPECT_EQ(list.GetCount(), 1u);
    // A copy with no emitters is not alive, so the first Update drops it from the list.
    list.Update(0.05f);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(ParticleListTest, DeletingAListHandsEveryCopysSpritesBack)
{
    ParticleSystem* glow = manager.CreateParticleSystem("glow.particle", "glow");
    size_t sprites = Sprites().GetCount();
    {
        ParticleList list;
        for (int i = 0; i < 3; ++i)
            list.AddCopy(glow);
        // A hand-built system added with Add is owned by the list as well, so leaving the scope
        // returns all four sprites.
        auto* own = new ParticleSystem;
        own->AddEmitter("dot.png");
        list.Add(own);
        EXPECT_EQ(Sprites().GetCount(), sprites + 4);
    }
    EXPECT_EQ(Sprites().GetCount(), sprites);
}

TEST_F(ParticleListTest, UpdatesWithTheFrameTimersDelta)
{
    ParticleSystem* glow = manager.CreateParticleSystem("glow.particle", "glow");
    // The timer is started before the copy is added. Each timer Update reads the manual clock's
    // advance, and the list's Update with no argument runs on that delta.
    TimerManager timer;
    timer.Start();
    ParticleList list;
    ParticleSystem* copy = list.AddCopy(glow);
    Clock().Advance(250); // the manual clock counts milliseconds
    timer.Update();
    list.Update();
    // 250 ms becomes 0.25 s, which at 20 a second is 5 particles. After 100 ms more, 0.35 s gives
    // 7, still under the quota of 8.
    EXPECT_FLOAT_EQ(copy->GetTime(), 0.25f);
    EXPECT_EQ(copy->GetBaseParticleSystem(0)->GetLiveCount(), 5u);
    Clock().Advance(100);
    timer.Update();
    list.Update();
    EXPECT_FLOAT_EQ(copy->GetTime(), 0.35f);
    EXPECT_EQ(copy->GetBaseParticleSystem(0)->GetLiveCount(), 7u);
}
