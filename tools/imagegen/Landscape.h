#pragma once

#include <cstdint>

#include "tools/imagegen/Image.h"
#include "tools/imagegen/Rgba.h"

namespace art {

// A range of hills across the whole picture: the ridge follows a noise curve
// around the height `base` (up to `amplitude` either way, `scale` units to a
// wave), and the hills are filled down to the bottom with a gradient from
// `top` at the ridge's highest reach to `bottom` 200 units below the base.
void Ridge(Image& img, uint64_t seed, double base, double amplitude, double scale, Rgba top, Rgba bottom);

} // namespace art
