#include "engine/Render/RenderSystem.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SystemReport.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"
#include "platform/clock/Clock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using platform::BlendFactor;
using platform::DeviceResult;

namespace {

// The zoom's side factor (a decimal, not 4/3).
constexpr float kInsetSide = 1.333f;
// Quads smaller than this (in virtual units squared) are drawn whole: their
// parts would save the rasteriser less than they cost.
constexpr float kPartsMinArea = 64.0f * 64.0f;
// A quad that would need more parts than this is drawn whole.
constexpr unsigned kMaxParts = 256;
// A quad that shows more copies of its repeating picture than this across
// or down (a layer scrolled far) is drawn whole.
constexpr int64_t kMaxCopies = 4;

// One side of an upright quad: the texel coordinates at its two edges and
// where they lie on the screen; a texel coordinate between them maps
// linearly, the edges exactly.
struct QuadSide {
    double t0, t1;
    float p0, p1, uv0, uv1;
    double size;

    double Lowest() const { return t0 < t1 ? t0 : t1; }
    double Highest() const { return t0 < t1 ? t1 : t0; }
    void At(double t, float& p, float& uv) const
    {
        if (t == t0) {
            p = p0;
            uv = uv0;
        } else if (t == t1) {
            p = p1;
            uv = uv1;
        } else {
            p = static_cast<float>(p0 + (t - t0) / (t1 - t0) * (double(p1) - p0));
            uv = static_cast<float>(t / size);
        }
    }
};

// Something of the vertices' colours passes the alpha test.
bool AnySeen(const platform::Vertex* vertices, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        if (platform::VertexAlpha(vertices[i].colour) != 0)
            return true;
    return false;
}

// A quad that may be worth drawing in parts: an upright rectangle on the
// screen showing an upright rectangle of its picture (which repeats beyond
// its edges), large enough; vertices bottom-left, bottom-right, top-right,
// top-left. A turned quad fails the first comparison.
bool IsLargeUpright(const RenderData& data)
{
    if (data.mType != RenderData::kQuads || data.mVertexCount != 4 || !data.mTexture)
        return false;
    const platform::Vertex* v = data.mVertexData;
    if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x || v[0].u != v[3].u ||
        v[1].u != v[2].u || v[0].v != v[1].v || v[2].v != v[3].v)
        return false;
    return std::fabs((v[1].x - v[0].x) * (v[0].y - v[3].y)) >= kPartsMinArea;
}

// std::fmin and std::fmax (a NaN gives way to the other number), without
// a call into the maths library.
float Lower(float a, float b) { return b < a || a != a ? b : a; }
float Higher(float a, float b) { return b > a || a != a ? b : a; }

} // namespace

RenderSystem* RenderSystem::GetSingleton() { return GetChecked("RenderSystem", __FILE__, __LINE__); }

RenderSystem::RenderSystem(platform::WindowSystem* window, unsigned width, unsigned height, bool windowed)
    : mWindow(window), mWindowed(windowed), mWidth(width), mHeight(height)
{
    mBatch.Init(RenderData::kQuads, BlendMode::Alpha, 0, 0);
    mParts.reserve(4 * kMaxParts);
    WriteSystemReport();

    mDriver = &platform::GetRenderDriver();
    LogManager::GetSingleton()->Log("Creating Direct3D");
    mReady = true;
    UpdateAspect();
    mReady = false;

    platform::Size mode;
    if (!mDriver->GetDisplayMode(mode)) {
        LogManager::GetSingleton()->Log("Error GetAdapterDisplayMode");
        return;
    }
    mParameters = MakePresentParameters();
    if (mWindow) {
        for (auto processing : {platform::VertexProcessing::Hardware, platform::VertexProcessing::Mixed,
                                platform::VertexProcessing::Software}) {
            mDevice = mDriver->CreateDevice(*mWindow, mParameters, processing);
            if (mDevice)
                break;
        }
    }
    if (!mDevice) {
        LogManager::GetSingleton()->Log("Error CreateDevice");
        return;
    }
    Reset(mWindowed);
    mReady = true;
    WriteAdapterReport(*mDriver, *mDevice);
    mTextureManager = new TextureManager(mDevice.get());
    mDeviceLost = false;
    mClearColour = Colour(0.0f, 0.3f, 0.6f, 0.0f);
}

RenderSystem::~RenderSystem()
{
    ReleaseBuffers();
    delete mTextureManager;
    mTextureManager = nullptr;
    mDevice.reset();
}

