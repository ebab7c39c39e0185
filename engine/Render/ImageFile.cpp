/*
 * Sends in-memory image data to the PNG or JPEG decoder according to its leading signature bytes,
 * checking PNG first. DecodeImage chains the size read and the texel decode into a vector it owns,
 * and fills out only when both succeed.
 */
#include "engine/Render/ImageFile.h"

#include "engine/Render/JpegImage.h"

#include <cstring>

namespace {

bool IsPng(const void* data, size_t size)
{
    // The standard eight-byte PNG file signature.
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Null or short data matches neither format, so no decoder ever sees it.
    return data && size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0;
}

bool IsJpeg(const void* data, size_t size)
{
    // The JPEG start-of-image marker.
    static const unsigned char kJpeg[2] = {0xFF, 0xD8};
    return data && size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0;
}

} // namespace

bool ReadImageSize(const void* data, size_t size, unsigned maxSide, unsigned& width, unsigned& height)
{
    if (IsPng(data, size))
        return ReadPngSize(data, size, maxSide, width, height);
    return IsJpeg(data, size) && ReadJpegSize(data, size, maxSide, width, height);
}

bool DecodeImageInto(const void* data, size_t size, unsigned maxSide, uint32_t* texels, size_t pitch, unsigned width,
                     unsigned height)
{
    if (IsPng(data, size))
        return DecodePngInto(data, size, maxSide, texels, pitch, width, height);
    return IsJpeg(data, size) && DecodeJpegInto(data, size, maxSide, texels, pitch, width, height);
}

bool DecodeImage(const void* data, size_t size, unsigned maxSide, Image& out)
{
    unsigned width = 0, height = 0;
    if (!ReadImageSize(data, size, maxSide, width, height))
        return false;
    // The size product is taken in size_t. maxSide bounds both factors, because ReadImageSize
    // fails above it.
    std::vector<uint32_t> texels(size_t(width) * height);
    // The pitch is width * 4 bytes, so the rows lie packed back to back in the vector.
    if (!DecodeImageInto(data, size, maxSide, texels.data(), size_t(width) * 4, width, height))
        return false;
    // out is assigned only here, so any failure leaves it as it was.
    out.width = width;
    out.height = height;
    out.texels = std::move(texels);
    return true;
}
