#pragma once
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace platform {

// The one vertex format: position, colour, one texture coordinate; 24 bytes.
// The colour sits in memory as the bytes R, G, B, A (the order OpenGL 2.1
// reads); the engine keeps its colours as 0xAARRGGBB and converts with
// VertexColour when it writes a vertex.
struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex) == 24, "the vertex format is 24 bytes");

// 0xAARRGGBB to the vertex's byte order, and back; inline, as the batch
// looks at every quad's colour.
inline uint32_t VertexColour(uint32_t argb)
{
    // Bytes in memory R, G, B, A: as a little-endian value 0xAABBGGRR.
    const uint8_t bytes[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                              static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
    uint32_t colour;
    std::memcpy(&colour, bytes, 4);
    return colour;
}
inline uint32_t ArgbFromVertexColour(uint32_t colour)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &colour, 4);
    return (uint32_t(bytes[3]) << 24) | (uint32_t(bytes[0]) << 16) | (uint32_t(bytes[1]) << 8) | bytes[2];
}
// The alpha (0..255) of a vertex's colour.
inline uint32_t VertexAlpha(uint32_t colour)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &colour, 4);
    return bytes[3];
}

// A 4 x 4 matrix for row vectors (v' = v M), row after row. Its memory order
// is also what OpenGL loads for column vectors.
struct Matrix4 {
    float m[16] = {};
    static Matrix4 Identity();
};

enum class DeviceResult { Ok, Lost, NotReset, Failed };

enum class SwapEffect { Discard, Flip };
// Default waits for the vertical retrace (adaptive where the driver offers it:
// a late frame is shown at once); Immediate does not wait.
enum class PresentInterval { Default, Immediate };

struct PresentParameters {
    unsigned backBufferWidth = 0;
    unsigned backBufferHeight = 0;
    bool windowed = true;
    SwapEffect swapEffect = SwapEffect::Discard;
    PresentInterval interval = PresentInterval::Default;
};

// Tried in this order when a device is made.
enum class VertexProcessing { Hardware, Mixed, Software };

enum class CullMode { None, Clockwise, CounterClockwise };
enum class CompareFunc { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class BlendFactor { Zero, One, SrcColour, InvSrcColour, SrcAlpha, InvSrcAlpha };
enum class TextureOp { Disable, SelectArg1, SelectArg2, Modulate };
enum class TextureArg { Diffuse, Current, Texture };
enum class TextureFilter { None, Point, Linear };
// How a picture is read past its edges: repeated, or its edge texels held.
enum class TextureAddress { Wrap, Clamp };
enum class PrimitiveType { TriangleList, LineList };
enum class TransformType { View, Projection };

// One stage's combiner: op applied to arg1 and arg2.
struct TextureCombine {
    TextureOp op = TextureOp::Modulate;
    TextureArg arg1 = TextureArg::Texture;
    TextureArg arg2 = TextureArg::Diffuse;
};

// What the adapter says of itself for the start-up report. Figures the
// system cannot give are 0.
struct AdapterIdentifier {
    std::string driver;
    std::string description;
    int product = 0, version = 0, subVersion = 0, build = 0;
    int vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
    double videoMemoryBytes = 0.0;
};

struct DeviceCaps {
    unsigned maxTextureWidth = 0;
    unsigned maxTextureHeight = 0;
};

// A block of vertex or index data owned by the device's client.
class DeviceBuffer {
public:
    virtual ~DeviceBuffer() = default;
    // The whole block for writing; discard: the old contents are not needed.
    // Null when it cannot be locked.
    virtual void* Lock(bool discard) = 0;
    virtual void Unlock() = 0;
    virtual unsigned GetSize() const = 0;
};

// A texture in 0xAARRGGBB texels, one level, held by the device across
// resets. Its size is the picture's own (never rounded up).
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    // Texel (x, y) is at byte y * pitch + 4 * x of the result; null when the
    // texture cannot be locked. Every texel is to be written: the block does
    // not hold the texture's texels. They count once unlocked; a texture
    // dropped while locked keeps none of them.
    virtual uint32_t* LockRect(unsigned& pitch) = 0;
    virtual void UnlockRect() = 0;
    virtual unsigned GetWidth() const = 0;
    virtual unsigned GetHeight() const = 0;
};

