// Cost of live particles per frame with OpenGL in an 800 x 600 window (run
// under xvfb-run for software GL): the scene of particles_bench, drawn and
// presented. The draw time includes what GL does with the batch; the
// allocations count only the program's own (operator new).
#include "BenchWindow.h"
#include "ParticleScene.h"

#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "platform/window/WindowSystem.h"

#include <cstdio>
#include <filesystem>

namespace {

RenderSystem* gRender = nullptr;
const ParticleTemplates* gTemplates = nullptr;

void BM_OpenGL(benchmark::State& state)
{
    RunParticleFrames(state, *gTemplates, *gRender, [] {});
}

} // namespace

int main(int argc, char** argv)
{
    RegisterParticleCases("BM_OpenGL", BM_OpenGL, 60);
    benchmark::Initialize(&argc, argv);
    const std::string folder = std::filesystem::temp_directory_path() / "orvanthe-particles-gl-bench";
    std::filesystem::create_directories(folder);
    WriteParticleMedia(folder);
    LogManager log(0);
    FileSysManager files;
    files.AddDirectory(folder);

    platform::WindowSystem& window = platform::GetWindowSystem();
    if (!OpenBenchWindow(window, "particles_gl_bench"))
        return 1;
    {
        RenderSystem render(&window, 800, 600, true);
        window.SetSwapInterval(0); // measure drawing, not the display's rate
        SpriteManager sprites;
        ParticleTemplates templates;
        gRender = &render;
        gTemplates = &templates;
        benchmark::RunSpecifiedBenchmarks();
        gRender = nullptr;
        gTemplates = nullptr;
    }
    window.ReleaseMainWindow();
    std::filesystem::remove_all(folder);
    return 0;
}
