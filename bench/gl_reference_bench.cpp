// The yardstick for render_bench: the same quads drawn straight through GL
// with one draw call per run of equal texture and nothing else per frame.
#include "BenchWindow.h"
#include "QuadScene.h"

#include "platform/render/reference/GlReference.h"
#include "platform/window/WindowSystem.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Set by main only while the benchmarks run and null otherwise, so BM_GlReference must not run
// outside that span.
platform::GlReference* gReference = nullptr;

void BM_GlReference(benchmark::State& state)
{
    const auto quads = static_cast<unsigned>(state.range(0));
    QuadScene scene(quads, state.range(1) != 0);
    std::vector<platform::Vertex> vertices(size_t(quads) * 4);
    // Texture indices are fetched once, outside the timed loop, so each iteration only steps
    // vertices and draws.
    std::vector<uint8_t> textures(quads);
    for (unsigned i = 0; i < quads; ++i)
        textures[i] = scene.TextureOf(i);
    for (auto _ : state) {
        // Quad i writes its four vertices at offset i * 4.
        for (unsigned i = 0; i < quads; ++i)
            scene.Step(i, &vertices[size_t(i) * 4]);
        gReference->DrawFrame(vertices.data(), textures.data(), quads, 0x00004D99);
        gReference->Present();
    }
    // kIsRate divides the iteration count by elapsed time, giving frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterCases("BM_GlReference", BM_GlReference);
    benchmark::Initialize(&argc, argv);
    platform::WindowSystem& window = platform::GetWindowSystem();
    if (!OpenBenchWindow(window, "gl_reference_bench"))
        return 1;
    // A swap interval of 0 keeps Present from waiting for the display, so the rate measures
    // drawing.
    window.SetSwapInterval(0);
    {
        platform::GlReference reference(window);
        // Four pictures are added, one per texture index the scene may use.
        for (unsigned t = 0; t < 4; ++t) {
            std::vector<uint32_t> picture = MakePicture(t);
            reference.AddTexture(kPictureSide, kPictureSide, picture.data());
        }
        gReference = &reference;
        benchmark::RunSpecifiedBenchmarks();
        gReference = nullptr;
    }
    window.ReleaseMainWindow();
    return 0;
}