platform::PresentParameters RenderSystem::MakePresentParameters() const
{
    platform::PresentParameters parameters;
    parameters.backBufferWidth = mWidth;
    parameters.backBufferHeight = mHeight;
    parameters.windowed = mWindowed;
    parameters.swapEffect = mWindowed ? platform::SwapEffect::Discard : platform::SwapEffect::Flip;
    // Both modes wait for the display: fades step by the frame time, and an
    // unsynced loop on a fast machine would stretch them and burn a core.
    parameters.interval = platform::PresentInterval::Default;
    return parameters;
}

void RenderSystem::UpdateAspect()
{
    if (!mReady)
        return;
    if (mWindowed) {
        mAspect = BaseAspect();
    } else {
        platform::Size mode;
        if (!mDriver->GetDisplayMode(mode) || mode.height <= 0) {
            LogManager::GetSingleton()->Log("Error GetAdapterDisplayMode");
            return;
        }
        float display = static_cast<float>(mode.width) / static_cast<float>(mode.height);
        // Only ever pillar-boxed: a narrower display stretches the 4:3 picture.
        mAspect = display > BaseAspect() ? display : BaseAspect();
    }
    mSideOffset = 0.0f;
    mVirtualWidth = 0.0f;
}

void RenderSystem::ReleaseBuffers()
{
    if (mDevice) {
        mDevice->SetStreamSource(nullptr);
        mDevice->SetIndices(nullptr);
    }
    mLocked = nullptr;
    mVertexCount = 0;
    mVertexBuffer.reset();
    mIndexBuffer.reset();
}

void RenderSystem::Reset(bool windowed)
{
    if (!mDevice)
        return;
    if (mTextureManager)
        mTextureManager->ReleaseRenderTextures();
    ReleaseBuffers();
    // The device forgets its bindings in a reset.
    mBatchTextureBound = false;

    mWindowed = windowed;
    UpdateAspect();
    mParameters = MakePresentParameters();
    if (!mDevice->Reset(mParameters))
        return;
    // The mouse is converted for the new mode from now on, not from the next
    // scene: a click handled before it lands where the pointer is.
    if (mProjection.m[0] != 0.0f)
        SetProjection(mWidth, mHeight);

    // The device settles (a Direct3D one for 100 ms) before it draws; the
    // work up to the next frame (at start-up, the loading) runs meanwhile.
    platform::Clock& clock = platform::GetClock();
    const int settleMs = mDevice->GetResetSettleMs();
    mSettledAt = settleMs > 0 ? clock.Counter() + clock.Frequency() * settleMs / 1000 : 0;
    if (mTextureManager)
        mTextureManager->RestoreAllTextures();

    if (!CreateBuffers())
        return;

    // The batch starts from the device's reset state.
    mBatch.mTexture = nullptr;
    mBatch.mBlendMode = BlendMode::Alpha;
    mBatch.mKey1 = RenderData::kKey1;
    mBatch.mKey2 = RenderData::kKey2;
    mDevice->SetTexture(0, nullptr);
    mBatchTextureBound = true;
    mBatchOpaque = false;
    mBatchClamped = 0;
    mDevice->SetSrcBlend(BlendFactor::SrcAlpha);
    mDevice->SetDestBlend(BlendFactor::InvSrcAlpha);
}

bool RenderSystem::CreateBuffers()
{
    mVertexBuffer = mDevice->CreateVertexBuffer(kMaxVertices * sizeof(platform::Vertex));
    if (!mVertexBuffer) {
        LogManager::GetSingleton()->Log("Can't create vertex buffer");
        return false;
    }
    mDevice->SetStreamSource(mVertexBuffer.get());

    mIndexBuffer = mDevice->CreateIndexBuffer(kMaxQuads * 6 * sizeof(uint16_t));
    if (!mIndexBuffer) {
        LogManager::GetSingleton()->Log("Can't create index buffer");
        return false;
    }
    auto* indices = static_cast<uint16_t*>(mIndexBuffer->Lock(false));
    if (!indices) {
        LogManager::GetSingleton()->Log("Can't lock index buffer");
        mIndexBuffer.reset();
        return false;
    }
    for (unsigned k = 0; k < kMaxQuads; ++k) {
        uint16_t base = static_cast<uint16_t>(4 * k);
        uint16_t* quad = indices + 6 * k;
        quad[0] = base;
        quad[1] = base + 1;
        quad[2] = base + 2;
        quad[3] = base + 2;
        quad[4] = base + 3;
        quad[5] = base;
    }
    mIndexBuffer->Unlock();
    mDevice->SetIndices(mIndexBuffer.get());
    return true;
}

