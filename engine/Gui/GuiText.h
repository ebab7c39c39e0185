#pragma once
#include "engine/Gui/GuiCaption.h"
#include "engine/Gui/GuiElement.h"

// A static text: a caption whose area is relative to the window.
class GuiText : public GuiElement {
public:
    explicit GuiText(const LuaObject& table);

    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override { mCaption.SetTint(colour); }

    GuiCaption mCaption;

private:
    Rect mTextArea;
};
