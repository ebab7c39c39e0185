#pragma once
#include "engine/Gui/GuiElement.h"

class LuaObject;
class Sprite;

// A picture in a window, from a sprite table whose "Pos" is relative to the
// window. It takes no input and never queues an event.
class GuiImage : public GuiElement {
public:
    explicit GuiImage(const LuaObject& table);

    bool UpdateInput() override { return false; }
    void Render() override;
    void SetColour(const Colour& colour) override;

    // Screens move and fade it.
    Sprite* GetSprite() const { return mSprite; }

private:
    Sprite* mSprite = nullptr;
};
