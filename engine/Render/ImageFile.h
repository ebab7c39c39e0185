#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture as 0xAARRGGBB texels, row after row from the top.
struct Image {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint32_t> texels;
};

// Decodes an image file held in memory at its own size: PNG (with its alpha)
// or JPEG (opaque), told apart by their signatures. False when the data is
// neither, is broken, or has a side of 0 or above maxSide.
bool DecodeImage(const void* data, size_t size, unsigned maxSide, Image& out);

// The same in two steps, so that the texels go straight where they are
// wanted (a texture's locked texels) without a copy on the way: the size
// from the file's header, then the texels, rows `pitch` bytes apart. The
// decode is false when the data turns out broken past its header (the texels
// are then of no use) or is not of that size.
bool ReadImageSize(const void* data, size_t size, unsigned maxSide, unsigned& width, unsigned& height);
bool DecodeImageInto(const void* data, size_t size, unsigned maxSide, uint32_t* texels, size_t pitch, unsigned width,
                     unsigned height);

// The PNG parts of the above.
bool ReadPngSize(const void* data, size_t size, unsigned maxSide, unsigned& width, unsigned& height);
bool DecodePngInto(const void* data, size_t size, unsigned maxSide, uint32_t* texels, size_t pitch, unsigned width,
                   unsigned height);
bool DecodePng(const void* data, size_t size, unsigned maxSide, Image& out);
