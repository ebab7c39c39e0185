#pragma once
#include <string>

// Alignment flags of windows, captions and text drawing, as the words of the
// window files give them.
enum GuiAlign : int {
    kAlignLeft = 1,
    kAlignRight = 2,
    kAlignCenterV = 4,
    kAlignCenterH = 8,
    kAlignTop = 16,
    kAlignBottom = 32,
};

// "center" 8, "left" 1, "right" 2; any other word 0. Case matters.
int HAlignFlag(const std::string& word);
// "center" 4, "top" 16, "bottom" 32; any other word 0.
int VAlignFlag(const std::string& word);
