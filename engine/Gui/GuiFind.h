#pragma once
#include "engine/Gui/GuiContainer.h"

#include <string>

// The widget of that name in the window when it is of the widget type T;
// null for a missing window or element and for an element of another type,
// so a mistake in a window file is a missing widget, never a wrong one.
template <typename T>
T* Find(const GuiContainer* window, const std::string& name)
{
    return window ? dynamic_cast<T*>(window->GetGuiElement(name)) : nullptr;
}
