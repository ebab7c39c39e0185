#pragma once
#include "engine/Gui/GuiElement.h"

class LuaObject;
class Sprite;

// A value from 0 to 1 set by dragging a thumb along a track; the track fills
// up to the thumb's centre.
class GuiSlider : public GuiElement {
public:
    explicit GuiSlider(const LuaObject& table);

    void Update() override;
    void Render() override;

    // Limited to 0..1 (NaN as 0); the value counts as seen.
    void SetValue(float value);
    float GetValue() const { return mValue; }
    // True once for each change since the last call or SetValue.
    bool IsChanged();
    const Vector2& GetThumbPos() const { return mThumbPos; }
    const Rect& GetThumbRect() const { return mThumbRect; }
    float GetFillLength() const { return mFillLength; }

private:
    Sprite* mSprite = nullptr;
    Rect mTrackRect;
    Rect mFullRect;
    Rect mThumbRect;
    float mFillLength = 0.0f;
    Vector2 mThumbPos;
    float mValue = 0.0f;
    float mLastValue = 0.0f;
    bool mHorizontal = true;
};