void RenderSystem::WaitUntilSettled()
{
    platform::Clock& clock = platform::GetClock();
    const int64_t left = mSettledAt - clock.Counter();
    if (left > 0) {
        const int64_t frequency = clock.Frequency();
        clock.Sleep(static_cast<int>((left * 1000 + frequency - 1) / frequency));
    }
    mSettledAt = 0;
}

void RenderSystem::BeginFrame()
{
    if (!mDevice)
        return;
    // Pictures decoded ahead go up about one screen's worth of texels a
    // frame (a few milliseconds with a software driver), so no frame
    // carries them all.
    constexpr size_t kUploadTexelsPerFrame = 800 * 600;
    if (mTextureManager)
        mTextureManager->FinishDecoded(kUploadTexelsPerFrame);
    if (mSettledAt != 0)
        WaitUntilSettled();
    if (mDeviceLost) {
        switch (mDevice->TestCooperativeLevel()) {
        case DeviceResult::Ok:
            mDeviceLost = false;
            break;
        case DeviceResult::NotReset:
            Reset(mWindowed);
            return;
        default:
            return; // still lost: try again next frame
        }
    }
    using namespace platform;
    mDevice->SetCullMode(CullMode::None);
    mDevice->SetLighting(false);
    mDevice->SetAlphaBlendEnable(true);
    mDevice->SetAlphaTestEnable(true);
    mBatchOpaque = false;
    // Pixels with alpha 0 are not drawn.
    mDevice->SetAlphaRef(1);
    mDevice->SetAlphaFunc(CompareFunc::GreaterEqual);
    const TextureCombine modulate{TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse};
    mDevice->SetTextureCombine(0, modulate, modulate);
    mDevice->SetTextureFilter(0, TextureFilter::Linear, TextureFilter::Linear, TextureFilter::Linear);
    mDevice->SetTextureAddress(0, TextureAddress::Wrap, TextureAddress::Wrap);
    mBatchClamped = 0;
    mDevice->SetZWriteEnable(true);
}

void RenderSystem::Lock(bool discard)
{
    mLocked = mVertexBuffer ? static_cast<platform::Vertex*>(mVertexBuffer->Lock(discard)) : nullptr;
}

void RenderSystem::BeginScene(bool clear, Texture* renderTarget)
{
    if (!mDevice || mDeviceLost)
        return;
    if (renderTarget)
        ReportAssert(kEngineModule, "Error: Could not set render target.", __FILE__, __LINE__);
    SetProjection(mWidth, mHeight);
    if (clear)
        mDevice->Clear(mClearColour.GetARGB());
    mDevice->BeginScene();
    mInScene = true;
    Lock(false);
}

void RenderSystem::EndScene()
{
    if (!mInScene)
        return;
    if (mLocked) {
        Flush();
        mVertexBuffer->Unlock();
        mLocked = nullptr;
    }
    mDevice->EndScene();
    mInScene = false;
}

platform::DeviceResult RenderSystem::Present()
{
    if (!mDevice)
        return DeviceResult::Failed;
    DeviceResult result = mDevice->Present();
    if (result == DeviceResult::Lost)
        mDeviceLost = true;
    return result;
}

inline unsigned RenderSystem::ClampedAxes(const platform::Vertex* vertices, unsigned count)
{
    // As bits, a coordinate from +0 to 1 is no more than 1.0f and any other
    // is greater (a negative one carries the sign bit, NaN and larger ones
    // are greater): the highest bits on each axis tell for most quads,
    // without a branch a vertex; a quad's four are looked at unrolled.
    constexpr uint32_t kOne = std::bit_cast<uint32_t>(1.0f);
    uint32_t highestU = 0, highestV = 0;
    const auto take = [&](const platform::Vertex& v) {
        highestU = std::max(highestU, std::bit_cast<uint32_t>(v.u));
        highestV = std::max(highestV, std::bit_cast<uint32_t>(v.v));
    };
    if (count == 4) {
        take(vertices[0]);
        take(vertices[1]);
        take(vertices[2]);
        take(vertices[3]);
    } else {
        for (unsigned i = 0; i < count; ++i)
            take(vertices[i]);
    }
    if (highestU <= kOne && highestV <= kOne)
        return 3;
    // Past the edges on an axis, or -0 there, which lies inside.
    bool insideU = true, insideV = true;
    for (unsigned i = 0; i < count && (insideU || insideV); ++i) {
        const platform::Vertex& v = vertices[i];
        insideU = insideU && v.u >= 0.0f && v.u <= 1.0f;
        insideV = insideV && v.v >= 0.0f && v.v <= 1.0f;
    }
    return (insideU ? 1u : 0u) | (insideV ? 2u : 0u);
}

