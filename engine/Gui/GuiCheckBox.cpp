/*
 * A check box widget whose sprite shows one of two source rectangles, with a latch that makes each
 * press over it flip the checked flag once.
 */
#include "engine/Gui/GuiCheckBox.h"

#include "engine/Gui/GuiRead.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/MathUtil.h"

GuiCheckBox::GuiCheckBox(const LuaObject& table)
{
    mSprite = ReadHead(table, "GuiCheckBox::GuiCheckBox", __FILE__, __LINE__);
    // Both rectangles set the hit size; when both are given, the unchecked one, read last, decides
    // it.
    if (ReadRect(table, "Checked", mCheckedRect))
        SetHitSize(mCheckedRect);
    if (ReadRect(table, "Unchecked", mUncheckedRect))
        SetHitSize(mUncheckedRect);
}

void GuiCheckBox::Update()
{
    if (!mMouseOver)
        return;
    // The latch stops a held button from flipping the box every frame; any other state over the
    // box clears it for the next press.
    if (mState == kHeld) {
        if (!mLatch) {
            mChecked = !mChecked;
            mLatch = true;
        }
    } else {
        mLatch = false;
    }
}

void GuiCheckBox::Render()
{
    // Drawn whether visible or not: hiding only takes the mouse away.
    if (mSprite)
        mSprite->DrawSrc(ClampToInt(mPosition.x), ClampToInt(mPosition.y), mChecked ? mCheckedRect : mUncheckedRect);
}

void GuiCheckBox::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
}
