#include "engine/Render/ImageFile.h"

#include "engine/Render/JpegImage.h"

#include <cstring>

bool DecodeImage(const void* data, size_t size, unsigned maxSide, Image& out)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const unsigned char kJpeg[2] = {0xFF, 0xD8};
    if (!data)
        return false;
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0)
        return DecodePng(data, size, maxSide, out);
    if (size < sizeof kJpeg || std::memcmp(data, kJpeg, sizeof kJpeg) != 0)
        return false;

    std::unique_ptr<JpegImage> jpeg = DecodeJpeg(data, size, maxSide);
    if (!jpeg)
        return false;
    out.width = static_cast<unsigned>(jpeg->width);
    out.height = static_cast<unsigned>(jpeg->height);
    out.texels.resize(size_t(out.width) * out.height);
    for (size_t i = 0; i < out.texels.size(); ++i)
        out.texels[i] = JpegTexel(jpeg->pixels[i], 0xFF);
    return true;
}
