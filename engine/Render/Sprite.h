#pragma once
#include "engine/Render/BaseSprite.h"

// A sprite with its draws: at a point, with a source rectangle, stretched,
// scaled and rotated, or clipped to a rectangle of the virtual screen. Each
// draw places the four vertices and hands the quad to the render system.
class Sprite : public BaseSprite {
public:
    Sprite();
    // "empty" (exactly) is no texture: the quad shows its colour alone.
    explicit Sprite(const std::string& image);
    // The table of that name in a script file.
    Sprite(const std::string& file, const std::string& table);
    explicit Sprite(const LuaObject& table);
    ~Sprite() override = default;

    // The source rectangle unscaled with its top-left at (x, y).
    void Draw(int x, int y);
    void DrawAt(const Vector2& point);
    // Takes the source rectangle (it stays), then draws at (x, y).
    void DrawSrc(int x, int y, const Rect& source);
    void DrawSrcCoords(int x, int y, int x1, int y1, int x2, int y2);
    // The whole source stretched into the rectangle.
    void DrawScale(int x, int y, int width, int height);
    // Scaled, centred on (x + offsetX, y + offsetY), then turned by angle
    // radians about (x, y), clockwise on the screen.
    void DrawEx(float x, float y, float scaleX, float scaleY, float angle, float offsetX, float offsetY);
    // The part of source, placed at (x, y), that lies inside clip.
    void DrawClipped(float x, float y, const Rect& source, const Rect& clip);
    // DrawClipped with the sprite's own source, which stays as it was.
    void DrawClip(float x, float y, const Rect& clip);

private:
    // Corners in vertex order: bottom-left, bottom-right, top-right, top-left.
    void Submit(const float xs[4], const float ys[4]);
};
