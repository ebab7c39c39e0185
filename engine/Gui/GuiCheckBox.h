#pragma once
#include "engine/Gui/GuiElement.h"

class LuaObject;
class Sprite;

// A check box that flips once per press, when the button goes down over it.
class GuiCheckBox : public GuiElement {
public:
    explicit GuiCheckBox(const LuaObject& table);

    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override;

    void SetChecked(bool checked) { mChecked = checked; }
    bool IsChecked() const { return mChecked; }

private:
    Sprite* mSprite = nullptr;
    Rect mCheckedRect;
    Rect mUncheckedRect;
    // The current press has flipped the box already.
    bool mLatch = false;
    bool mChecked = false;
};