// Inline: every quad goes through here, most of them into the open batch.
inline void RenderSystem::Append(const RenderData& data, const platform::Vertex* vertices, unsigned count, bool opaque,
                                 unsigned clamped)
{
    // Without a picture the addressing does not matter.
    const bool addressChanged = data.mTexture && clamped != mBatchClamped;
    if (!mBatchTextureBound || data.mTexture != mBatch.mTexture || data.mBlendMode != mBatch.mBlendMode ||
        addressChanged || opaque != mBatchOpaque || mVertexCount >= kMaxVertices - count ||
        data.mType != mBatch.mType || data.mKey1 != mBatch.mKey1 || data.mKey2 != mBatch.mKey2)
        StartBatch(data, opaque, addressChanged, clamped);
    if (!mLocked || count == 0)
        return;
    // A quad's four vertices are copied inline, without a call.
    if (count == 4)
        std::memcpy(mLocked + mVertexCount, vertices, 4 * sizeof(platform::Vertex));
    else
        std::memcpy(mLocked + mVertexCount, vertices, count * sizeof(platform::Vertex));
    mVertexCount += count;
}

void RenderSystem::DrawRenderData(RenderData* data)
{
    if (!data || !mDevice)
        return;
    const unsigned count = data->mVertexCount;
    // More than the buffer holds could never be drawn; without vertices
    // there is nothing to draw.
    if (count > kMaxVertices || (count > 0 && !data->mVertexData))
        return;
    // A picture that failed to load shows nothing (not a white quad).
    if (data->mTexture && !data->mTexture->GetDeviceTexture())
        return;

    // Nothing of a quad whose colour is wholly transparent passes the alpha
    // test (a particle at the start or end of its life): it is not drawn.
    const platform::Vertex* vertices = data->mVertexData;
    if (data->mType == RenderData::kQuads && !AnySeen(vertices, count))
        return;
    // The checks for large pictures cost a small or turned quad (a particle,
    // a letter) a few comparisons: its shape is looked at before its
    // picture, and only a quad in alpha blending is asked whether it can go
    // without blending.
    const unsigned clamped = data->mTexture ? ClampedAxes(vertices, count) : 0;
    if (mDrawInParts && IsLargeUpright(*data) && DrawInParts(*data, clamped))
        return;
    const bool opaque = data->mBlendMode == BlendMode::Alpha && DrawsOpaque(*data);
    Append(*data, vertices, count, opaque, clamped);
}

void RenderSystem::StartBatch(const RenderData& data, bool opaque, bool addressChanged, unsigned clamped)
{
    Flush();
    if (opaque != mBatchOpaque)
        SetOpaque(opaque);
    if (addressChanged) {
        using platform::TextureAddress;
        mDevice->SetTextureAddress(0, clamped & 1 ? TextureAddress::Clamp : TextureAddress::Wrap,
                                   clamped & 2 ? TextureAddress::Clamp : TextureAddress::Wrap);
        mBatchClamped = clamped;
    }
    if (!mBatchTextureBound || data.mTexture != mBatch.mTexture) {
        mDevice->SetTexture(0, data.mTexture ? data.mTexture->GetDeviceTexture() : nullptr);
        mBatch.mTexture = data.mTexture;
        mBatchTextureBound = true;
    }
    if (data.mBlendMode != mBatch.mBlendMode) {
        SetBlendMode(data.mBlendMode);
        mBatch.mBlendMode = data.mBlendMode;
    }
    mBatch.mType = data.mType;
    mBatch.mKey1 = data.mKey1;
    mBatch.mKey2 = data.mKey2;
}

