/*
 * Each draw works out the four corner positions in virtual screen units and passes them to Submit,
 * which writes only the vertices' x and y and hands the sprite's render data to the render system.
 * Draw and DrawScale place upright quads from an integer top-left. DrawEx scales about an offset
 * centre and then rotates about (x, y). DrawClipped trims the source rectangle to the clip before
 * drawing, and the trimmed source stays set, which DrawClip puts back.
 */
#include "engine/Render/Sprite.h"

#include "engine/Render/RenderSystem.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Util/MathUtil.h"

Sprite::Sprite() { InitVertices(); }

Sprite::Sprite(const std::string& image)
{
    // No image is loaded and the source rectangle is zero, so Draw gives a quad of no size; only
    // DrawScale gives it area.
    if (image == "empty") {
        mImageName = image;
        mSrcRect.Set(0, 0, 0, 0);
    } else {
        SetImage(image);
    }
    InitVertices();
}

Sprite::Sprite(const std::string& file, const std::string& table)
{
    InitVertices();
    ReadTableFromFile(file, table, [this](const LuaObject& object) { ReadScript(object); });
}

Sprite::Sprite(const LuaObject& table) { ReadScript(table); }

void Sprite::Submit(const float xs[4], const float ys[4])
{
    platform::Vertex* v = Vertices();
    for (unsigned i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
    }
    // With no render system, the positions are still written but nothing is drawn.
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->DrawRenderData(&mRenderData);
}

void Sprite::Draw(int x, int y)
{
    SetPosition(static_cast<float>(x), static_cast<float>(y));
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    // Size comes from the source: source (10, 0, 42, 16) drawn at (100, 50) spans x 100 to 132 and
    // y 50 to 66.
    const float right = left + (mSrcRect.x2 - mSrcRect.x1);
    const float bottom = top + (mSrcRect.y2 - mSrcRect.y1);
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {bottom, bottom, top, top};
    Submit(xs, ys);
}

void Sprite::DrawAt(const Vector2& point) { Draw(ClampToInt(point.x), ClampToInt(point.y)); }

void Sprite::DrawSrc(int x, int y, const Rect& source)
{
    SetSrcRect(source);
    Draw(x, y);
}

void Sprite::DrawSrcCoords(int x, int y, int x1, int y1, int x2, int y2)
{
    SetSrcCoords(x1, y1, x2, y2);
    Draw(x, y);
}

void Sprite::DrawScale(int x, int y, int width, int height)
{
    SetPosition(static_cast<float>(x), static_cast<float>(y));
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {bottom, bottom, top, top};
    Submit(xs, ys);
}

void Sprite::DrawEx(float x, float y, float scaleX, float scaleY, float angle, float offsetX, float offsetY)
{
    SetPosition(x, y);
    const float hw = (mSrcRect.x2 - mSrcRect.x1) * 0.5f * scaleX;
    const float hh = (mSrcRect.y2 - mSrcRect.y1) * 0.5f * scaleY;
    const float left = offsetX - hw, right = offsetX + hw;
    const float top = offsetY - hh, bottom = offsetY + hh;
    float xs[4] = {left, right, right, left};
    float ys[4] = {bottom, bottom, top, top};
    if (angle == 0.0f) {
        for (unsigned i = 0; i < 4; ++i) {
            xs[i] += x;
            ys[i] += y;
        }
    } else {
        const float c = Cos(angle), s = Sin(angle);
        for (unsigned i = 0; i < 4; ++i) {
            const float cx = xs[i], cy = ys[i];
            // Y grows downward, so for angle pi/2 the corner (hw, 0) goes to (x, y + hw), straight
            // below the point.
            xs[i] = x + cx * c - cy * s;
            ys[i] = y + cx * s + cy * c;
        }
    }
    Submit(xs, ys);
}

void Sprite::DrawClipped(float x, float y, const Rect& source, const Rect& clip)
{
    const float w = source.x2 - source.x1;
    const float h = source.y2 - source.y1;
    // Wholly outside the clip, nothing is drawn and the source is left unchanged.
    if (x >= clip.x2 || y >= clip.y2 || x + w <= clip.x1 || y + h <= clip.y1)
        return;
    Rect part = source;
    // The far edges first, from the x and y given.
    if (x + w > clip.x2)
        part.x2 -= x + w - clip.x2;
    if (y + h > clip.y2)
        part.y2 -= y + h - clip.y2;
    // For x = 90 and clip.x1 = 100, part.x1 grows by 10 and x becomes 100.
    if (x < clip.x1) {
        part.x1 += clip.x1 - x;
        x = clip.x1;
    }
    if (y < clip.y1) {
        part.y1 += clip.y1 - y;
        y = clip.y1;
    }
    DrawSrc(ClampToInt(x), ClampToInt(y), part);
}

void Sprite::DrawClip(float x, float y, const Rect& clip)
{
    // DrawClipped replaces the source through DrawSrc, so a copy is kept to restore it afterwards.
    const Rect source = mSrcRect;
    DrawClipped(x, y, source, clip);
    SetSrcRect(source);
}
