/*
 * Gives sprite tests their input files, Lua tables and draws.
 */
#include "support/SpriteHarness.h"

#include "support/TestFiles.h"
#include "support/TestImages.h"

void SpriteHarness::WritePicture(const std::string& name, unsigned width, unsigned height, uint32_t argb)
{
    // Every pixel gets the same colour.
    WriteTestFile(name, EncodePng(width, height, std::vector<uint32_t>(size_t(width) * height, argb)));
}

LuaObject SpriteHarness::Table(const std::string& text, const std::string& global)
{
    script.DoBuffer(text.data(), text.size(), "test");
    return script.GetGlobal(global);
}

std::vector<platform::Vertex> SpriteHarness::Drawn(const std::function<void()>& draw)
{
    platform::FakeRenderDevice& device = Device();
    render->BeginFrame();
    render->BeginScene(false, nullptr);
    // The record is cleared after the scene opens, so only what draw issues is kept.
    device.ClearRecord();
    draw();
    render->EndScene();
    std::vector<platform::Vertex> vertices;
    // Vertices from every draw call are joined in order, with no marker between calls.
    for (const auto& d : device.mDraws)
        vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
    return vertices;
}
