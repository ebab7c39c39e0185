#pragma once

// A texture coordinate from a pixel position in a texture of size pixels. A
// texture of size 0 (a picture that failed to load) counts as one pixel, so
// nothing is ever divided by zero.
inline float TextureCoord(float pixel, unsigned size) { return pixel / static_cast<float>(size ? size : 1u); }
