// Frames per second of the engine drawing N sprites per frame through its
// batch into an 800 x 600 window (run under xvfb-run for software GL).
// Compare with gl_reference_bench, which draws the same quads straight
// through GL.
#include "BenchWindow.h"
#include "QuadScene.h"

#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "platform/window/WindowSystem.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Set by main only while the benchmarks run, so each case draws through the one render system
// bound to the bench window; it is null at any other time.
RenderSystem* gRender = nullptr;

void BM_Batch(benchmark::State& state)
{
    // The first argument is the sprite count per frame; the second is handed to the scene as a
    // flag.
    const auto quads = static_cast<unsigned>(state.range(0));
    QuadScene scene(quads, state.range(1) != 0);
    SpriteManager sprites;
    std::vector<Sprite*> quad(quads);
    for (unsigned i = 0; i < quads; ++i) {
        // Sprites are created before the timed loop, so their loading is not counted; each names
        // one of the pictures main writes, picked by the scene's TextureOf.
        quad[i] = sprites.CreateSprite("picture" + std::to_string(scene.TextureOf(i)) + ".png");
        int cell[4];
        scene.CellOf(i, cell);
        quad[i]->SetSrcCoords(cell[0], cell[1], cell[2], cell[3]);
    }
    const int side = static_cast<int>(kQuadSide);
    // One iteration is one whole frame: begin, draw every sprite at the scene's next position, end
    // and present.
    for (auto _ : state) {
        gRender->BeginFrame();
        gRender->BeginScene(true, nullptr);
        for (unsigned i = 0; i < quads; ++i) {
            float x = 0, y = 0;
            scene.Move(i, x, y);
            quad[i]->DrawScale(static_cast<int>(x), static_cast<int>(y), side, side);
        }
        gRender->EndScene();
        gRender->Present();
    }
    // kIsRate divides the iteration count by the elapsed seconds, so this counter reads as frames
    // per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterCases("BM_Batch", BM_Batch);
    benchmark::Initialize(&argc, argv);
    const std::string folder = std::filesystem::temp_directory_path() / "orvanthe-render-bench";
    std::filesystem::create_directories(folder);
    LogManager log(0);
    FileSysManager files;
    // The folder is added to the file system before any sprite names a picture in it.
    files.AddDirectory(folder);
    for (unsigned t = 0; t < 4; ++t)
        WritePicturePng(folder + "/picture" + std::to_string(t) + ".png", MakePicture(t));

    platform::WindowSystem& window = platform::GetWindowSystem();
    if (!OpenBenchWindow(window, "render_bench"))
        return 1;
    {
        // Scoped so the render system is destroyed before the window is released.
        RenderSystem render(&window, 800, 600, true);
        window.SetSwapInterval(0); // measure drawing, not the display's rate
        gRender = &render;
        benchmark::RunSpecifiedBenchmarks();
        // Cleared before the render system leaves scope so no dangling pointer remains.
        gRender = nullptr;
    }
    window.ReleaseMainWindow();
    std::filesystem::remove_all(folder);
    return 0;
}
