#pragma once
#include "engine/Gui/GuiCaption.h"
#include "engine/Gui/GuiElement.h"

class LuaObject;
class Sound;
class Sprite;

// A button with three looks (normal, mouse over, pressed), a caption for each
// look when it has a "Caption", and sounds for hovering and clicking.
class GuiButton : public GuiElement {
public:
    enum Look { kNormal, kOver, kPressed };

    explicit GuiButton(const LuaObject& table);

    // The captions move with the button, so a window drawn before its first
    // update shows them in place.
    void SetPosition(const Vector2& parent) override;
    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override;

    // The look the button shows now.
    Look GetLook() const;
    GuiCaption& GetCaption(Look look) { return mCaptions[look].caption; }
    bool HasCaption() const { return mHasCaption; }
    Sprite* GetSprite() const { return mSprite; }

private:
    struct LookCaption {
        Rect area; // relative to the button
        GuiCaption caption;
    };

    Sprite* mSprite = nullptr;
    Rect mRects[3];
    LookCaption mCaptions[3];
    bool mHasCaption = false;
    Sound* mSoundHover = nullptr;
    Sound* mSoundPressed = nullptr;
};
