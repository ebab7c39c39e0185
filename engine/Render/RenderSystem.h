#pragma once
#include "engine/Render/RenderData.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Singleton.h"
#include "engine/Util/Vector2.h"
#include "platform/render/RenderDevice.h"

#include <memory>
#include <vector>

class Sprite;
class Texture;
class TextureManager;

// Puts every picture on the screen: batches the sprites' quads into one
// vertex buffer and draws each run of quads that share a texture and blend
// mode with one indexed draw. Maps the 800 x 600 virtual screen onto the
// window with a 4:3 projection (side bars on wider displays), converts mouse
// points back, and handles device loss and the switch of window mode.
class RenderSystem : public Singleton<RenderSystem> {
public:
    static constexpr unsigned kMaxVertices = 4000;
    static constexpr unsigned kMaxQuads = 1000;

    RenderSystem(platform::WindowSystem* window, unsigned width, unsigned height, bool windowed);
    ~RenderSystem();

    static RenderSystem* GetSingleton();

    // Once per frame before the Render hook: loss handling, fixed states.
    void BeginFrame();
    // Sets the projection, clears when asked, opens the scene. The render
    // target must be null (drawing into textures is not supported).
    void BeginScene(bool clear, Texture* renderTarget);
    void EndScene();
    platform::DeviceResult Present();

    // Adds one quad (or run of vertices) to the batch; null is ignored. A
    // large upright quad over a picture with transparent or opaque parts
    // goes in parts (see TextureCoverage): none over what the picture leaves
    // transparent, and those that show opaque texels only (in an opaque
    // colour, with alpha blending) without blending. The picture is the same.
    void DrawRenderData(RenderData* data);
    // Whether large quads go in parts (they do unless told otherwise).
    void SetDrawInParts(bool inParts) { mDrawInParts = inParts; }
    void Flush();
    // A value outside the named modes changes nothing.
    void SetBlendMode(BlendMode mode);

    void SetViewInset(float inset) { mViewInset = inset; }
    float GetViewInset() const { return mViewInset; }
    void SetProjection(unsigned width, unsigned height);
    // A point in back-buffer pixels (800 x 600, whatever the window's size)
    // to virtual units, as the last projection maps them.
    const Vector2& ScreenToVirtual(const Vector2& point);
    // The two bars beside the 4:3 picture; false when there are none.
    bool GetSideBars(Rect& left, Rect& right) const;
    // Draws the side bars with the sprite (the game's "empty" one, black).
    void DrawSideBars(Sprite* sprite);
    void SetClearColour(const Colour& colour) { mClearColour = colour; }

    void Reset(bool windowed);
    void UpdateAspect();

    // Drawing may still use the texture: the batch is drawn now and the
    // texture is bound again next time, even at the same address.
    void ForgetTexture(const Texture* texture);

    platform::RenderDevice* GetDevice() const { return mDevice.get(); }
    TextureManager* GetTextureManager() const { return mTextureManager; }
    bool IsWindowed() const { return mWindowed; }
    bool IsDeviceLost() const { return mDeviceLost; }
    float GetAspect() const { return mAspect; }
    float GetSideOffset() const { return mSideOffset; }
    float GetVirtualWidth() const { return mVirtualWidth; }
    const platform::Matrix4& GetProjection() const { return mProjection; }
    const Colour& GetClearColour() const { return mClearColour; }

private:
    float BaseAspect() const { return static_cast<float>(mWidth) / static_cast<float>(mHeight); }
    platform::PresentParameters MakePresentParameters() const;
    void ReleaseBuffers();
    // The quad shows nothing but opaque texels in an opaque colour with
    // alpha blending: drawn without blending, it looks the same.
    static bool DrawsOpaque(const RenderData& data);
    // Draws a large upright quad in parts when that is worth it; false when
    // it is not.
    bool DrawInParts(const RenderData& data, unsigned clamped);
    // The axes on which the vertices read their picture inside the edges only: bit 0
    // across, bit 1 down. Those are clamped, so that linear filtering at a
    // quad's edge repeats the edge's own texels rather than picking up the
    // picture's far side as a thin line; where the coordinates run past the
    // picture (a scrolled sky, a tiled strip) it repeats. Decided for the
    // whole quad, so that its parts read the picture as it would.
    static unsigned ClampedAxes(const platform::Vertex* vertices, unsigned count);
    // Adds vertices that share data's texture, blend mode, type and keys.
    void Append(const RenderData& data, const platform::Vertex* vertices, unsigned count, bool opaque,
                unsigned clamped);
    // Draws the batch and sets the device up for data's quads.
    void StartBatch(const RenderData& data, bool opaque, bool addressChanged, unsigned clamped);
    void SetOpaque(bool opaque);
    bool CreateBuffers();
    void Lock(bool discard);
    void WaitUntilSettled();

    platform::RenderDriver* mDriver = nullptr;
    platform::PresentParameters mParameters;
    std::unique_ptr<platform::RenderDevice> mDevice;
    std::unique_ptr<platform::DeviceBuffer> mVertexBuffer;
    std::unique_ptr<platform::DeviceBuffer> mIndexBuffer;
    TextureManager* mTextureManager = nullptr;
    platform::WindowSystem* mWindow = nullptr;
    bool mWindowed = true;
    unsigned mWidth = 0;
    unsigned mHeight = 0;
    bool mDeviceLost = false;
    bool mInScene = false;
    platform::Vertex* mLocked = nullptr;
    unsigned mVertexCount = 0;
    // What the quads in the batch share; the texture counts only while
    // mBatchTextureBound says the device really has it.
    RenderData mBatch;
    bool mBatchTextureBound = false;
    // The batch is drawn with blending and the alpha test off.
    bool mBatchOpaque = false;
    unsigned mBatchClamped = 0; // ClampedAxes of the batch's texture
    bool mDrawInParts = true;
    // The parts of a quad being drawn, kept from quad to quad for their room.
    std::vector<platform::Vertex> mParts;
    float mViewInset = 0.0f;
    Colour mClearColour{0.0f, 0.3f, 0.6f, 0.0f};
    float mAspect = 0.0f;
    float mSideOffset = 0.0f;
    Vector2 mMousePoint;
    platform::Matrix4 mProjection;
    float mVirtualWidth = 0.0f;
    bool mReady = false;
    // The clock's counter when the last reset has settled; 0 once waited for.
    int64_t mSettledAt = 0;
};
