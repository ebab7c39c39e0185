/*
 * Packs a colour as 0xAARRGGBB; a channel at 1 or above gives 255, and one at 0, below or NaN
 * gives 0.
 */
#include "engine/Util/Colour.h"

namespace {

uint32_t Channel(float c)
{
    if (c >= 1.0f)
        return 255;
    if (!(c > 0.0f)) // also NaN
        return 0;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

} // namespace

uint32_t Colour::GetARGB() const { return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b); }
