#pragma once
#include "platform/render/RenderDevice.h"

#include <cstdint>
#include <vector>

namespace platform {

// Draws quads straight through OpenGL with as few calls as it can, in the
// order given: the yardstick that the engine's batch is measured against in
// the benchmarks. Uses the main window's context.
class GlReference {
public:
    explicit GlReference(WindowSystem& window);
    ~GlReference();
    GlReference(const GlReference&) = delete;
    GlReference& operator=(const GlReference&) = delete;

    // A texture of 0xAARRGGBB texels; its number for Draw.
    unsigned AddTexture(unsigned width, unsigned height, const uint32_t* argb);
    // Clears, then draws the quads (four vertices each, in the engine's
    // format and virtual units) with one call per run of equal texture.
    void DrawFrame(const Vertex* vertices, const uint8_t* textureOfQuad, unsigned quads, uint32_t clearArgb);
    void Present();

private:
    WindowSystem& mWindow;
    std::vector<unsigned> mTextures;
    std::vector<uint32_t> mIndices;
};

} // namespace platform
