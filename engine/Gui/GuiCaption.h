#pragma once
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"

#include <string>

class Font;
class LuaObject;

// A block of text that texts and buttons draw: word-wrapped and aligned in
// an area of the screen.
class GuiCaption {
public:
    GuiCaption() = default;

    // "Font", "Caption", "TextArea", "Colour", "HAlign" (sets), "VAlign" (adds).
    void ReadScript(const LuaObject& table);
    void SetText(const std::string& text) { mText = text; }
    const std::string& GetText() const { return mText; }
    void SetArea(const Rect& area) { mArea = area; }
    const Rect& GetArea() const { return mArea; }
    // The caption's own colour, from its "Colour" or set here.
    void SetColour(const Colour& colour) { mColour = colour; }
    const Colour& GetColour() const { return mColour; }
    // Multiplies the own colour when drawn: a window fading in tints its
    // texts, and each keeps its hue.
    void SetTint(const Colour& tint) { mTint = tint; }
    Font* GetFont() const { return mFont; }
    int GetAlign() const { return mAlign; }
    void Render();

private:
    Font* mFont = nullptr;
    std::string mText;
    Rect mArea;
    Colour mColour{1.0f, 1.0f, 1.0f, 1.0f};
    Colour mTint{1.0f, 1.0f, 1.0f, 1.0f};
    int mAlign = 0;
};
