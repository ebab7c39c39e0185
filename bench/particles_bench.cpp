// Cost of live particles per frame: 1 000, 10 000 and 100 000 particles in
// effects of 1 000 each, updated (and drawn) at 60 frames a second. Reports
// nanoseconds per particle per frame, and counts the heap allocations made
// while the frames run, which must be none.
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Util/Random.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

// Every allocation of the program counts. (The warning is about free() on
// what operator new returned; this operator new is malloc.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kPerEffect = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// An emitter that keeps kPerEffect particles alive, with every kind of
// motion and track: spread, random speed, gravity, spin, three size and
// colour keys. Particles of one life die oldest first; random lives make
// them die all over the list.
void SetUp(BaseParticleSystem& e, int index, bool randomLife)
{
    e.SetLoop(true);
    e.SetParticlesQuota(kPerEffect);
    e.SetPerSecond(kPerEffect / 2.0f * 1.1f); // lives of 2 s: always full
    e.SetLifeTime(randomLife ? 180 : 200);
    e.SetRandLifeTime(randomLife ? 40 : 0);
    e.SetPosition(Vector2(static_cast<float>(index % 8) * 100.0f, 300.0f));
    e.SetRandPos(Vector2(20, 20));
    e.SetDirection(180);
    e.SetRandDirection(20);
    e.SetVelocity(120);
    e.SetRandVelocity(3);
    e.SetGravity(100);
    e.SetRandGravity(2);
    e.SetSpin(60);
    e.SetRandSpin(30);
    e.ResetSizeList();
    e.SetSizeList(Vector2(20, 20), 0, 0);
    e.SetSizeList(Vector2(60, 60), 100, 1);
    e.SetSizeList(Vector2(0, 0), 200, 2);
    e.ResetColourList();
    e.SetColourList(Colour(1, 1, 0.5f, 0), 0, 0);
    e.SetColourList(Colour(1, 0.5f, 0.2f, 1), 100, 1);
    e.SetColourList(Colour(0.5f, 0, 0, 0), 200, 2);
}

void BM_Update(benchmark::State& state)
{
    const int particles = static_cast<int>(state.range(0));
    SeedRand(1);
    std::vector<std::unique_ptr<BaseParticleSystem>> emitters;
    for (int i = 0; i < particles / kPerEffect; ++i) {
        emitters.push_back(std::make_unique<BaseParticleSystem>(nullptr));
        SetUp(*emitters.back(), i, state.range(1) != 0);
    }
    float time = 0;
    for (int frame = 0; frame < 180; ++frame) { // until every pool is full
        time += kFrame;
        for (auto& e : emitters)
            e->Update(kFrame, time);
    }

    long before = gAllocations.load();
    for (auto _ : state) {
        time += kFrame;
        for (auto& e : emitters)
            e->Update(kFrame, time);
    }
    long allocations = gAllocations.load() - before;

    long live = 0;
    for (auto& e : emitters)
        live += e->GetLiveCount();
    state.counters["live"] = static_cast<double>(live);
    state.counters["ns_per_particle"] = benchmark::Counter(static_cast<double>(particles),
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations)
        state.SkipWithError("the update allocated");
}

BENCHMARK(BM_Update)
    ->ArgNames({"particles", "random_life"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Iterations(600);

} // namespace

BENCHMARK_MAIN();
