#pragma once
#include "engine/Render/BaseSprite.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <list>
#include <vector>

class LuaObject;
class Sprite;

// One leaf picture on the sheet, and where it hangs from: the picture is
// drawn with its centre moved by the offset from the leaf's position, and it
// turns about that position.
struct LeafSrcRect {
    Rect rect;
    Vector2 offset;
};

// One leaf of a cluster.
struct LeafRecord {
    Vector2 pos;
    Colour tint{1.0f, 1.0f, 1.0f, 1.0f};   // the leaf's own colour
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f}; // the colour the scene gives the whole cluster
    int rectIndex = 0;                     // into the cluster's pictures
    float angle = 0.0f;                    // the rest angle, radians
    float scale = 1.0f;
};

// A scene decoration: a cluster of leaves cut from one sprite sheet, each
// drawn at its own place, size and angle and swaying gently about that
// angle. One sheet sprite draws every leaf. The scene that reads it from its
// layout creates and deletes it; the sheet belongs to the sprite manager.
class LeavesSprite : public BaseSprite {
public:
    static constexpr float kDefaultVelocity = 0.05f;

    LeavesSprite();
    ~LeavesSprite() override;

    // A layout entry: the sheet's sprite table with "Velocity" (the sway's
    // amplitude in radians), "SrcRectList" {{x1, y1, x2, y2, offset x,
    // offset y}, ...} and "LeavesList" {{x, y, angle, scale, picture, r, g,
    // b, a}, ...}. Entries without all their numbers are passed over.
    void Load(const LuaObject& entry);
    // Every leaf at time t (seconds).
    void Draw(float t);

    // Colours the whole cluster; each leaf is drawn in this times its tint.
    void SetColourRGBA(float r, float g, float b, float a) override;

    const std::list<LeafRecord>& GetLeaves() const { return mLeafList; }
    const std::vector<LeafSrcRect>& GetPictures() const { return mSrcRects; }
    float GetVelocity() const { return mVelocity; }
    Sprite* GetSheet() const { return mSheet; }

private:
    Sprite* mSheet = nullptr;
    std::list<LeafRecord> mLeafList;
    std::vector<LeafSrcRect> mSrcRects;
    float mVelocity = kDefaultVelocity;
};
