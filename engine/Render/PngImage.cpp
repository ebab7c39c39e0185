#include "engine/Render/ImageFile.h"

#include <bit>
#include <png.h>

bool DecodePng(const void* data, size_t size, unsigned maxSide, Image& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    if (image.width == 0 || image.height == 0 || image.width > maxSide || image.height > maxSide) {
        png_image_free(&image);
        return false;
    }
    // B, G, R, A in memory is 0xAARRGGBB read as a little-endian word.
    static_assert(std::endian::native == std::endian::little, "texels are read as little-endian words");
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> texels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, texels.data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    out.texels = std::move(texels);
    return true;
}
