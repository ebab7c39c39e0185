#include "engine/Render/ImageFile.h"

#include <bit>
#include <png.h>

namespace {

// Reads the header; false (and nothing to free) when it is broken or a side
// is 0 or above maxSide.
bool BeginPng(const void* data, size_t size, unsigned maxSide, png_image& image)
{
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    if (image.width == 0 || image.height == 0 || image.width > maxSide || image.height > maxSide) {
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace

bool ReadPngSize(const void* data, size_t size, unsigned maxSide, unsigned& width, unsigned& height)
{
    png_image image;
    if (!BeginPng(data, size, maxSide, image))
        return false;
    width = image.width;
    height = image.height;
    png_image_free(&image);
    return true;
}

bool DecodePngInto(const void* data, size_t size, unsigned maxSide, uint32_t* texels, size_t pitch, unsigned width,
                   unsigned height)
{
    png_image image;
    if (!texels || !BeginPng(data, size, maxSide, image))
        return false;
    if (image.width != width || image.height != height || pitch < size_t(width) * 4 || pitch > 0x7FFFFFFF) {
        png_image_free(&image);
        return false;
    }
    // B, G, R, A in memory is 0xAARRGGBB read as a little-endian word; the
    // row stride counts components, a byte each here.
    static_assert(std::endian::native == std::endian::little, "texels are read as little-endian words");
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, texels, static_cast<png_int_32>(pitch), nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool DecodePng(const void* data, size_t size, unsigned maxSide, Image& out)
{
    unsigned width = 0, height = 0;
    if (!ReadPngSize(data, size, maxSide, width, height))
        return false;
    std::vector<uint32_t> texels(size_t(width) * height);
    if (!DecodePngInto(data, size, maxSide, texels.data(), size_t(width) * 4, width, height))
        return false;
    out.width = width;
    out.height = height;
    out.texels = std::move(texels);
    return true;
}
