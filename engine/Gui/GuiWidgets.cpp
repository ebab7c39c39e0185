/*
 * Maps a type string to a new widget built from its table. The comparisons are exact, so a type in
 * any other case yields null.
 */
#include "engine/Gui/GuiWidgets.h"

#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Gui/GuiText.h"

GuiElement* CreateWidget(const std::string& type, const LuaObject& table, GuiContainer& window)
{
    if (type == "button")
        return new GuiButton(table);
    if (type == "text")
        return new GuiText(table);
    if (type == "slider")
        return new GuiSlider(table);
    if (type == "checkbox")
        return new GuiCheckBox(table);
    // The list gets the window so it can add its scroll buttons and slider before itself.
    if (type == "list")
        return new GuiList(table, window);
    if (type == "edit")
        return new GuiEdit(table);
    if (type == "image")
        return new GuiImage(table);
    return nullptr;
}
