// The floor under a still screen of the game: a window made as the game
// makes its own (full screen, a borderless window over the desktop, the same
// OpenGL context and device, the same states), which clears and draws one
// opaque picture over the whole 800 x 600 screen every frame and keeps to the
// display's rate with the game's frame pacer. Whatever a screen of the game
// costs beyond this is the game's own drawing.
//
//   bench/floor_window [seconds]
//
// Runs one second to settle, then measures for the given time (10 s by
// default) and prints one line: frames per second, the processor time of the
// whole process (every thread, the driver's among them) in cores, and per
// frame in milliseconds. Runs until a signal without seconds (0).
#include "FullScreenDevice.h"
#include "engine/App/FramePacer.h"
#include "platform/clock/Clock.h"
#include "platform/render/RenderDevice.h"
#include "platform/window/WindowSystem.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

volatile std::sig_atomic_t gStop = 0;

void Stop(int) { gStop = 1; }

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double Now()
{
    platform::Clock& clock = platform::GetClock();
    return static_cast<double>(clock.Counter()) / static_cast<double>(clock.Frequency());
}

// An opaque 800 x 600 picture with some detail, as a painted background has.
std::unique_ptr<platform::DeviceTexture> Picture(platform::RenderDevice& device)
{
    auto texture = device.CreateTexture(800, 600);
    unsigned pitch = 0;
    uint32_t* texels = texture ? texture->LockRect(pitch) : nullptr;
    if (!texels)
        return nullptr;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x) {
            const uint32_t r = (x * 255 / 799) ^ (y & 15), g = (y * 255 / 599) ^ (x & 7), b = (x + y) & 255;
            texels[y * (pitch / 4) + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    texture->UnlockRect();
    return texture;
}

// The 800 x 600 virtual screen over the whole back buffer, y down.
platform::Matrix4 Projection()
{
    platform::Matrix4 m = platform::Matrix4::Identity();
    m.m[0] = 2.0f / 800.0f;
    m.m[5] = -2.0f / 600.0f;
    m.m[12] = -1.0f;
    m.m[13] = 1.0f;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc >= 2 ? std::atof(argv[1]) : 10.0;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);

    auto device = bench::OpenFullScreenDevice("floor_window");
    platform::WindowSystem& window = platform::GetWindowSystem();
    auto vertices = device ? device->CreateVertexBuffer(4 * sizeof(platform::Vertex)) : nullptr;
    auto indices = device ? device->CreateIndexBuffer(6 * sizeof(uint16_t)) : nullptr;
    auto picture = device ? Picture(*device) : nullptr;
    if (!vertices || !indices || !picture) {
        if (device)
            std::fprintf(stderr, "floor_window: no buffers or picture on the device\n");
        return 2;
    }
    window.SetFullScreenStyle();
    window.ShowMainWindow();

    // The quad as a sprite hands it over: bottom-left, bottom-right, top-right, top-left.
    const uint32_t white = platform::VertexColour(0xFFFFFFFF);
    const platform::Vertex quad[4] = {{0, 600, 0.5f, white, 0, 1},
                                      {800, 600, 0.5f, white, 1, 1},
                                      {800, 0, 0.5f, white, 1, 0},
                                      {0, 0, 0.5f, white, 0, 0}};
    auto* vertexData = static_cast<platform::Vertex*>(vertices->Lock(false));
    for (int i = 0; i < 4; ++i)
        vertexData[i] = quad[i];
    vertices->Unlock();
    auto* indexData = static_cast<uint16_t*>(indices->Lock(false));
    const uint16_t order[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
        indexData[i] = order[i];
    indices->Unlock();

    FramePacer pacer;
    pacer.SetRefreshRate(window.GetRefreshRate());
    pacer.Start();
    const double start = Now();
    double measuredFrom = 0.0, cpuFrom = 0.0;
    long frames = 0;
    platform::Message message;
    while (!gStop) {
        while (window.PeekMessage(message))
            if (message.type == platform::MessageType::Quit)
                gStop = 1;
        // The states the engine sets every frame.
        using namespace platform;
        device->SetCullMode(CullMode::None);
        device->SetLighting(false);
        device->SetAlphaBlendEnable(true);
        device->SetAlphaTestEnable(true);
        device->SetAlphaRef(1);
        device->SetAlphaFunc(CompareFunc::GreaterEqual);
        const TextureCombine modulate{TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse};
        device->SetTextureCombine(0, modulate, modulate);
        device->SetTextureFilter(0, TextureFilter::Linear, TextureFilter::Linear, TextureFilter::Linear);
        device->SetSrcBlend(BlendFactor::SrcAlpha);
        device->SetDestBlend(BlendFactor::InvSrcAlpha);
        device->SetTransform(TransformType::Projection, Projection());
        device->SetTransform(TransformType::View, Matrix4::Identity());
        device->Clear(0xFF000000);
        device->BeginScene();
        device->SetStreamSource(vertices.get());
        device->SetIndices(indices.get());
        device->SetTexture(0, picture.get());
        device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2);
        device->EndScene();
        device->Present();
        pacer.EndFrame();

        const double now = Now();
        if (measuredFrom == 0.0 && now - start >= 1.0) {
            measuredFrom = now;
            cpuFrom = ProcessSeconds();
            frames = 0;
        } else if (measuredFrom != 0.0) {
            ++frames;
            if (seconds > 0.0 && now - measuredFrom >= seconds)
                break;
        }
    }
    if (measuredFrom != 0.0 && frames > 0) {
        const double wall = Now() - measuredFrom, cpu = ProcessSeconds() - cpuFrom;
        std::printf("floor: %.0f frames per second, %.2f cores, %.2f ms of processor time a frame\n", frames / wall,
                    cpu / wall, 1000.0 * cpu / frames);
    }
    device.reset();
    window.ReleaseMainWindow();
    return 0;
}
