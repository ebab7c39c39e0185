#pragma once
#include "engine/Gui/GuiElement.h"
#include "platform/window/KeyPress.h"

#include <string>

class Font;
class LuaObject;
class Sprite;

// A one-line text field. It has no keyboard focus: every visible edit of an
// updated window takes the frame's typed key (one a frame: keys pressed
// within one frame arrive in the frames after, in their order).
class GuiEdit : public GuiElement {
public:
    explicit GuiEdit(const LuaObject& table);

    void Update() override;
    void Render() override;

    const std::string& GetText() const { return mText; }
    void Clear();
    // Types at once, as Update would one a frame, the key presses still
    // waiting up to the next Enter (which confirms in its own turn): a button
    // that takes the text then takes all that was typed before its click.
    void TypeWaitingKeys();
    int GetCursor() const { return mCursor; }
    // The most characters that typing adds.
    int GetMaxChars() const { return mMaxChars; }
    void SetMaxChars(int maxChars) { mMaxChars = maxChars; }
    bool IsCursorShown() const { return mCursorShown; }

private:
    void HandleKey(const platform::KeyPress& press);

    Sprite* mSprite = nullptr;
    Rect mSrcRect;
    // The cursor bar's rectangle in the font's image.
    Rect mCursorRect;
    Font* mFont = nullptr;
    std::string mText;
    int mCursor = 0;
    int mMaxChars = 20;
    bool mCursorShown = true;
    float mBlinkTimer = 0.0f;
};
