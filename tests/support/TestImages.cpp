/*
 * Encodes a single-colour or per-pixel buffer to PNG or JPEG bytes in memory, through libpng's
 * simplified API and libjpeg.
 */
#include "support/TestImages.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

std::string EncodePng(unsigned width, unsigned height, const std::vector<uint32_t>& argb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA; // 0xAARRGGBB as little-endian words
    png_alloc_size_t size = 0;
    // The first call only sizes the output; both calls throw std::runtime_error when they fail.
    if (!png_image_write_get_memory_size(image, size, 0, argb.data(), 0, nullptr))
        throw std::runtime_error("png size");
    // There must be width * height pixels, row by row.
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), 0, nullptr))
        throw std::runtime_error("png write");
    // Trimmed to the size actually written.
    bytes.resize(size);
    return bytes;
}

std::string EncodeJpeg(unsigned width, unsigned height, const std::vector<uint32_t>& rgb, bool grey)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // Top quality, and the loop below turns off chroma subsampling, so the decoded pixels stay
    // close to the input.
    jpeg_set_quality(&info, 100, TRUE);
    for (int i = 0; i < info.num_components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    // Sized for three bytes a pixel; a grey image uses only the first width bytes.
    std::vector<unsigned char> line(size_t(width) * 3);
    while (info.next_scanline < height) {
        const uint32_t* row = rgb.data() + size_t(info.next_scanline) * width;
        for (unsigned x = 0; x < width; ++x) {
            if (grey) {
                // A grey pixel is the low byte of its word.
                line[x] = static_cast<unsigned char>(row[x]);
            } else {
                // Colour words are read as 0x..RRGGBB; the top byte is dropped.
                line[3 * x] = static_cast<unsigned char>(row[x] >> 16);
                line[3 * x + 1] = static_cast<unsigned char>(row[x] >> 8);
                line[3 * x + 2] = static_cast<unsigned char>(row[x]);
            }
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocated the buffer, so it is copied and then released with free.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}
