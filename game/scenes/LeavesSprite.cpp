#include "game/scenes/LeavesSprite.h"

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/MathUtil.h"

namespace {

// Neighbouring leaves swing at different speeds: the n-th leaf drawn takes
// the n-th factor of a cycle that climbs from 1.0 to 1.6, falls to -0.2 and
// climbs back, in steps of 0.2.
constexpr float kPhaseStart = 1.0f;
constexpr float kPhaseStep = 0.2f;
constexpr float kPhaseTop = 1.5f;

} // namespace

LeavesSprite::LeavesSprite() = default;

LeavesSprite::~LeavesSprite()
{
    // Once the sprite manager has gone, so has the sheet.
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        sprites->Remove(mSheet);
}

void LeavesSprite::Load(const LuaObject& entry)
{
    LuaScript script(entry.GetState());
    LuaStackGuard guard(script);
    mSheet = SpriteManager::GetSingleton()->CreateSpriteFromTable(entry);
    mVelocity = entry.GetFloat("Velocity").value_or(kDefaultVelocity);

    const LuaObject pictures = entry.GetField("SrcRectList");
    if (pictures.IsTable()) {
        mSrcRects.clear();
        ForEachValue(pictures, [&](const LuaObject& value) {
            LeafSrcRect picture;
            Rect& r = picture.rect;
            if (value.IsTable() && value.GetFloats6(r.x1, r.y1, r.x2, r.y2, picture.offset.x, picture.offset.y))
                mSrcRects.push_back(picture);
        });
    }

    const LuaObject leaves = entry.GetField("LeavesList");
    if (leaves.IsTable()) {
        mLeafList.clear();
        ForEachValue(leaves, [&](const LuaObject& value) {
            float n[9];
            if (!value.IsTable() || !value.GetFloats(n, 9))
                return;
            LeafRecord leaf;
            leaf.pos = {n[0], n[1]};
            leaf.angle = n[2];
            leaf.scale = n[3];
            // Truncated toward zero; a picture number of any size stays an
            // int, and one past the pictures is never drawn.
            leaf.rectIndex = ClampToInt(n[4]);
            leaf.tint = {n[5], n[6], n[7], n[8]};
            mLeafList.push_back(leaf);
        });
    }
}

void LeavesSprite::Draw(float t)
{
    if (!mSheet)
        return;
    float phase = kPhaseStart;
    float step = kPhaseStep;
    for (const LeafRecord& leaf : mLeafList) {
        mSheet->SetColourRGBA(leaf.colour.r * leaf.tint.r, leaf.colour.g * leaf.tint.g, leaf.colour.b * leaf.tint.b,
                              leaf.colour.a * leaf.tint.a);
        if (leaf.rectIndex < 0 || static_cast<size_t>(leaf.rectIndex) >= mSrcRects.size())
            continue;
        const LeafSrcRect& picture = mSrcRects[static_cast<size_t>(leaf.rectIndex)];
        mSheet->SetSrcRect(picture.rect);
        mSheet->DrawEx(leaf.pos.x, leaf.pos.y, leaf.scale, leaf.scale, Sin(phase * t) * mVelocity + leaf.angle,
                       picture.offset.x, picture.offset.y);
        phase = phase + step;
        if (phase > kPhaseTop)
            step = -kPhaseStep;
        if (phase < 0.0f)
            step = kPhaseStep;
    }
}

void LeavesSprite::SetColourRGBA(float r, float g, float b, float a)
{
    for (LeafRecord& leaf : mLeafList)
        leaf.colour = {r, g, b, a};
}
