/*
 * BaseSprite keeps one four-vertex quad in RenderData together with the state behind it: source
 * rectangle, texture size, colour, mirror flags, blend mode and position. SetImage takes a texture
 * from the TextureManager and records that manager's generation, so ReleaseTexture hands the
 * texture back only to the same manager. SetSrcCoords turns the source rectangle into per-vertex u
 * and v values, swapping them for mirrors. ReadScript applies a Lua sprite table in a fixed order:
 * image, vertices, position, source, colour, blend mode, then mirrors.
 */
#include "engine/Render/BaseSprite.h"

#include "engine/Render/Texture.h"
#include "engine/Render/TextureCoord.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/PictureName.h"
#include "engine/Util/MathUtil.h"

#include <cstring>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

} // namespace

BaseSprite::BaseSprite()
{
    // Every sprite starts as a quad batch entry with alpha blending and no texture.
    mRenderData.Init(RenderData::kQuads, BlendMode::Alpha, RenderData::kKey1, RenderData::kKey2);
}

// Releasing here keeps the manager's count for the texture matched to the SetImage that loaded it.
BaseSprite::~BaseSprite() { ReleaseTexture(); }

void BaseSprite::ReleaseTexture()
{
    // A sprite may outlive the texture manager at shut-down: the texture
    // went with the manager that made it, and nothing is left to hand back.
    TextureManager* textures = TextureManager::GetSingletonPtr();
    // A different generation means the texture came from an earlier manager, so it is not handed
    // to this one.
    if (mRenderData.mTexture && textures && textures->GetGeneration() == mTextureGeneration)
        textures->UnloadTexture(mRenderData.mTexture);
    // Cleared unconditionally, so a second release, or the destructor after SetImage, hands
    // nothing back twice.
    mRenderData.mTexture = nullptr;
}

void BaseSprite::SetImage(const std::string& name)
{
    ReleaseTexture();
    mImageName = name;
    TextureManager* textures = TextureManager::GetSingleton();
    // Without a manager the sprite keeps the new name but has no texture, and its old source
    // rectangle and texture size remain.
    if (!textures)
        return;
    Texture* texture = textures->LoadTexture(name);
    mRenderData.mTexture = texture;
    mTextureGeneration = textures->GetGeneration();
    const Vector2& size = texture->GetSize();
    mSrcRect.Set(0.0f, 0.0f, size.x, size.y);
    // The texture sides are kept as 16-bit integers for TextureCoord.
    mTextureWidth = static_cast<uint16_t>(static_cast<unsigned>(size.x));
    mTextureHeight = static_cast<uint16_t>(static_cast<unsigned>(size.y));
}

void BaseSprite::InitVertices()
{
    // The quad spans from 0 to the source rectangle's x2 and y2, truncated to whole pixels.
    const float w = static_cast<float>(ClampToInt(mSrcRect.x2));
    const float h = static_cast<float>(ClampToInt(mSrcRect.y2));
    // Vertices 0 to 3 go bottom-left, bottom-right, top-right, top-left, all white at depth 0.5,
    // with u and v covering the whole texture and v running 1 at the bottom to 0 at the top.
    mRenderData.SetData(0, 0.0f, 0.0f, 0.5f, kWhite, 0.0f, 1.0f);
    mRenderData.SetData(1, w, 0.0f, 0.5f, kWhite, 1.0f, 1.0f);
    mRenderData.SetData(2, w, h, 0.5f, kWhite, 1.0f, 0.0f);
    mRenderData.SetData(3, 0.0f, h, 0.5f, kWhite, 0.0f, 0.0f);
}

