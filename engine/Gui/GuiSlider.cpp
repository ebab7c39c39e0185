#include "engine/Gui/GuiSlider.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiRead.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/MathUtil.h"

#include <algorithm>
#include <cmath>

GuiSlider::GuiSlider(const LuaObject& table)
{
    mSprite = ReadHead(table, "GuiSlider::GuiSlider", __FILE__, __LINE__);
    if (ReadRect(table, "Track", mTrackRect))
        SetHitSize(mTrackRect);
    ReadRect(table, "Full", mFullRect);
    ReadRect(table, "Thumb", mThumbRect);
    if (std::optional<double> horizontal = table.GetNumber("Horizontal"))
        mHorizontal = *horizontal != 0.0;
    SetValue(0.0f);
}

void GuiSlider::SetValue(float value)
{
    mValue = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    mLastValue = mValue;
    Update();
}

bool GuiSlider::IsChanged()
{
    if (mValue == mLastValue)
        return false;
    mLastValue = mValue;
    return true;
}

void GuiSlider::Update()
{
    if (!mVisible)
        return;
    const float x = mPosition.x, y = mPosition.y;
    const float w = mHitRect.x2 - mHitRect.x1, h = mHitRect.y2 - mHitRect.y1;
    const float tw = mThumbRect.x2 - mThumbRect.x1, th = mThumbRect.y2 - mThumbRect.y1;
    const float span = mHorizontal ? w - tw : h - th;
    InputManager* input = InputManager::GetSingletonPtr();
    // The value follows the mouse while the thumb is held, and the point
    // where it was let go is the drag's last one: the release can come in
    // the sample after the press, or behind the drag's last move.
    const bool dragging = TakeLetGo() || mState == kHeld;
    // A track no longer than the thumb has no way to go: the value stays.
    if (dragging && input && span > 0.0f) {
        const Vector2 mouse = input->GetMousePos();
        const float along = mHorizontal ? mouse.x - x - tw * 0.5f : mouse.y - y - th * 0.5f;
        mValue = std::clamp(along / span, 0.0f, 1.0f);
    }
    const float travel = std::max(span, 0.0f) * mValue;
    if (mHorizontal) {
        mThumbPos.Set(x + travel, y + h * 0.5f - th * 0.5f);
        mFillLength = travel + tw * 0.5f;
    } else {
        mThumbPos.Set(x + w * 0.5f - tw * 0.5f, y + travel);
        mFillLength = travel + th * 0.5f;
    }
}

void GuiSlider::Render()
{
    if (!mVisible || !mSprite)
        return;
    const int x = ClampToInt(mPosition.x), y = ClampToInt(mPosition.y);
    mSprite->DrawSrc(x, y, mTrackRect);
    if (mHorizontal)
        mSprite->DrawSrcCoords(x, y, ClampToInt(mFullRect.x1), ClampToInt(mFullRect.y1),
                               ClampToInt(mFullRect.x1 + mFillLength), ClampToInt(mFullRect.y2));
    else
        mSprite->DrawSrcCoords(x, y, ClampToInt(mFullRect.x1), ClampToInt(mFullRect.y1), ClampToInt(mFullRect.x2),
                               ClampToInt(mFullRect.y1 + mFillLength));
    mSprite->DrawSrc(ClampToInt(mThumbPos.x), ClampToInt(mThumbPos.y), mThumbRect);
}
