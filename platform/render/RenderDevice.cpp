#include "platform/render/RenderDevice.h"

#include "platform/render/opengl/GlRenderDevice.h"

#include <cstring>

namespace platform {

namespace {
RenderDriver* gInstalled = nullptr;
}

uint32_t VertexColour(uint32_t argb)
{
    // Bytes in memory R, G, B, A: as a little-endian value 0xAABBGGRR.
    const uint8_t bytes[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                              static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
    uint32_t colour;
    std::memcpy(&colour, bytes, 4);
    return colour;
}

uint32_t ArgbFromVertexColour(uint32_t colour)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &colour, 4);
    return (uint32_t(bytes[3]) << 24) | (uint32_t(bytes[0]) << 16) | (uint32_t(bytes[1]) << 8) | bytes[2];
}

Matrix4 Matrix4::Identity()
{
    Matrix4 identity;
    identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0f;
    return identity;
}

RenderDriver& GetRenderDriver()
{
    if (gInstalled)
        return *gInstalled;
    static GlRenderDriver gl;
    return gl;
}

void SetRenderDriver(RenderDriver* driver) { gInstalled = driver; }

} // namespace platform
