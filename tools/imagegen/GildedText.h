#pragma once
// The game's gilded lettering (the "Orvanthe" title of the loading screen and
// the main menu): a warm glow and a shadow behind, a dark rim, gold letters
// with a bevel and a thin shine along their upper half.
#include "tools/imagegen/Image.h"
#include "tools/imagegen/Typeface.h"

#include <string>

namespace art {

// The text centred on cx with its baseline at `baseline`; everything scales
// with the letters' size (100 is the main menu's title). Gives the text's
// shape, for whatever is drawn around it.
Image GildedText(Image& img, const Typeface& face, const std::string& text, double size, double cx, double baseline);

} // namespace art
