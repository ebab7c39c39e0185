#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A decoded JPEG picture: width x height values R | G << 8 | B << 16, row
// after row from the top; a grey picture stores its level v as v * 0x010101.
struct JpegImage {
    struct Free {
        void operator()(uint32_t* block) const;
    };
    int width = 0;
    int height = 0;
    std::unique_ptr<uint32_t[], Free> pixels;
};

// A pixel of a JpegImage as a texel 0xAARRGGBB with the given alpha (0..255).
inline uint32_t JpegTexel(uint32_t pixel, uint32_t alpha)
{
    return (alpha << 24) | ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// Decodes a JPEG file held in memory. Null when the data is not a JPEG
// picture, is corrupt or ends early, has a colour space other than grey or
// one convertible to RGB, or has a side of 0 or above maxSide.
std::unique_ptr<JpegImage> DecodeJpeg(const void* data, size_t size, unsigned maxSide);

// Reads the file through the file system (the name as given) and decodes
// it; null when it is missing or cannot be decoded.
std::unique_ptr<JpegImage> LoadJpeg(const std::string& name, unsigned maxSide);

// The size of a JPEG picture held in memory, from its header; false where
// DecodeJpeg would give null for what the header says.
bool ReadJpegSize(const void* data, size_t size, unsigned maxSide, unsigned& width, unsigned& height);
// Decodes it straight into width x height opaque texels 0xAARRGGBB (the size
// ReadJpegSize gave), rows `pitch` bytes apart from the top; false where
// DecodeJpeg would give null, or for another size (the texels are then of no
// use).
bool DecodeJpegInto(const void* data, size_t size, unsigned maxSide, uint32_t* texels, size_t pitch, unsigned width,
                    unsigned height);
