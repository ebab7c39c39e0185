#include "platform/render/opengl/GlRenderDevice.h"

#include <GL/gl.h>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Vertex and index data stay in client memory: the draw hands them to the
// driver, which copies what it needs. One copy per draw, as with a
// discarding dynamic buffer.
class GlBuffer : public DeviceBuffer {
public:
    explicit GlBuffer(unsigned bytes) : mData(new (std::nothrow) uint8_t[bytes]), mSize(mData ? bytes : 0) {}
    void* Lock(bool) override { return mData.get(); }
    void Unlock() override {}
    unsigned GetSize() const override { return mSize; }
    const uint8_t* Data() const { return mData.get(); }

private:
    std::unique_ptr<uint8_t[]> mData;
    unsigned mSize;
};

class GlTexture : public DeviceTexture {
public:
    // boundSlot is the device's record of its bound texture, which must
    // never name a texture that is gone.
    GlTexture(unsigned width, unsigned height, GlTexture** boundSlot)
        : mWidth(width), mHeight(height), mBoundSlot(boundSlot)
    {
        glGenTextures(1, &mName);
        WithBound([&] {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            // One level only: a mipmapping filter would leave it incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        });
        // The texels are given with the first unlock: a picture goes up once,
        // not as a block of zeros first and then again.
    }
    ~GlTexture() override
    {
        if (*mBoundSlot == this)
            *mBoundSlot = nullptr; // GL binds no texture now; the device binds again on its next SetTexture
        glDeleteTextures(1, &mName);
    }

    uint32_t* LockRect(unsigned& pitch) override
    {
        // Not cleared: the caller writes every texel (the block does not hold
        // the texture's texels), and clearing a whole picture costs as much
        // as writing it.
        if (!mStaging)
            mStaging.reset(new (std::nothrow) uint32_t[size_t(mWidth) * mHeight]);
        pitch = mWidth * 4;
        return mStaging.get();
    }

    void UnlockRect() override
    {
        if (!mStaging)
            return;
        WithBound([&] {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            if (mHasTexels)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight),
                                GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mStaging.get());
            else
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight), 0,
                             GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mStaging.get());
        });
        mHasTexels = true;
        mStaging.reset();
    }

    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }
    GLuint Name() const { return mName; }

    // The filters and address modes GL keeps with the texture, set when they change.
    GLint mMinFilter = GL_LINEAR;
    GLint mMagFilter = GL_LINEAR;
    GLint mWrapS = GL_REPEAT;
    GLint mWrapT = GL_REPEAT;

private:
    // Works on this texture and leaves the device's binding as it was.
    template <typename F>
    void WithBound(F work)
    {
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, mName);
        work();
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }

    GLuint mName = 0;
    unsigned mWidth;
    unsigned mHeight;
    GlTexture** mBoundSlot;
    std::unique_ptr<uint32_t[]> mStaging;
    bool mHasTexels = false; // the texture's storage was made with its texels
};

