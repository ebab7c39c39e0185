#pragma once
#include "platform/render/RenderDevice.h"

namespace platform {

// The adapter behind the main window's OpenGL 2.1 context.
class GlRenderDriver : public RenderDriver {
public:
    bool GetDisplayMode(Size& out) override;
    std::unique_ptr<RenderDevice> CreateDevice(WindowSystem& window, const PresentParameters& parameters,
                                               VertexProcessing processing) override;
    bool GetAdapterIdentifier(AdapterIdentifier& out) override;
};

} // namespace platform