bool RenderSystem::DrawsOpaque(const RenderData& data)
{
    if (data.mType != RenderData::kQuads || data.mVertexCount != 4 || data.mBlendMode != BlendMode::Alpha ||
        !data.mTexture)
        return false;
    const platform::Vertex* v = data.mVertexData;
    float u1 = v[0].u, u2 = v[0].u, v1 = v[0].v, v2 = v[0].v;
    for (int i = 0; i < 4; ++i) {
        if (platform::VertexAlpha(v[i].colour) != 0xFF)
            return false;
        u1 = Lower(u1, v[i].u);
        u2 = Higher(u2, v[i].u);
        v1 = Lower(v1, v[i].v);
        v2 = Higher(v2, v[i].v);
    }
    return data.mTexture->GetCoverage().IsOpaque(u1, v1, u2, v2);
}

bool RenderSystem::DrawInParts(const RenderData& data, unsigned clamped)
{
    // In one colour, at one depth.
    const platform::Vertex* v = data.mVertexData;
    for (int i = 1; i < 4; ++i)
        if (v[i].colour != v[0].colour || v[i].z != v[0].z)
            return false;
    const TextureCoverage& coverage = data.mTexture->GetCoverage();
    const uint32_t colourAlpha = platform::VertexAlpha(v[0].colour);
    const int floor = TextureCoverage::FloorFor(colourAlpha);
    if (!coverage.IsWorthParts(floor))
        return false;

    const double width = coverage.GetWidth(), height = coverage.GetHeight();
    const QuadSide across{v[3].u * width, v[2].u * width, v[3].x, v[2].x, v[3].u, v[2].u, width};
    const QuadSide down{v[3].v * height, v[0].v * height, v[3].y, v[0].y, v[3].v, v[0].v, height};
    // A line of texels stretched over the quad has no rectangle of them to part.
    if (!(across.t0 != across.t1 && down.t0 != down.t1))
        return false;
    // The copies of the picture the quad shows, across and down.
    const double firstX = std::floor(across.Lowest() / width), lastX = std::ceil(across.Highest() / width) - 1;
    const double firstY = std::floor(down.Lowest() / height), lastY = std::ceil(down.Highest() / height) - 1;
    if (!(lastX - firstX < kMaxCopies && lastY - firstY < kMaxCopies))
        return false;
    const bool opaqueColour = data.mBlendMode == BlendMode::Alpha && colourAlpha == 0xFF;
    mParts.clear();
    const auto add = [&](const std::vector<TextureCoverage::Rect>& rects) {
        for (const TextureCoverage::Rect& rect : rects)
            for (double copyY = firstY; copyY <= lastY; ++copyY)
                for (double copyX = firstX; copyX <= lastX; ++copyX) {
                    const double x1 = std::fmax(rect.x1 + copyX * width, across.Lowest());
                    const double x2 = std::fmin(rect.x2 + copyX * width, across.Highest());
                    const double y1 = std::fmax(rect.y1 + copyY * height, down.Lowest());
                    const double y2 = std::fmin(rect.y2 + copyY * height, down.Highest());
                    if (x1 >= x2 || y1 >= y2)
                        continue;
                    if (mParts.size() >= 4 * kMaxParts)
                        return false;
                    platform::Vertex a = v[0], b = v[0];
                    across.At(x1, a.x, a.u);
                    across.At(x2, b.x, b.u);
                    down.At(y1, a.y, a.v);
                    down.At(y2, b.y, b.v);
                    // Around the rectangle: (a.x, b.y), (b.x, b.y), (b.x, a.y), (a.x, a.y).
                    platform::Vertex corner = a;
                    corner.y = b.y;
                    corner.v = b.v;
                    mParts.push_back(corner);
                    mParts.push_back(b);
                    corner = b;
                    corner.y = a.y;
                    corner.v = a.v;
                    mParts.push_back(corner);
                    mParts.push_back(a);
                }
        return true;
    };
    if (!add(coverage.GetOpaqueParts()))
        return false;
    // The opaque parts come first; in a see-through colour they blend too.
    const size_t opaqueParts = opaqueColour ? mParts.size() / 4 : 0;
    if (!add(coverage.GetSeeThroughParts(floor)))
        return false;
    for (size_t i = 0; i < mParts.size(); i += 4)
        Append(data, mParts.data() + i, 4, i / 4 < opaqueParts, clamped);
    return true;
}

void RenderSystem::SetOpaque(bool opaque)
{
    mDevice->SetAlphaBlendEnable(!opaque);
    mDevice->SetAlphaTestEnable(!opaque);
    mBatchOpaque = opaque;
}