GLenum GlFactor(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcColour:
        return GL_SRC_COLOR;
    case BlendFactor::InvSrcColour:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

GLint GlFilter(TextureFilter filter) { return filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR; }

void SetEnabled(GLenum capability, bool enable)
{
    if (enable)
        glEnable(capability);
    else
        glDisable(capability);
}

class GlRenderDevice : public RenderDevice {
public:
    explicit GlRenderDevice(WindowSystem& window) : mWindow(window)
    {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);
        // What a texture stage that selects the texture alone reads without
        // one. Modulating draws without a texture are untextured: the vertex
        // colour times white is the vertex colour, and the rasteriser skips
        // the texture fetch (dims and bars over the whole screen cost little).
        const uint32_t white = 0xFFFFFFFF;
        glGenTextures(1, &mWhite);
        glBindTexture(GL_TEXTURE_2D, mWhite);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_DITHER);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ResetStates();
    }

    ~GlRenderDevice() override { glDeleteTextures(1, &mWhite); }

    DeviceResult TestCooperativeLevel() override { return DeviceResult::Ok; } // a GL context is never lost

    bool Reset(const PresentParameters& parameters) override
    {
        if (parameters.interval == PresentInterval::Immediate)
            mWindow.SetSwapInterval(0);
        else if (!mWindow.SetSwapInterval(-1)) // adaptive, where the driver has it
            mWindow.SetSwapInterval(1);
        ResetStates();
        return true;
    }

    // Nothing of the context goes in a reset: it draws at once, and a switch
    // of window mode shows its next frame without a pause in between.
    int GetResetSettleMs() const override { return 0; }

    DeviceResult Present() override
    {
        mWindow.SwapBuffers();
        return DeviceResult::Ok;
    }

    void BeginScene() override { SetViewport(); }
    void EndScene() override {}

    void Clear(uint32_t argb) override
    {
        SetViewport();
        // From the packed bytes, so the cleared bytes are exactly these.
        glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void SetTransform(TransformType type, const Matrix4& matrix) override
    {
        glMatrixMode(type == TransformType::Projection ? GL_PROJECTION : GL_MODELVIEW);
        glLoadMatrixf(matrix.m);
    }

    void SetCullMode(CullMode mode) override
    {
        SetEnabled(GL_CULL_FACE, mode != CullMode::None);
        // The mode names the winding that is culled, as seen on the screen
        // (y down); GL's window y runs up, which reverses it.
        if (mode != CullMode::None) {
            glCullFace(GL_FRONT);
            glFrontFace(mode == CullMode::Clockwise ? GL_CCW : GL_CW);
        }
    }
    void SetLighting(bool enable) override { SetEnabled(GL_LIGHTING, enable); }
    void SetAlphaBlendEnable(bool enable) override { SetEnabled(GL_BLEND, enable); }
    void SetAlphaTestEnable(bool enable) override { SetEnabled(GL_ALPHA_TEST, enable); }
    void SetAlphaRef(uint32_t reference) override
    {
        mAlphaRef = reference > 255 ? 255 : reference;
        ApplyAlphaFunc();
    }
    void SetAlphaFunc(CompareFunc func) override
    {
        mAlphaFunc = func;
        ApplyAlphaFunc();
    }
    void SetZWriteEnable(bool enable) override { glDepthMask(enable ? GL_TRUE : GL_FALSE); }
    void SetSrcBlend(BlendFactor factor) override
    {
        mSrcBlend = factor;
        glBlendFunc(GlFactor(mSrcBlend), GlFactor(mDestBlend));
    }
    void SetDestBlend(BlendFactor factor) override
    {
        mDestBlend = factor;
        glBlendFunc(GlFactor(mSrcBlend), GlFactor(mDestBlend));
    }

    void SetTextureCombine(unsigned stage, const TextureCombine& colour, const TextureCombine& alpha) override
    {
        if (stage != 0)
            return;
        // The engine modulates texture by diffuse; selecting the texture alone
        // is the other combination it could ask for.
        const bool replace = colour.op == TextureOp::SelectArg1 && colour.arg1 == TextureArg::Texture &&
                             alpha.op == TextureOp::SelectArg1 && alpha.arg1 == TextureArg::Texture;
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, replace ? GL_REPLACE : GL_MODULATE);
        if (replace != mReplace) {
            mReplace = replace;
            BindTexture();
        }
    }

    void SetTextureFilter(unsigned stage, TextureFilter mag, TextureFilter min, TextureFilter) override
    {
        // Textures have one level, so the mip filter has nothing to act on.
        if (stage != 0)
            return;
        mMagFilter = GlFilter(mag);
        mMinFilter = GlFilter(min);
        ApplyFilters();
    }

    void SetTextureAddress(unsigned stage, TextureAddress u, TextureAddress v) override
    {
        if (stage != 0)
            return;
        mWrapS = u == TextureAddress::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        mWrapT = v == TextureAddress::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        ApplyFilters();
    }

    std::unique_ptr<DeviceTexture> CreateTexture(unsigned width, unsigned height) override
    {
        unsigned max = static_cast<unsigned>(mMaxTextureSize);
        if (width == 0 || height == 0 || width > max || height > max)
            return nullptr;
        auto texture = std::make_unique<GlTexture>(width, height, &mBound);
        if (texture->Name() == 0 || glGetError() != GL_NO_ERROR)
            return nullptr;
        return texture;
    }

    void SetTexture(unsigned stage, DeviceTexture* texture) override
    {
        if (stage != 0)
            return;
        mBound = static_cast<GlTexture*>(texture);
        BindTexture();
    }

    std::unique_ptr<DeviceBuffer> CreateVertexBuffer(unsigned bytes) override { return MakeBuffer(bytes); }
    std::unique_ptr<DeviceBuffer> CreateIndexBuffer(unsigned bytes) override { return MakeBuffer(bytes); }

    void SetStreamSource(DeviceBuffer* vertices) override
    {
        mVertices = static_cast<GlBuffer*>(vertices);
        if (!mVertices)
            return;
        const uint8_t* base = mVertices->Data();
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, colour));
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
    }

    void SetIndices(DeviceBuffer* indices) override { mIndices = static_cast<GlBuffer*>(indices); }

    void DrawIndexedPrimitive(PrimitiveType type, unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                              unsigned primitiveCount) override
    {
        if (!mVertices || !mIndices || vertexCount == 0 || primitiveCount == 0)
            return;
        unsigned perPrimitive = type == PrimitiveType::TriangleList ? 3 : 2;
        unsigned count = primitiveCount * perPrimitive;
        if ((size_t(startIndex) + count) * 2 > mIndices->GetSize() ||
            size_t(minIndex + vertexCount) * sizeof(Vertex) > mVertices->GetSize())
            return;
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(mIndices->Data()) + startIndex;
        glDrawRangeElements(type == PrimitiveType::TriangleList ? GL_TRIANGLES : GL_LINES, minIndex,
                            minIndex + vertexCount - 1, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, indices);
    }

    void DrawPrimitive(PrimitiveType type, unsigned startVertex, unsigned primitiveCount) override
    {
        unsigned perPrimitive = type == PrimitiveType::TriangleList ? 3 : 2;
        unsigned count = primitiveCount * perPrimitive;
        if (!mVertices || count == 0 || size_t(startVertex + count) * sizeof(Vertex) > mVertices->GetSize())
            return;
        glDrawArrays(type == PrimitiveType::TriangleList ? GL_TRIANGLES : GL_LINES, static_cast<GLint>(startVertex),
                     static_cast<GLsizei>(count));
    }

    DeviceCaps GetCaps() override
    {
        return {static_cast<unsigned>(mMaxTextureSize), static_cast<unsigned>(mMaxTextureSize)};
    }

    bool ReadBackBuffer(int x, int y, int width, int height, uint32_t* argb) override
    {
        Size drawable = mWindow.GetDrawableSize();
        if (!argb || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > drawable.width ||
            y + height > drawable.height)
            return false;
        std::vector<uint32_t> rows(size_t(width) * height);
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(x, drawable.height - y - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        // GL counts rows from the bottom.
        for (int row = 0; row < height; ++row)
            std::memcpy(argb + size_t(row) * width, rows.data() + size_t(height - 1 - row) * width, size_t(width) * 4);
        return glGetError() == GL_NO_ERROR;
    }

private:
    static std::unique_ptr<DeviceBuffer> MakeBuffer(unsigned bytes)
    {
        auto buffer = std::make_unique<GlBuffer>(bytes);
        if (bytes == 0 || buffer->GetSize() != bytes)
            return nullptr;
        return buffer;
    }

    void SetViewport()
    {
        Size drawable = mWindow.GetDrawableSize();
        if (drawable.width != mViewport.width || drawable.height != mViewport.height) {
            mViewport = drawable;
            glViewport(0, 0, drawable.width, drawable.height);
        }
    }

    void BindTexture()
    {
        SetEnabled(GL_TEXTURE_2D, mBound || mReplace);
        glBindTexture(GL_TEXTURE_2D, mBound ? mBound->Name() : mWhite);
        ApplyFilters();
    }

    // What a device has after a reset: nothing bound, default blending.
    void ResetStates()
    {
        mVertices = nullptr;
        mIndices = nullptr;
        mBound = nullptr;
        mWrapS = mWrapT = GL_REPEAT;
        BindTexture();
        mSrcBlend = BlendFactor::One;
        mDestBlend = BlendFactor::Zero;
        glBlendFunc(GL_ONE, GL_ZERO);
        mViewport = {};
    }

    void ApplyAlphaFunc()
    {
        // 8-bit alpha against a reference between two steps: no float ties.
        float ref = (float(mAlphaRef) - 0.5f) / 255.0f;
        switch (mAlphaFunc) {
        case CompareFunc::Never:
            glAlphaFunc(GL_NEVER, 0.0f);
            break;
        case CompareFunc::Less:
            glAlphaFunc(GL_LESS, ref);
            break;
        case CompareFunc::Equal:
            glAlphaFunc(GL_EQUAL, float(mAlphaRef) / 255.0f);
            break;
        case CompareFunc::LessEqual:
            glAlphaFunc(GL_LESS, ref + 1.0f / 255.0f);
            break;
        case CompareFunc::Greater:
            glAlphaFunc(GL_GREATER, ref + 1.0f / 255.0f);
            break;
        case CompareFunc::NotEqual:
            glAlphaFunc(GL_NOTEQUAL, float(mAlphaRef) / 255.0f);
            break;
        case CompareFunc::GreaterEqual:
            glAlphaFunc(GL_GREATER, ref);
            break;
        case CompareFunc::Always:
            glAlphaFunc(GL_ALWAYS, 0.0f);
            break;
        }
    }

    static void SetWrap(GLint& current, GLenum axis, GLint mode)
    {
        if (current != mode) {
            current = mode;
            glTexParameteri(GL_TEXTURE_2D, axis, mode);
        }
    }

    void ApplyFilters()
    {
        if (!mBound)
            return;
        if (mBound->mMinFilter != mMinFilter) {
            mBound->mMinFilter = mMinFilter;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mMinFilter);
        }
        if (mBound->mMagFilter != mMagFilter) {
            mBound->mMagFilter = mMagFilter;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mMagFilter);
        }
        SetWrap(mBound->mWrapS, GL_TEXTURE_WRAP_S, mWrapS);
        SetWrap(mBound->mWrapT, GL_TEXTURE_WRAP_T, mWrapT);
    }

    WindowSystem& mWindow;
    GLint mMaxTextureSize = 0;
    GLuint mWhite = 0;
    GlTexture* mBound = nullptr;
    bool mReplace = false;
    GlBuffer* mVertices = nullptr;
    GlBuffer* mIndices = nullptr;
    BlendFactor mSrcBlend = BlendFactor::One;
    BlendFactor mDestBlend = BlendFactor::Zero;
    CompareFunc mAlphaFunc = CompareFunc::Always;
    uint32_t mAlphaRef = 0;
    GLint mMinFilter = GL_LINEAR;
    GLint mMagFilter = GL_LINEAR;
    GLint mWrapS = GL_REPEAT;
    GLint mWrapT = GL_REPEAT;
    Size mViewport;
};

