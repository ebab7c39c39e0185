#include "engine/Render/JpegImage.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

// The library's error manager, the way back out of a failed decode, and
// whether the data ended before the picture did.
struct JpegErrors {
    jpeg_error_mgr manager;
    void (*standardEmit)(j_common_ptr, int);
    std::jmp_buf jump;
    bool endedEarly;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // The memory source ends a short file with an end marker and warns; the
    // rest of the picture would be grey, so the picture counts as broken.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        errors->endedEarly = true;
    errors->standardEmit(info, level);
}

// What a decode makes: the size alone, a block of packed pixels that it
// allocates (R | G << 8 | B << 16), or texels 0xAARRGGBB where the caller
// wants them.
enum class JpegOutput { Size, Packed, Texels };

struct JpegTexels {
    uint32_t* texels = nullptr;
    size_t pitch = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// Holds no C++ object with a destructor: the error exit jumps back here.
// False when the data is not a picture it can decode whole; `block` is the
// packed block (JpegOutput::Packed), which the caller frees.
bool DecodeInto(const unsigned char* data, unsigned long size, unsigned maxSide, JpegOutput output,
                const JpegTexels& into, uint32_t*& block, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::memset(&info, 0, sizeof info);
    std::memset(&errors, 0, sizeof errors);
    uint32_t* volatile pixels = nullptr;

    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.standardEmit = errors.manager.emit_message;
    errors.manager.emit_message = JpegEmitMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return false;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Sizes are checked before anything is computed from them.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide || info.image_height > maxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (output == JpegOutput::Size) {
        width = info.image_width;
        height = info.image_height;
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Texels come from the library as B, G, R and an alpha of 255: a word
    // 0xAARRGGBB in memory, for grey pictures too.
    if (output == JpegOutput::Texels)
        info.out_color_space = JCS_EXT_BGRA;
    else if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    const unsigned w = info.output_width;
    const unsigned h = info.output_height;
    const int components = info.output_components;
    const bool texels = output == JpegOutput::Texels;
    const bool fits = texels ? components == 4 && w == into.width && h == into.height
                             : (components == 1 || components == 3) && w > 0 && h > 0 && w <= maxSide && h <= maxSide;
    if (!fits) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!texels) {
        pixels = static_cast<uint32_t*>(std::malloc(size_t(w) * size_t(h) * 4));
        if (!pixels) {
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    JSAMPARRAY line = texels ? nullptr
                             : (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                         w * static_cast<unsigned>(components), 1);
    while (info.output_scanline < h) {
        if (texels) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(into.texels) + size_t(info.output_scanline) * into.pitch;
            if (jpeg_read_scanlines(&info, &row, 1) != 1)
                break;
            continue;
        }
        uint32_t* row = pixels + size_t(info.output_scanline) * w;
        if (jpeg_read_scanlines(&info, line, 1) != 1)
            break;
        const JSAMPLE* in = line[0];
        if (components == 3) {
            for (unsigned x = 0; x < w; ++x, in += 3)
                row[x] = uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16);
        } else {
            for (unsigned x = 0; x < w; ++x)
                row[x] = uint32_t(in[x]) * 0x010101u;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.endedEarly) {
        std::free(pixels);
        return false;
    }
    width = w;
    height = h;
    block = pixels;
    return true;
}

} // namespace

void JpegImage::Free::operator()(uint32_t* block) const { std::free(block); }

std::unique_ptr<JpegImage> DecodeJpeg(const void* data, size_t size, unsigned maxSide)
{
    if (!data || size == 0 || size > 0xFFFFFFFFu)
        return nullptr;
    unsigned width = 0, height = 0;
    uint32_t* pixels = nullptr;
    if (!DecodeInto(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), maxSide,
                    JpegOutput::Packed, {}, pixels, width, height))
        return nullptr;
    auto image = std::make_unique<JpegImage>();
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->pixels.reset(pixels);
    return image;
}

bool ReadJpegSize(const void* data, size_t size, unsigned maxSide, unsigned& width, unsigned& height)
{
    uint32_t* none = nullptr;
    return data && size > 0 && size <= 0xFFFFFFFFu &&
           DecodeInto(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), maxSide,
                      JpegOutput::Size, {}, none, width, height);
}

bool DecodeJpegInto(const void* data, size_t size, unsigned maxSide, uint32_t* texels, size_t pitch, unsigned width,
                    unsigned height)
{
    if (!data || size == 0 || size > 0xFFFFFFFFu || !texels || pitch < size_t(width) * 4)
        return false;
    uint32_t* none = nullptr;
    unsigned decodedWidth = 0, decodedHeight = 0;
    return DecodeInto(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), maxSide,
                      JpegOutput::Texels, {texels, pitch, width, height}, none, decodedWidth, decodedHeight);
}

std::unique_ptr<JpegImage> LoadJpeg(const std::string& name, unsigned maxSide)
{
    FileData file;
    if (!FileSysManager::GetSingleton()->FindFileData(name, file))
        return nullptr;
    return DecodeJpeg(file.GetData(), file.GetSize(), maxSide);
}