void BaseSprite::SetSrcCoords(int x1, int y1, int x2, int y2)
{
    mSrcRect.Set(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
    const float u1 = TextureCoord(mSrcRect.x1, mTextureWidth);
    const float u2 = TextureCoord(mSrcRect.x2, mTextureWidth);
    const float v1 = TextureCoord(mSrcRect.y1, mTextureHeight);
    const float v2 = TextureCoord(mSrcRect.y2, mTextureHeight);
    // Mirroring swaps the ends: with mMirrorH set, the left vertices sample x2 and the right ones
    // sample x1.
    const float left = mMirrorH ? u2 : u1;
    const float right = mMirrorH ? u1 : u2;
    const float bottom = mMirrorV ? v1 : v2;
    const float top = mMirrorV ? v2 : v1;
    // Vertex order: bottom-left, bottom-right, top-right, top-left.
    const float us[4] = {left, right, right, left};
    const float vs[4] = {bottom, bottom, top, top};
    for (unsigned i = 0; i < 4; ++i) {
        Vertices()[i].u = us[i];
        Vertices()[i].v = vs[i];
    }
}

void BaseSprite::SetSrcRect(const Rect& rect)
{
    SetSrcCoords(ClampToInt(rect.x1), ClampToInt(rect.y1), ClampToInt(rect.x2), ClampToInt(rect.y2));
}

void BaseSprite::SetColourRGBA(float r, float g, float b, float a)
{
    mColour.Set(r, g, b, a);
    // The colour is converted once, then written into every vertex.
    const uint32_t colour = platform::VertexColour(mColour.GetARGB());
    for (unsigned i = 0; i < 4; ++i)
        Vertices()[i].colour = colour;
}

void BaseSprite::SetColour(const Colour& colour) { SetColourRGBA(colour.r, colour.g, colour.b, colour.a); }

// This changes only the vertices; the next SetSrcCoords writes the coordinates afresh.
void BaseSprite::MoveUV(float du, float dv)
{
    for (unsigned i = 0; i < 4; ++i) {
        Vertices()[i].u += du;
        Vertices()[i].v += dv;
    }
}

void BaseSprite::ReadScript(const LuaObject& table)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);

    // The image is loaded first, so the size and source rectangle it sets are the ones
    // InitVertices and the keys below start from.
    if (std::optional<std::string> image = ReadPictureName(table, "Image"))
        SetImage(*image);
    // This runs even without an Image key, so any read resets the colour to white and the
    // coordinates to the whole texture.
    InitVertices();

    float a = 0, b = 0, c = 0, d = 0;
    LuaObject pos = table.GetField("Pos");
    if (pos.IsTable() && pos.GetFloats2(a, b))
        SetPosition(a, b);

    LuaObject source = table.GetField("SrcRect");
    if (source.IsTable())
        SetSrcRect(source.GetFloats4(a, b, c, d) ? Rect(a, b, c, d) : Rect(0, 0, 0, 0));

    LuaObject colour = table.GetField("Colour");
    if (colour.IsTable())
        SetColour(colour.GetFloats4(a, b, c, d) ? Colour(a, b, c, d) : Colour(1, 1, 1, 1));

    // The words are exact: any other text (a capital "Add" too) is mode 1.
    LuaObject blend = table.GetField("BlendMode");
    // A missing or non-string BlendMode sets alpha blending rather than keeping the old mode.
    BlendMode mode = BlendMode::Alpha;
    if (blend.IsString()) {
        const char* text = blend.ToString();
        mode = std::strcmp(text, "add") == 0     ? BlendMode::Add
               : std::strcmp(text, "alpha") == 0 ? BlendMode::Alpha
                                                 : BlendMode::InvSrcColour;
    }
    SetBlendMode(mode);

    if (std::optional<double> mirrorH = table.GetNumber("MirrorH")) {
        mMirrorH = *mirrorH > 0;
        // The coordinates are rebuilt so the new flag takes effect. Without the key, the flag
        // keeps its previous value.
        SetSrcRect(mSrcRect);
    }
    if (std::optional<double> mirrorV = table.GetNumber("MirrorV")) {
        mMirrorV = *mirrorV > 0;
        SetSrcRect(mSrcRect);
    }
}
