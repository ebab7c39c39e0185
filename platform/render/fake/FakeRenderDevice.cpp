/*
 * Implements the recording device and driver used in tests. Each RenderDevice call appends a text
 * line to mCalls, and draws also keep a RecordedDraw with the states set so far and, when the
 * range fits, a copy of the vertices read from the bound RecordingBuffer. Index buffers copy their
 * bytes into the device's mIndexData on unlock, and textures hold the address of the device's
 * bound-texture field so they can clear it when they go. The driver logs creation attempts, fails
 * the first mFailedAttempts of them and links itself to the device it makes, which unlinks itself
 * on destruction.
 */
#include "platform/render/fake/FakeRenderDevice.h"

#include <cstring>

namespace platform {

namespace {

// A buffer over a byte vector; index buffers also get the device's mIndexData to refresh on each
// unlock.
class RecordingBuffer : public DeviceBuffer {
public:
    RecordingBuffer(unsigned bytes, bool failLock, std::vector<uint16_t>* indexCopy)
        : mData(bytes), mFailLock(failLock), mIndexCopy(indexCopy)
    {
    }
    // The discard flag is ignored: the old bytes stay until overwritten.
    void* Lock(bool) override { return mFailLock ? nullptr : mData.data(); }
    void Unlock() override
    {
        if (mIndexCopy) {
            // Whole 16-bit indices only: a 12-byte buffer gives 6 indices, a 7-byte one 3.
            mIndexCopy->resize(mData.size() / 2);
            std::memcpy(mIndexCopy->data(), mData.data(), mIndexCopy->size() * 2);
        }
    }
    unsigned GetSize() const override { return static_cast<unsigned>(mData.size()); }
    const uint8_t* Data() const { return mData.data(); }

private:
    std::vector<uint8_t> mData;
    bool mFailLock;
    std::vector<uint16_t>* mIndexCopy;
};

const char* ToString(bool value) { return value ? "true" : "false"; }

const char* ToString(CullMode mode)
{
    switch (mode) {
    case CullMode::None:
        return "None";
    case CullMode::Clockwise:
        return "Clockwise";
    case CullMode::CounterClockwise:
        return "CounterClockwise";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

const char* ToString(CompareFunc func)
{
    // Indexed by the enum's value, so the order follows CompareFunc's declaration; the other name
    // tables below do the same for their enums.
    static const char* const names[] = {"Never",   "Less",     "Equal",        "LessEqual",
                                        "Greater", "NotEqual", "GreaterEqual", "Always"};
    return names[static_cast<int>(func)];
}

const char* ToString(TextureOp op)
{
    static const char* const names[] = {"Disable", "SelectArg1", "SelectArg2", "Modulate"};
    return names[static_cast<int>(op)];
}

const char* ToString(TextureArg arg)
{
    static const char* const names[] = {"Diffuse", "Current", "Texture"};
    return names[static_cast<int>(arg)];
}

const char* ToString(TextureFilter filter)
{
    static const char* const names[] = {"None", "Point", "Linear"};
    return names[static_cast<int>(filter)];
}

std::string ToString(const TextureCombine& combine)
{
    // The default combiner reads Modulate(Texture,Diffuse).
    return std::string(ToString(combine.op)) + "(" + ToString(combine.arg1) + "," + ToString(combine.arg2) + ")";
}

} // namespace

const char* ToString(BlendFactor factor)
{
    static const char* const names[] = {"Zero", "One", "SrcColour", "InvSrcColour", "SrcAlpha", "InvSrcAlpha"};
    return names[static_cast<int>(factor)];
}

// The texels start as zero, one 32-bit value per texel.
FakeTexture::FakeTexture(unsigned width, unsigned height, bool failLock, DeviceTexture** bound)
    : mWidth(width), mHeight(height), mFailLock(failLock), mBound(bound), mTexels(size_t(width) * height)
{
}

FakeTexture::~FakeTexture()
{
    // Clears the device's bound texture only if it is still this one, so the device's mTexture no
    // longer names a destroyed texture.
    if (*mBound == this)
        *mBound = nullptr;
}

uint32_t* FakeTexture::LockRect(unsigned& pitch)
{
    // The pitch is set even when the lock fails; a texture 3 texels wide gives 12.
    pitch = mWidth * 4;
    return mFailLock ? nullptr : mTexels.data();
}

FakeRenderDevice::~FakeRenderDevice()
{
    // Unlinks only if the driver still names this device, so the link to a newer device is left
    // alone.
    if (mDriver && mDriver->mDevice == this)
        mDriver->mDevice = nullptr;
}

DeviceResult FakeRenderDevice::TestCooperativeLevel()
{
    Record("TestCooperativeLevel");
    return TakeResult(mCooperativeResults);
}

bool FakeRenderDevice::Reset(const PresentParameters& parameters)
{
    // Recorded before the failure check, so failed resets are logged too.
    Record(std::string("Reset ") + (parameters.windowed ? "windowed" : "fullscreen"));
    if (mFailReset)
        return false;
    mParameters = parameters;
    // Bindings are dropped and the blend and address states return to their defaults; mBlending
    // and mAlphaTest keep their values.
    mTexture = nullptr;
    mVertices = nullptr;
    mIndices = nullptr;
    mSrcBlend = BlendFactor::One;
    mDestBlend = BlendFactor::Zero;
    mAddressU = mAddressV = TextureAddress::Wrap;
    return true;
}

DeviceResult FakeRenderDevice::Present()
{
    Record("Present");
    return TakeResult(mPresentResults);
}

void FakeRenderDevice::Clear(uint32_t argb)
{
    Record("Clear");
    mClears.push_back(argb);
}

void FakeRenderDevice::SetTransform(TransformType type, const Matrix4& matrix)
{
    // Only the last matrix of each type is kept.
    Record(type == TransformType::Projection ? "SetTransform Projection" : "SetTransform View");
    (type == TransformType::Projection ? mProjection : mView) = matrix;
}

void FakeRenderDevice::SetCullMode(CullMode mode) { Record(std::string("SetCullMode ") + ToString(mode)); }
void FakeRenderDevice::SetLighting(bool enable) { Record(std::string("SetLighting ") + ToString(enable)); }
void FakeRenderDevice::SetAlphaBlendEnable(bool enable)
{
    mBlending = enable;
    Record(std::string("SetAlphaBlendEnable ") + ToString(enable));
}
void FakeRenderDevice::SetAlphaTestEnable(bool enable)
{
    mAlphaTest = enable;
    Record(std::string("SetAlphaTestEnable ") + ToString(enable));
}
void FakeRenderDevice::SetAlphaRef(uint32_t reference) { Record("SetAlphaRef " + std::to_string(reference)); }
void FakeRenderDevice::SetAlphaFunc(CompareFunc func) { Record(std::string("SetAlphaFunc ") + ToString(func)); }
void FakeRenderDevice::SetZWriteEnable(bool enable) { Record(std::string("SetZWriteEnable ") + ToString(enable)); }

void FakeRenderDevice::SetSrcBlend(BlendFactor factor)
{
    Record(std::string("SetSrcBlend ") + ToString(factor));
    mSrcBlend = factor;
}

void FakeRenderDevice::SetDestBlend(BlendFactor factor)
{
    Record(std::string("SetDestBlend ") + ToString(factor));
    mDestBlend = factor;
}

void FakeRenderDevice::SetTextureCombine(unsigned stage, const TextureCombine& colour, const TextureCombine& alpha)
{
    Record("SetTextureCombine " + std::to_string(stage) + " " + ToString(colour) + " " + ToString(alpha));
}

void FakeRenderDevice::SetTextureFilter(unsigned stage, TextureFilter mag, TextureFilter min, TextureFilter mip)
{
    Record("SetTextureFilter " + std::to_string(stage) + " " + ToString(mag) + " " + ToString(min) + " " +
           ToString(mip));
}

void FakeRenderDevice::SetTextureAddress(unsigned stage, TextureAddress u, TextureAddress v)
{
    // Only stage 0 is tracked, matching the single texture kept in mTexture; other stages are
    // ignored and nothing is logged for any stage.
    if (stage != 0)
        return;
    mAddressU = u;
    mAddressV = v;
}

std::unique_ptr<DeviceTexture> FakeRenderDevice::CreateTexture(unsigned width, unsigned height)
{
    Record("CreateTexture " + std::to_string(width) + "x" + std::to_string(height));
    // Logged first, so a refused size still shows in mCalls; a side of 0 or above mMaxTextureSize
    // gives null, e.g. 4097 with the default 4096.
    if (mFailTextureCreate || width == 0 || height == 0 || width > mMaxTextureSize || height > mMaxTextureSize)
        return nullptr;
    // The texture gets the address of mTexture so that its destructor can clear the binding.
    return std::make_unique<FakeTexture>(width, height, mFailTextureLock, &mTexture);
}

void FakeRenderDevice::SetTexture(unsigned stage, DeviceTexture* texture)
{
    Record("SetTexture " + std::to_string(stage) + (texture ? " texture" : " null"));
    // Every stage is logged, but only stage 0 becomes mTexture, the texture that draws record.
    if (stage == 0)
        mTexture = texture;
}

std::unique_ptr<DeviceBuffer> FakeRenderDevice::CreateVertexBuffer(unsigned bytes)
{
    Record("CreateVertexBuffer " + std::to_string(bytes));
    if (mFailVertexBuffer)
        return nullptr;
    return std::make_unique<RecordingBuffer>(bytes, false, nullptr);
}

std::unique_ptr<DeviceBuffer> FakeRenderDevice::CreateIndexBuffer(unsigned bytes)
{
    Record("CreateIndexBuffer " + std::to_string(bytes));
    if (mFailIndexBuffer)
        return nullptr;
    // These buffers fail to lock when mFailIndexLock is set, and unlocking copies their data into
    // mIndexData.
    return std::make_unique<RecordingBuffer>(bytes, mFailIndexLock, &mIndexData);
}

void FakeRenderDevice::SetStreamSource(DeviceBuffer* vertices)
{
    Record(vertices ? "SetStreamSource buffer" : "SetStreamSource null");
    mVertices = vertices;
}

void FakeRenderDevice::SetIndices(DeviceBuffer* indices)
{
    Record(indices ? "SetIndices buffer" : "SetIndices null");
    mIndices = indices;
}

void FakeRenderDevice::DrawIndexedPrimitive(PrimitiveType type, unsigned minIndex, unsigned vertexCount, unsigned,
                                            unsigned primitiveCount)
{
    Record("DrawIndexedPrimitive " + std::to_string(primitiveCount));
    // With indices bound, the vertices copied are vertexCount from minIndex on; without them
    // nothing is copied. startIndex is not used.
    RecordDraw(type, primitiveCount, minIndex, mIndices ? vertexCount : 0);
}

void FakeRenderDevice::DrawPrimitive(PrimitiveType type, unsigned startVertex, unsigned primitiveCount)
{
    Record("DrawPrimitive " + std::to_string(primitiveCount));
    // Triangle lists take 3 vertices per primitive and line lists 2: 4 triangles from vertex 6
    // copy vertices 6 to 17.
    RecordDraw(type, primitiveCount, startVertex, primitiveCount * (type == PrimitiveType::TriangleList ? 3 : 2));
}

void FakeRenderDevice::RecordDraw(PrimitiveType type, unsigned primitiveCount, unsigned first, unsigned count)
{
    RecordedDraw draw;
    draw.type = type;
    draw.primitiveCount = primitiveCount;
    draw.texture = mTexture;
    draw.srcBlend = mSrcBlend;
    draw.destBlend = mDestBlend;
    draw.blending = mBlending;
    draw.alphaTest = mAlphaTest;
    draw.addressU = mAddressU;
    draw.addressV = mAddressV;
    // Copies only when copying is on, a buffer is bound and the range fits: a 100-byte buffer
    // holds 4 whole vertices, so first 1 with count 3 (96 bytes) fits and count 4 does not.
    if (mCopyVertices && mVertices && size_t(first + count) * sizeof(Vertex) <= mVertices->GetSize()) {
        const auto* data = static_cast<const RecordingBuffer*>(mVertices)->Data();
        draw.vertices.resize(count);
        std::memcpy(draw.vertices.data(), data + size_t(first) * sizeof(Vertex), count * sizeof(Vertex));
    }
    mDraws.push_back(std::move(draw));
}

DeviceResult FakeRenderDevice::TakeResult(std::deque<DeviceResult>& results)
{
    // An empty script means Ok, so an unscripted device reports neither loss nor failure.
    if (results.empty())
        return DeviceResult::Ok;
    DeviceResult result = results.front();
    results.pop_front();
    return result;
}

int FakeRenderDevice::Count(const std::string& prefix) const
{
    int n = 0;
    for (const auto& call : mCalls)
        n += call.compare(0, prefix.size(), prefix) == 0;
    return n;
}

void FakeRenderDevice::ClearRecord()
{
    // States, bindings, mIndexData and the scripted results stay.
    mCalls.clear();
    mDraws.clear();
    mClears.clear();
}

bool FakeRenderDriver::GetDisplayMode(Size& out)
{
    if (mFailDisplayMode)
        return false;
    // Follows whatever window system is installed at the time of the call.
    out = GetWindowSystem().GetDesktopSize();
    // A desktop with a side of 0 counts as a failure, although out has already been written.
    return out.width > 0 && out.height > 0;
}

std::unique_ptr<RenderDevice> FakeRenderDriver::CreateDevice(WindowSystem&, const PresentParameters& parameters,
                                                             VertexProcessing processing)
{
    mAttempts.push_back(processing);
    // Each call is logged first. With mFailedAttempts 2, the first two attempts give null and the
    // third makes a device; -1 fails them all.
    if (mFailedAttempts < 0 || static_cast<int>(mAttempts.size()) <= mFailedAttempts)
        return nullptr;
    auto device = std::make_unique<FakeRenderDevice>(this);
    // The device starts with the requested parameters and the driver's settling time, and the
    // driver keeps it as mDevice.
    device->mParameters = parameters;
    device->mResetSettleMs = mResetSettleMs;
    mDevice = device.get();
    return device;
}

bool FakeRenderDriver::GetAdapterIdentifier(AdapterIdentifier& out)
{
    if (mFailIdentifier)
        return false;
    // Copies the scripted identity whole.
    out = mIdentifier;
    return true;
}

} // namespace platform
