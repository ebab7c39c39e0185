#pragma once
#include "engine/Gui/GuiCaption.h"
#include "engine/Gui/GuiElement.h"

// A static text: a caption whose area is relative to the window.
class GuiText : public GuiElement {
public:
    explicit GuiText(const LuaObject& table);

    // The caption moves with the text, so a window drawn before its first
    // update shows it in place.
    void SetPosition(const Vector2& parent) override;
    void Render() override;
    void SetColour(const Colour& colour) override { mCaption.SetTint(colour); }

    GuiCaption mCaption;

private:
    Rect mTextArea;
};
