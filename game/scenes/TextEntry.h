#pragma once
#include "engine/Util/Vector2.h"

#include <string>

// One text of a story text list: the whole caption, the part of it typed so
// far, and where it stands on the screen.
struct TextEntry {
    std::string text;
    std::string shown;
    Vector2 pos;
};
