/*
 * Turns the alignment words of window files into GuiAlign flags. Horizontal and vertical words map
 * to separate bits, so one word of each can be added together.
 */
#include "engine/Gui/GuiAlign.h"

int HAlignFlag(const std::string& word)
{
    if (word == "center")
        return kAlignCenterH;
    if (word == "left")
        return kAlignLeft;
    if (word == "right")
        return kAlignRight;
    return 0;
}

int VAlignFlag(const std::string& word)
{
    if (word == "center")
        return kAlignCenterV;
    if (word == "top")
        return kAlignTop;
    if (word == "bottom")
        return kAlignBottom;
    return 0;
}
