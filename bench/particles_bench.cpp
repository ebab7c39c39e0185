// Cost of live particles per frame on the recording device (no GL): 1 000,
// 10 000 and 100 000 particles updated and drawn through their sprites into
// the render system's batch, 600 frames each. Reports nanoseconds per
// particle per frame for the update and the draw, and the heap allocations
// per frame: the update must make none (the run fails otherwise); the draw's
// come from the recording device, which writes down every device call.
#include "ParticleScene.h"

#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "platform/render/fake/FakeRenderDevice.h"
#include "platform/window/fake/FakeWindowSystem.h"

#include <filesystem>
#include <memory>

namespace {

RenderSystem* gRender = nullptr;
const ParticleTemplates* gTemplates = nullptr;
platform::FakeRenderDriver* gDriver = nullptr;

void BM_Recording(benchmark::State& state)
{
    RunParticleFrames(state, *gTemplates, *gRender, [] { gDriver->mDevice->ClearRecord(); });
}

} // namespace

int main(int argc, char** argv)
{
    RegisterParticleCases("BM_Recording", BM_Recording, 600);
    benchmark::Initialize(&argc, argv);
    const std::string folder = std::filesystem::temp_directory_path() / "orvanthe-particles-bench";
    std::filesystem::create_directories(folder);
    WriteParticleMedia(folder);
    {
        platform::FakeWindowSystem window;
        platform::FakeRenderDriver driver;
        platform::SetWindowSystem(&window);
        platform::SetRenderDriver(&driver);
        window.CreateMainWindow("Orvanthe benchmark", 800, 600, false, nullptr);
        LogManager log(0);
        FileSysManager files;
        files.AddDirectory(folder);
        RenderSystem render(&window, 800, 600, true);
        driver.mDevice->mCopyVertices = false;
        SpriteManager sprites;
        ParticleTemplates templates;
        gRender = &render;
        gTemplates = &templates;
        gDriver = &driver;
        benchmark::RunSpecifiedBenchmarks();
        gRender = nullptr;
        gTemplates = nullptr;
        gDriver = nullptr;
        platform::SetRenderDriver(nullptr);
        platform::SetWindowSystem(nullptr);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
