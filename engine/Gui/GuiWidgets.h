#pragma once
#include <string>

class GuiContainer;
class GuiElement;
class LuaObject;

// The widget a window table's entry describes by its lower-cased "Type":
// "button", "text", "slider", "checkbox", "list", "edit" or "image"; null
// for any other type. A list adds its scroll parts to the window itself.
GuiElement* CreateWidget(const std::string& type, const LuaObject& table, GuiContainer& window);
