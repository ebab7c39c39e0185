#pragma once

#include <cstdint>

#include "tools/imagegen/Image.h"
#include "tools/imagegen/Rgba.h"
#include "tools/imagegen/Rng.h"

namespace art {

// A range of hills across the whole picture: the ridge follows a noise curve
// around the height `base` (up to `amplitude` either way, `scale` units to a
// wave), and the hills are filled down to the bottom with a gradient from
// `top` at the ridge's highest reach to `bottom` 200 units below the base.
void Ridge(Image& img, uint64_t seed, double base, double amplitude, double scale, Rgba top, Rgba bottom);

// A fair day's sky from the top of the picture down to `height`: blue fading
// to a pale haze (`midStop` where the light blue sits, `horizon` at the
// foot), the sun's warmth around (sunX, sunY), and five soft clouds with lit
// tops between cloudTop and cloudBottom, placed by the random stream, which
// the caller may go on drawing from.
struct FairSky {
    double height = 0;
    double midStop = 0.6;
    Rgba horizon;
    double sunX = 0, sunY = 0;
    double cloudTop = 40, cloudBottom = 200;
};
void DrawFairSky(Image& img, const FairSky& sky, Rng& rng);

} // namespace art
