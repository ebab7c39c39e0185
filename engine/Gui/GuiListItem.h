#pragma once
#include <string>

// One entry of a list: its text and a number its owner attaches.
struct GuiListItem {
    std::string text;
    int data = 0;
};