void RenderSystem::Flush()
{
    if (mVertexCount == 0 || !mLocked)
        return;
    mVertexBuffer->Unlock();
    if (mBatch.mType == RenderData::kQuads) {
        // Without the index buffer (its creation failed) quads are dropped.
        unsigned quads = mIndexBuffer ? mVertexCount / 4 : 0;
        if (quads > 0)
            mDevice->DrawIndexedPrimitive(platform::PrimitiveType::TriangleList, 0, quads * 4, 0, quads * 2);
    } else {
        mDevice->DrawPrimitive(platform::PrimitiveType::LineList, 0, mVertexCount / 2);
    }
    mVertexCount = 0;
    Lock(true);
}

void RenderSystem::SetBlendMode(BlendMode mode)
{
    if (!mDevice)
        return;
    switch (mode) {
    case BlendMode::Alpha:
        mDevice->SetDestBlend(BlendFactor::InvSrcAlpha);
        break;
    case BlendMode::InvSrcColour:
        mDevice->SetDestBlend(BlendFactor::InvSrcColour);
        break;
    case BlendMode::Add:
        mDevice->SetDestBlend(BlendFactor::One);
        break;
    default:
        break;
    }
}

void RenderSystem::ForgetTexture(const Texture* texture)
{
    if (!texture || mBatch.mTexture != texture)
        return;
    Flush();
    mBatchTextureBound = false;
}

void RenderSystem::SetProjection(unsigned width, unsigned height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    mVirtualWidth = h * mAspect;
    mSideOffset = (mVirtualWidth - w) / 2.0f;
    const float left = kInsetSide * mViewInset - mSideOffset;
    const float right = mVirtualWidth - mSideOffset - kInsetSide * mViewInset;
    const float top = mViewInset;        // virtual y of the screen's top edge
    const float bottom = h - mViewInset; // and of its bottom edge

    // Virtual units (y down) to clip space, for row vectors. Pixel centres
    // fall on texel centres without any half-unit shift.
    platform::Matrix4 projection;
    float* m = projection.m;
    m[0] = 2.0f / (right - left);
    m[12] = -(left + right) / (right - left);
    m[5] = -2.0f / (bottom - top);
    m[13] = (bottom + top) / (bottom - top);
    m[10] = 1.0f;
    m[15] = 1.0f;
    mProjection = projection;

    if (mDevice) {
        mDevice->SetTransform(platform::TransformType::Projection, mProjection);
        mDevice->SetTransform(platform::TransformType::View, platform::Matrix4::Identity());
    }
}

const Vector2& RenderSystem::ScreenToVirtual(const Vector2& point)
{
    mMousePoint = point;
    const float m00 = mProjection.m[0];
    // A reset that failed leaves no picture's width: the point stays as it
    // is rather than infinite.
    const float pictureWidth = mVirtualWidth - 2.0f * mSideOffset;
    if (m00 != 0.0f && pictureWidth > 0.0f)
        mMousePoint.x = (1.0f / m00) / ((mVirtualWidth - 2.0f * mSideOffset) * 0.5f) * point.x - mSideOffset;
    return mMousePoint;
}

bool RenderSystem::GetSideBars(Rect& left, Rect& right) const
{
    if (!(mAspect > BaseAspect()))
        return false;
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    // The outer edges reach one unit past the screen's edge, so the outermost
    // pixel columns are covered whatever the rounding; the left bar's inner
    // edge reaches one unit into the picture.
    const int leftX = static_cast<int>(-mSideOffset) - 1;
    const int leftWidth = static_cast<int>(mSideOffset + 1.0f) + 1;
    const int rightWidth = static_cast<int>(mSideOffset) + 1;
    left.Set(static_cast<float>(leftX), 0.0f, static_cast<float>(leftX + leftWidth), h);
    right.Set(w, 0.0f, w + static_cast<float>(rightWidth), h);
    return true;
}

void RenderSystem::DrawSideBars(Sprite* sprite)
{
    Rect left, right;
    if (!sprite || !GetSideBars(left, right))
        return;
    sprite->DrawScale(ClampToInt(left.x1), ClampToInt(left.y1), ClampToInt(left.x2 - left.x1),
                      ClampToInt(left.y2 - left.y1));
    sprite->DrawScale(ClampToInt(right.x1), ClampToInt(right.y1), ClampToInt(right.x2 - right.x1),
                      ClampToInt(right.y2 - right.y1));
}
