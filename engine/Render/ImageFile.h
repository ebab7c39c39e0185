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

// The PNG part of DecodeImage.
bool DecodePng(const void* data, size_t size, unsigned maxSide, Image& out);
