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

// Holds no C++ object with a destructor: the error exit jumps back here.
uint32_t* DecodeInto(const unsigned char* data, unsigned long size, unsigned maxSide, int& width, int& height)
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
        return nullptr;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Sizes are checked before anything is computed from them.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide || info.image_height > maxSide) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    const unsigned w = info.output_width;
    const unsigned h = info.output_height;
    const int components = info.output_components;
    if ((components != 1 && components != 3) || w == 0 || h == 0 || w > maxSide || h > maxSide) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    pixels = static_cast<uint32_t*>(std::malloc(size_t(w) * size_t(h) * 4));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                w * static_cast<unsigned>(components), 1);
    while (info.output_scanline < h) {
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
        return nullptr;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return pixels;
}

} // namespace

void JpegImage::Free::operator()(uint32_t* block) const { std::free(block); }

std::unique_ptr<JpegImage> DecodeJpeg(const void* data, size_t size, unsigned maxSide)
{
    if (!data || size == 0 || size > 0xFFFFFFFFu)
        return nullptr;
    int width = 0, height = 0;
    uint32_t* pixels =
        DecodeInto(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), maxSide, width, height);
    if (!pixels)
        return nullptr;
    auto image = std::make_unique<JpegImage>();
    image->width = width;
    image->height = height;
    image->pixels.reset(pixels);
    return image;
}

std::unique_ptr<JpegImage> LoadJpeg(const std::string& name, unsigned maxSide)
{
    FileData file;
    if (!FileSysManager::GetSingleton()->FindFileData(name, file))
        return nullptr;
    return DecodeJpeg(file.GetData(), file.GetSize(), maxSide);
}
