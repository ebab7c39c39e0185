#pragma once
// The scene of the particle benchmarks: N live particles in copies of one
// effect of 1 000 particles, spread over the screen, run through a particle
// list as the game runs its effects. Every kind of motion and key track is
// on: spread, random speed, gravity, spin, three size and colour keys, and
// a looping frame animation of 16 frames. With random lives the particles
// die all over their lists; with one life the oldest die first.
#include "CountingAllocator.h"
#include "QuadScene.h"

#include "engine/Particle/ParticleList.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>

constexpr int kPerEffect = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Writes the picture and the effect into folder (which the file system must
// search).
inline void WriteParticleMedia(const std::string& folder)
{
    WritePicturePng(folder + "/bench_dot.png", MakePicture(0));
    for (int randomLife : {0, 1}) {
        const std::string name = randomLife ? "bench_random" : "bench_even";
        std::ofstream(folder + "/" + name + ".particle") << name << R"( = { {
    Sprite = { Image = "bench_dot.png", BlendMode = "add",
               Animation = { Loop = 1, Speed = 10, FramesCols = 4, FramesRows = 4 } },
    Loop = 1, ParticlesQuota = 1000, PerSecond = 550, RandPos = {20, 20},
    Direction = 180, RandDirection = 20, Velocity = 120, RandVelocity = 3,
    Gravity = 100, RandGravity = 2, Spin = 60, RandSpin = 30,
    SizeList = { {20, 20, 0}, {60, 60, 100}, {0, 0, 200} },
    ColourList = { {1, 1, 0.5, 0, 0}, {1, 0.5, 0.2, 1, 100}, {0.5, 0, 0, 0, 200} },
)" << (randomLife ? "LifeTime = 180, RandLifeTime = 40," : "LifeTime = 200,")
                                                         << " } }\n";
    }
}

// The two effects as templates, loaded once for the whole run as the game
// loads its own (the sprite manager must exist).
struct ParticleTemplates {
    ParticleManager manager;
    ParticleSystem* even = manager.CreateParticleSystem("bench_even.particle", "bench_even");
    ParticleSystem* random = manager.CreateParticleSystem("bench_random.particle", "bench_random");
};

// Runs the benchmark's frames: update and draw of particles live particles
// in a cleared, presented scene of render; afterFrame runs after each frame,
// untimed. The draw time is all of the frame after the update.
template <typename AfterFrame>
void RunParticleFrames(benchmark::State& state, const ParticleTemplates& templates, RenderSystem& render,
                       AfterFrame afterFrame)
{
    const int particles = static_cast<int>(state.range(0));
    const ParticleSystem* effect = state.range(1) ? templates.random : templates.even;
    ParticleList list;
    for (int i = 0; i < particles / kPerEffect; ++i) {
        ParticleSystem* copy = list.AddCopy(effect);
        copy->SetPosition(Vector2(static_cast<float>(50 + (i * 97) % 700), static_cast<float>(100 + (i * 53) % 450)));
    }
    for (int frame = 0; frame < 180; ++frame) // until every pool is full
        list.Update(kFrame);

    using Clock = std::chrono::steady_clock;
    double updateSeconds = 0, drawSeconds = 0;
    long updateAllocations = 0, drawAllocations = 0;
    for (auto _ : state) {
        long a0 = gAllocations.load();
        auto t0 = Clock::now();
        list.Update(kFrame);
        auto t1 = Clock::now();
        long a1 = gAllocations.load();
        render.BeginFrame();
        render.BeginScene(true, nullptr);
        list.Render();
        render.EndScene();
        render.Present();
        auto t2 = Clock::now();
        long a2 = gAllocations.load();
        afterFrame();
        updateAllocations += a1 - a0;
        drawAllocations += a2 - a1;
        const double update = std::chrono::duration<double>(t1 - t0).count();
        const double draw = std::chrono::duration<double>(t2 - t1).count();
        updateSeconds += update;
        drawSeconds += draw;
        state.SetIterationTime(update + draw);
    }

    const double frames = static_cast<double>(state.iterations());
    const double perParticle = 1e9 / (frames * particles);
    state.counters["update_ns"] = updateSeconds * perParticle;
    state.counters["draw_ns"] = drawSeconds * perParticle;
    state.counters["ns_per_particle"] = (updateSeconds + drawSeconds) * perParticle;
    state.counters["update_allocs"] = static_cast<double>(updateAllocations) / frames;
    state.counters["draw_allocs"] = static_cast<double>(drawAllocations) / frames;
    if (updateAllocations)
        state.SkipWithError("the particle update allocated");
}

inline void RegisterParticleCases(const char* name, void (*fn)(benchmark::State&), int frames)
{
    benchmark::RegisterBenchmark(name, fn)
        ->ArgNames({"particles", "random_life"})
        ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}