// The integers of a text in order ("4.5 (Compatibility Profile) Mesa 22.3.6"
// gives 4, 5, 22, 3, 6).
std::vector<int> NumbersIn(const char* text)
{
    std::vector<int> numbers;
    while (text && *text) {
        if (std::isdigit(static_cast<unsigned char>(*text))) {
            char* end = nullptr;
            long value = std::strtol(text, &end, 10);
            numbers.push_back(value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value));
            text = end;
        } else {
            ++text;
        }
    }
    return numbers;
}

} // namespace

bool GlRenderDriver::GetDisplayMode(Size& out)
{
    out = GetWindowSystem().GetDesktopSize();
    return out.width > 0 && out.height > 0;
}

std::unique_ptr<RenderDevice> GlRenderDriver::CreateDevice(WindowSystem& window, const PresentParameters& parameters,
                                                           VertexProcessing)
{
    // Vertex processing is the driver's affair in GL: every kind is the same.
    if (!window.HasGLContext())
        return nullptr;
    auto device = std::make_unique<GlRenderDevice>(window);
    device->Reset(parameters);
    return device;
}

bool GlRenderDriver::GetAdapterIdentifier(AdapterIdentifier& out)
{
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!vendor || !renderer || !version)
        return false;
    out = {};
    out.driver = vendor;
    out.description = std::string(renderer) + ", OpenGL " + version;
    std::vector<int> numbers = NumbersIn(version);
    int* fields[] = {&out.product, &out.version, &out.subVersion, &out.build};
    for (size_t i = 0; i < 4 && i < numbers.size(); ++i)
        *fields[i] = numbers[i];
    return true;
}

} // namespace platform