// The drawing device of the main window: states, textures, vertex and index
// data, draws, clear, present, loss and reset.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Ok, or Lost / NotReset while the device cannot draw.
    virtual DeviceResult TestCooperativeLevel() = 0;
    // Takes the new parameters; the device's states go back to their defaults
    // and nothing is bound. Textures survive.
    virtual bool Reset(const PresentParameters& parameters) = 0;
    // How long the device needs after a reset before it draws, in
    // milliseconds; 0 when it draws at once.
    virtual int GetResetSettleMs() const = 0;
    // Shows the back buffer; Lost when the device was lost.
    virtual DeviceResult Present() = 0;

    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Fills the whole back buffer with a colour 0xAARRGGBB.
    virtual void Clear(uint32_t argb) = 0;
    virtual void SetTransform(TransformType type, const Matrix4& matrix) = 0;

    virtual void SetCullMode(CullMode mode) = 0;
    virtual void SetLighting(bool enable) = 0;
    virtual void SetAlphaBlendEnable(bool enable) = 0;
    virtual void SetAlphaTestEnable(bool enable) = 0;
    // Alpha reference 0..255 for the alpha test.
    virtual void SetAlphaRef(uint32_t reference) = 0;
    virtual void SetAlphaFunc(CompareFunc func) = 0;
    virtual void SetZWriteEnable(bool enable) = 0;
    virtual void SetSrcBlend(BlendFactor factor) = 0;
    virtual void SetDestBlend(BlendFactor factor) = 0;
    virtual void SetTextureCombine(unsigned stage, const TextureCombine& colour, const TextureCombine& alpha) = 0;
    virtual void SetTextureFilter(unsigned stage, TextureFilter mag, TextureFilter min, TextureFilter mip) = 0;
    // Wrap on both axes until set.
    virtual void SetTextureAddress(unsigned stage, TextureAddress u, TextureAddress v) = 0;

    // Null when there is no room or a side is 0 or above the caps.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(unsigned width, unsigned height) = 0;
    // Null draws in the vertex colour alone.
    virtual void SetTexture(unsigned stage, DeviceTexture* texture) = 0;

    virtual std::unique_ptr<DeviceBuffer> CreateVertexBuffer(unsigned bytes) = 0;
    virtual std::unique_ptr<DeviceBuffer> CreateIndexBuffer(unsigned bytes) = 0;
    // Vertices of the one format; null unbinds.
    virtual void SetStreamSource(DeviceBuffer* vertices) = 0;
    // 16-bit indices; null unbinds.
    virtual void SetIndices(DeviceBuffer* indices) = 0;
    // Draws from the bound vertices through the bound indices.
    virtual void DrawIndexedPrimitive(PrimitiveType type, unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                                      unsigned primitiveCount) = 0;
    virtual void DrawPrimitive(PrimitiveType type, unsigned startVertex, unsigned primitiveCount) = 0;

    virtual DeviceCaps GetCaps() = 0;
    // The back buffer as it is now (before Present), 0xAARRGGBB, row after
    // row from the top; false when it cannot be read. For tests and tools.
    virtual bool ReadBackBuffer(int x, int y, int width, int height, uint32_t* argb) = 0;
};

// The adapter: the desktop mode, the device, the adapter's identity.
class RenderDriver {
public:
    virtual ~RenderDriver() = default;
    // The desktop's display mode (not the window's size).
    virtual bool GetDisplayMode(Size& out) = 0;
    // A device drawing into the main window; null when none can be made.
    virtual std::unique_ptr<RenderDevice> CreateDevice(WindowSystem& window, const PresentParameters& parameters,
                                                       VertexProcessing processing) = 0;
    virtual bool GetAdapterIdentifier(AdapterIdentifier& out) = 0;
};

// The driver in use: OpenGL unless a test installed another.
RenderDriver& GetRenderDriver();
// Installs a driver (not owned); null restores OpenGL.
void SetRenderDriver(RenderDriver* driver);

} // namespace platform
