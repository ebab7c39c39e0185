#pragma once
#include "engine/Render/RenderData.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <cstdint>
#include <string>

class LuaObject;
class Texture;

// One textured quad: a source rectangle of a texture, a colour, a blend mode
// and mirror flags, handed to the render system's batch by the draws of the
// classes built on it. Sprites are made and owned by the SpriteManager.
class BaseSprite {
public:
    BaseSprite();
    virtual ~BaseSprite();
    BaseSprite(const BaseSprite&) = delete;
    BaseSprite& operator=(const BaseSprite&) = delete;

    // The source rectangle in texture pixels; sets the texture coordinates.
    virtual void SetSrcCoords(int x1, int y1, int x2, int y2);
    // Truncates the rectangle toward zero and sets it through SetSrcCoords.
    virtual void SetSrcRect(const Rect& rect);
    // Stores the colour and writes it into the four vertices.
    virtual void SetColourRGBA(float r, float g, float b, float a);
    virtual void SetColour(const Colour& colour);

    // Hands back the current texture and takes the named one; the source
    // becomes the whole picture. The vertices are not touched.
    void SetImage(const std::string& name);
    // Vertices at (0, 0)-(source x2, y2), white, showing the whole texture.
    void InitVertices();
    void SetBlendMode(BlendMode mode) { mRenderData.mBlendMode = mode; }
    void SetPosition(float x, float y) { mPosition.Set(x, y); }
    // Scrolls the texture: adds du to every u and dv to every v.
    void MoveUV(float du, float dv);

    Rect GetSrcRect() const { return mSrcRect; }
    Colour GetColour() const { return mColour; }
    Texture* GetTexture() const { return mRenderData.mTexture; }
    float GetTextureWidth() const { return static_cast<float>(mTextureWidth); }
    float GetTextureHeight() const { return static_cast<float>(mTextureHeight); }
    std::string GetImageName() const { return mImageName; }
    const Vector2& GetPosition() const { return mPosition; }
    BlendMode GetBlendMode() const { return mRenderData.mBlendMode; }
    bool IsMirroredH() const { return mMirrorH; }
    bool IsMirroredV() const { return mMirrorV; }
    const RenderData& GetRenderData() const { return mRenderData; }

    // The sprite table: "Image", "Pos", "SrcRect", "Colour", "BlendMode",
    // "MirrorH", "MirrorV", each optional.
    void ReadScript(const LuaObject& table);

protected:
    platform::Vertex* Vertices() { return mRenderData.mVertexData; }
    // Hands the texture back to the manager that gave it, when that still
    // exists.
    void ReleaseTexture();

    RenderData mRenderData;
    Vector2 mPosition;
    Rect mSrcRect;
    std::string mImageName;
    Colour mColour{1.0f, 1.0f, 1.0f, 1.0f};
    uint16_t mTextureWidth = 1;
    uint16_t mTextureHeight = 1;
    bool mMirrorH = false;
    bool mMirrorV = false;
    // The texture manager that gave the texture (its generation).
    uint64_t mTextureGeneration = 0;
};
