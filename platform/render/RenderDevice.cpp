/*
 * Builds the identity matrix and picks the render driver: the installed one, else an OpenGL driver
 * made on first use.
 */
#include "platform/render/RenderDevice.h"

#include "platform/render/opengl/GlRenderDevice.h"

namespace platform {

namespace {
RenderDriver* gInstalled = nullptr;
}

Matrix4 Matrix4::Identity()
{
    Matrix4 identity;
    // Row i, column i sits at index 5i.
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
