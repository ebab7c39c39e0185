#pragma once
#include "platform/render/RenderDevice.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

class FakeRenderDriver;

// A texture kept in memory, whose texels tests can read.
class FakeTexture : public DeviceTexture {
public:
    // bound: the device's record of the bound texture, cleared when this
    // texture goes while bound.
    FakeTexture(unsigned width, unsigned height, bool failLock, DeviceTexture** bound);
    ~FakeTexture() override;
    uint32_t* LockRect(unsigned& pitch) override;
    void UnlockRect() override { ++mUnlocks; }
    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }

    uint32_t Texel(unsigned x, unsigned y) const { return mTexels[size_t(y) * mWidth + x]; }
    int mUnlocks = 0;

private:
    unsigned mWidth;
    unsigned mHeight;
    bool mFailLock;
    DeviceTexture** mBound;
    std::vector<uint32_t> mTexels;
};

// One draw call as the device saw it.
struct RecordedDraw {
    PrimitiveType type = PrimitiveType::TriangleList;
    unsigned primitiveCount = 0;
    // The vertices the call reached, copied at the time of the call.
    std::vector<Vertex> vertices;
    const DeviceTexture* texture = nullptr;
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor destBlend = BlendFactor::Zero;
    bool blending = false;
    bool alphaTest = false;
    TextureAddress addressU = TextureAddress::Wrap;
    TextureAddress addressV = TextureAddress::Wrap;
};

// A device without a display, for tests: every call is recorded as a line
// of text ("SetDestBlend One"), draws with their vertices and states, and
// results and failures can be scripted.
class FakeRenderDevice : public RenderDevice {
public:
    FakeRenderDevice() = default;
    explicit FakeRenderDevice(FakeRenderDriver* driver) : mDriver(driver) {}
    ~FakeRenderDevice() override;

    DeviceResult TestCooperativeLevel() override;
    bool Reset(const PresentParameters& parameters) override;
    int GetResetSettleMs() const override { return mResetSettleMs; }
    DeviceResult Present() override;
    void BeginScene() override { Record("BeginScene"); }
    void EndScene() override { Record("EndScene"); }
    void Clear(uint32_t argb) override;
    void SetTransform(TransformType type, const Matrix4& matrix) override;

    void SetCullMode(CullMode mode) override;
    void SetLighting(bool enable) override;
    void SetAlphaBlendEnable(bool enable) override;
    void SetAlphaTestEnable(bool enable) override;
    void SetAlphaRef(uint32_t reference) override;
    void SetAlphaFunc(CompareFunc func) override;
    void SetZWriteEnable(bool enable) override;
    void SetSrcBlend(BlendFactor factor) override;
    void SetDestBlend(BlendFactor factor) override;
    void SetTextureCombine(unsigned stage, const TextureCombine& colour, const TextureCombine& alpha) override;
    void SetTextureFilter(unsigned stage, TextureFilter mag, TextureFilter min, TextureFilter mip) override;
    // Kept with each draw rather than recorded as a call.
    void SetTextureAddress(unsigned stage, TextureAddress u, TextureAddress v) override;

    std::unique_ptr<DeviceTexture> CreateTexture(unsigned width, unsigned height) override;
    void SetTexture(unsigned stage, DeviceTexture* texture) override;

    std::unique_ptr<DeviceBuffer> CreateVertexBuffer(unsigned bytes) override;
    std::unique_ptr<DeviceBuffer> CreateIndexBuffer(unsigned bytes) override;
    void SetStreamSource(DeviceBuffer* vertices) override;
    void SetIndices(DeviceBuffer* indices) override;
    void DrawIndexedPrimitive(PrimitiveType type, unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                              unsigned primitiveCount) override;
    void DrawPrimitive(PrimitiveType type, unsigned startVertex, unsigned primitiveCount) override;

    DeviceCaps GetCaps() override { return {mMaxTextureSize, mMaxTextureSize}; }
    bool ReadBackBuffer(int, int, int, int, uint32_t*) override { return false; }

    // The calls whose line starts with prefix.
    int Count(const std::string& prefix) const;
    // Forgets what was recorded so far (not the scripted settings).
    void ClearRecord();

    // What happened.
    std::vector<std::string> mCalls;
    std::vector<RecordedDraw> mDraws;
    std::vector<uint32_t> mClears;
    PresentParameters mParameters;
    Matrix4 mProjection;
    Matrix4 mView;
    DeviceTexture* mTexture = nullptr;
    BlendFactor mSrcBlend = BlendFactor::One;
    BlendFactor mDestBlend = BlendFactor::Zero;
    bool mBlending = false;
    bool mAlphaTest = false;
    TextureAddress mAddressU = TextureAddress::Wrap;
    TextureAddress mAddressV = TextureAddress::Wrap;
    DeviceBuffer* mVertices = nullptr;
    DeviceBuffer* mIndices = nullptr;
    // The index data as last unlocked.
    std::vector<uint16_t> mIndexData;

    // Scripted behaviour. Results are taken from the front; Ok when empty.
    std::deque<DeviceResult> mPresentResults;
    std::deque<DeviceResult> mCooperativeResults;
    bool mFailReset = false;
    bool mFailVertexBuffer = false;
    bool mFailIndexBuffer = false;
    bool mFailIndexLock = false;
    bool mFailTextureCreate = false;
    bool mFailTextureLock = false;
    unsigned mMaxTextureSize = 4096;
    // As a Direct3D device, which wants a moment after a reset.
    int mResetSettleMs = 100;
    // Off: draws are counted in mCalls but their vertices are not copied.
    bool mCopyVertices = true;

private:
    void Record(std::string call) { mCalls.push_back(std::move(call)); }
    // Keeps the draw with count vertices from first on, and the states.
    void RecordDraw(PrimitiveType type, unsigned primitiveCount, unsigned first, unsigned count);
    static DeviceResult TakeResult(std::deque<DeviceResult>& results);

    FakeRenderDriver* mDriver = nullptr;
};

// The adapter of the recording device. Its desktop mode is the installed
// window system's desktop size.
class FakeRenderDriver : public RenderDriver {
public:
    bool GetDisplayMode(Size& out) override;
    std::unique_ptr<RenderDevice> CreateDevice(WindowSystem& window, const PresentParameters& parameters,
                                               VertexProcessing processing) override;
    bool GetAdapterIdentifier(AdapterIdentifier& out) override;

    // The device made last, while it lives.
    FakeRenderDevice* mDevice = nullptr;
    // Each creation attempt, in order.
    std::vector<VertexProcessing> mAttempts;

    bool mFailDisplayMode = false;
    // This many creation attempts fail before one succeeds (-1: all fail).
    int mFailedAttempts = 0;
    bool mFailIdentifier = false;
    // The settling time of the devices it makes.
    int mResetSettleMs = 100;
    AdapterIdentifier mIdentifier{"recording", "Recording device", 1, 2, 3, 4, 0, 0, 0, 0, 0.0};
};

const char* ToString(BlendFactor factor);

} // namespace platform
