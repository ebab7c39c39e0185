#pragma once
#include "engine/Render/Sprite.h"

#include <cstdint>
#include <vector>

struct DrawExKey {
    Vector2 pos;
    Vector2 scale;
    float angle = 0.0f;
    Vector2 offset;
    float time = 0.0f;
};

struct DrawScaleKey {
    Vector2 pos;
    Vector2 size;
    float time = 0.0f;
};

struct DrawClipKey {
    Vector2 pos;
    Rect clip;
    float time = 0.0f;
};

// A sprite with three animations advanced by one Update a frame: a list of
// frames (source rectangles) stepped at a rate, a texture scroll, and one
// key track that moves, scales, turns or clips it.
class AnimSprite : public Sprite {
public:
    explicit AnimSprite(const std::string& image);
    AnimSprite(const std::string& file, const std::string& table);
    explicit AnimSprite(const LuaObject& table);
    ~AnimSprite() override = default;

    // The sprite table, then "MoveUV", "Animation" and one of "DrawEx",
    // "DrawScale", "DrawClip" (the first present wins; the others are not read).
    void ReadScript(const LuaObject& table);
    // The frames: the area cut into a grid, row by row, at most count cells.
    void BuildFrames(uint16_t columns, uint16_t rows, int count, const Rect& area);
    void Update(float dt);
    // Draws with the key track in force; nothing without one.
    void DrawAnimated();

    // The empty rectangle past the last frame.
    const Rect& GetFrame(uint16_t index) const;
    void DrawFrame(int x, int y, uint16_t frame);
    void DrawFrameAt(const Vector2& point, uint16_t frame);
    void DrawFrameEx(float x, float y, uint16_t frame, float scaleX, float scaleY, float angle, float offsetX,
                     float offsetY);
    void DrawFrameClip(float x, float y, uint16_t frame, const Rect& clip);

    // False only once a clip track with Type 2 has reached its last key.
    bool IsClipRunning() const;
    void ResetTime() { mTime = 0.0f; }
    // Looks and animates like the source, but keeps its texture and tracks.
    void CopyFrom(const AnimSprite& source);

    size_t GetFrameCount() const { return mFrames.size(); }
    uint16_t GetFrameIndex() const { return mFrame; }
    float GetFramePos() const { return mFramePos; }
    bool IsLoop() const { return mLoop; }
    float GetSpeed() const { return mSpeed; }
    const Vector2& GetMoveUV() const { return mMoveUV; }
    float GetTime() const { return mTime; }
    float GetTimeSpeed() const { return mTimeSpeed; }
    uint8_t GetType() const { return mType; }
    const DrawExKey& GetDrawEx() const { return mDrawEx; }
    const DrawScaleKey& GetDrawScale() const { return mDrawScale; }
    const DrawClipKey& GetDrawClip() const { return mDrawClip; }
    size_t GetKeyCount() const { return mDrawExKeys.size() + mDrawScaleKeys.size() + mDrawClipKeys.size(); }

private:
    enum class Track { None, DrawEx, DrawScale, DrawClip };
    // "Type" of a DrawEx or DrawClip table.
    void ReadType(const LuaObject& track);
    Track GetTrack() const;
    float LastKeyTime() const;
    void AdvanceTrack(float dt);
    void Interpolate();
    const Rect& ClampedFrame(uint16_t frame) const;

    float mTime = 0.0f;
    float mTimeSpeed = 1.0f;
    std::vector<DrawExKey> mDrawExKeys;
    DrawExKey mDrawEx;
    std::vector<DrawScaleKey> mDrawScaleKeys;
    DrawScaleKey mDrawScale;
    std::vector<DrawClipKey> mDrawClipKeys;
    DrawClipKey mDrawClip;
    uint8_t mType = 0;
    std::vector<Rect> mFrames;
    Vector2 mMoveUV;
    uint16_t mFrame = 0;
    float mFramePos = 0.0f;
    float mSpeed = 1.0f;
    bool mLoop = false;
    uint16_t mFramesCols = 0;
    uint16_t mFramesRows = 0;
};
