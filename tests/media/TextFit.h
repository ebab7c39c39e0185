#pragma once

// Whether a caption's text fits its area as the game's font wraps it there.
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiCaption.h"

#include <sstream>
#include <string>

// The lines of the caption as the font wraps it in its area, and why it does not fit.
inline std::string Misfit(const GuiCaption& caption)
{
    Font* font = caption.GetFont();
    if (!font)
        return "no font";
    const Rect& area = caption.GetArea();
    font->DrawTextWrapped(area, caption.GetText(), caption.GetAlign(), caption.GetColour());
    std::istringstream lines(font->GetWrapBuffer());
    std::string line;
    int count = 0;
    Vector2 size;
    while (std::getline(lines, line)) {
        ++count;
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        font->GetTextSize(line, size);
        if (size.x > area.x2 - area.x1)
            return "\"" + line + "\" is " + std::to_string(size.x) + " wide";
    }
    font->GetTextSize("Ag", size);
    if (count * size.y > area.y2 - area.y1)
        return std::to_string(count) + " lines of " + std::to_string(size.y) + " do not fit";
    return "";
}
