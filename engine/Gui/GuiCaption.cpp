/*
 * Reads a caption's font, text, area, colour and alignment from a Lua table, and draws it
 * word-wrapped in its area, in its colour times its tint.
 */
#include "engine/Gui/GuiCaption.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/GuiAlign.h"
#include "engine/Gui/GuiRead.h"

void GuiCaption::ReadScript(const LuaObject& table)
{
    // A missing or unreadable font leaves the current one in place.
    if (Font* font = ReadFont(table, "Font"))
        mFont = font;
    std::string text;
    ReadText(table, "Caption", mText);
    ReadRect(table, "TextArea", mArea);
    ReadColour(table, "Colour", mColour);
    // HAlign replaces the flags and VAlign adds to them: "center" and "bottom" give 8 + 32 = 40,
    // while a VAlign with no HAlign adds to the flags already set.
    if (ReadText(table, "HAlign", text))
        mAlign = HAlignFlag(text);
    if (ReadText(table, "VAlign", text))
        mAlign += VAlignFlag(text);
}

void GuiCaption::Render()
{
    if (mFont)
        mFont->DrawTextWrapped(mArea, mText, mAlign, mColour * mTint);
}
