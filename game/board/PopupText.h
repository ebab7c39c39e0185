#pragma once
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"

#include <string>

// A score text that rises from the board and fades out over two seconds.
struct PopupText {
    Vector2 mPos;       // top-left of the text
    float mLife = 1.0f; // also the text's alpha
    Colour mColour;
    std::string mText;
};
