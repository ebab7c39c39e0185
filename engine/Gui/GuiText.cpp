/*
 * A static text widget: it reads its required name and caption, keeps the caption's first area as
 * relative to the window, and moves it by the new position on each SetPosition.
 */
#include "engine/Gui/GuiText.h"

#include "engine/Script/LuaRequired.h"

GuiText::GuiText(const LuaObject& table)
{
    mName = ReadRequiredString(table, "Name", "GuiText::GuiText", __FILE__, __LINE__);
    mCaption.ReadScript(table);
    mTextArea = mCaption.GetArea();
}

void GuiText::SetPosition(const Vector2& parent)
{
    GuiElement::SetPosition(parent);
    Rect area = mTextArea;
    area += mPosition;
    mCaption.SetArea(area);
}

void GuiText::Render()
{
    if (mVisible)
        mCaption.Render();
}
