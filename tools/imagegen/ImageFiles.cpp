/*
 * Reads and writes the pictures as PNG and JPEG files, and writes plain text files. StraightRgba
 * turns an Image into straight-alpha bytes and bleeds colour into transparent pixels; WritePng and
 * WriteJpegWithAlpha both start from it, while WriteJpeg reads the premultiplied pixels directly.
 * The JPEG writers and DecodeJpeg share JpegError, which turns libjpeg's fatal errors into a jump
 * back to a setjmp point; libpng gets the same treatment through its own jump buffer. A JPEG with
 * alpha is a pair of files, the colour picture and a greyscale picture named by AlphaPictureName,
 * and ReadJpeg puts them back together. Failures end in std::runtime_error, except that a missing
 * or bad alpha picture leaves the result opaque.
 */
#include "tools/imagegen/ImageFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// Deleter for File, so an opened stream is closed when its handle leaves scope, including when an
// exception unwinds past it.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Throws std::runtime_error naming the path instead of handing back a null handle.
File Open(const std::string& path, const char* mode)
{
    File f(std::fopen(path.c_str(), mode));
    if (!f)
        throw std::runtime_error("cannot open " + path);
    return f;
}

void Check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error(what);
}

} // namespace

namespace {

// Straight RGBA bytes of the picture. Fully transparent pixels take the mean
// colour of their visible neighbours (two rings out), so that a filtered,
// scaled or tinted draw never blends a dark fringe into the edges.
std::vector<unsigned char> StraightRgba(const Image& image)
{
    int w = image.Width(), h = image.Height();
    std::vector<unsigned char> rgba(size_t(w) * h * 4);
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 128, and values outside the range
    // saturate at 0 or 255.
    auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    image.BeginPixels();
    // Marks the pixels whose colour may feed the bleed; at first only those with a nonzero alpha
    // byte.
    std::vector<char> known(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = image.Peek(x, y);
            unsigned char* out = &rgba[(size_t(y) * w + x) * 4];
            out[0] = byte(c.r);
            out[1] = byte(c.g);
            out[2] = byte(c.b);
            out[3] = byte(c.a);
            known[size_t(y) * w + x] = out[3] > 0;
        }
    // The first pass fills transparent pixels touching a visible one, the second fills those one
    // ring further out from the first pass's results; alpha stays 0 throughout.
    for (int pass = 0; pass < 2; ++pass) {
        // Pixels filled in this pass go into next, not known, so a pass averages only colours from
        // earlier rings; without the copy the result would depend on scan order.
        std::vector<char> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[size_t(y) * w + x])
                    continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        // Neighbours outside the picture or not yet known are skipped; the pixel
                        // itself is never known here, so at most eight neighbours count.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[size_t(ny) * w + nx])
                            continue;
                        const unsigned char* n = &rgba[(size_t(ny) * w + nx) * 4];
                        for (int c = 0; c < 3; ++c)
                            sum[c] += n[c];
                        ++count;
                    }
                // A pixel with no known neighbour keeps its colour this pass and may still be
                // filled by the next one.
                if (count == 0)
                    continue;
                unsigned char* out = &rgba[(size_t(y) * w + x) * 4];
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
                next[size_t(y) * w + x] = 1;
            }
        known.swap(next);
    }
    return rgba;
}

} // namespace

void WritePng(const Image& image, const std::string& path)
{
    std::vector<unsigned char> rows = StraightRgba(image);
    File file = Open(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    Check(png != nullptr, "png_create_write_struct failed");
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here; the structs are released, the exception is
    // thrown, and the File closes the stream while unwinding.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.Width(), image.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Rows are handed over one at a time from the packed buffer, each Width() × 4 bytes long.
    for (int y = 0; y < image.Height(); ++y)
        png_write_row(png, &rows[size_t(y) * image.Width() * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

namespace {

// mgr must stay the first field: libjpeg keeps only a pointer to it, and JpegExit casts that
// pointer back to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default fatal handler, which ends the process, with a jump to the caller's
// setjmp point.
void JpegExit(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

// Writes width × height samples of 1 or 3 components.
void WriteJpegSamples(const std::string& path, int width, int height, int components,
                      const std::vector<unsigned char>& samples, int quality)
{
    File file = Open(path, "wb");
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegExit;
    // Landing point for an error in any libjpeg call below: the compressor is destroyed and the
    // failure becomes an exception.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        throw std::runtime_error("cannot write " + path);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    // Only exactly 3 components is declared RGB; any other count is declared greyscale.
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // jpeg_set_defaults chooses its settings from in_color_space, so it must come after the colour
    // space is set; the quality goes on top, with TRUE forcing baseline-compatible tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    // Full-resolution colour keeps thin edges free of colour bleeding.
    if (components == 3)
        for (int c = 0; c < 3; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so each turn feeds the following row of the
    // packed samples.
    while (info.next_scanline < info.image_height) {
        // The const_cast is there only because JSAMPROW is a non-const pointer type.
        JSAMPROW row = const_cast<unsigned char*>(&samples[size_t(info.next_scanline) * width * components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

// Byte of a cairo ARGB32 pixel at the given bit shift: 24 is alpha, 16 red, 8 green, 0 blue.
unsigned char ByteOf(uint32_t pixel, int shift) { return static_cast<unsigned char>((pixel >> shift) & 0xFF); }

} // namespace

void WriteJpeg(const Image& image, const std::string& path, int quality)
{
    std::vector<unsigned char> rgb(size_t(image.Width()) * image.Height() * 3);
    // Pixels() is read directly, so the surface is flushed first; nothing is written back, so no
    // EndPixels follows.
    image.BeginPixels();
    // Premultiplied channels are the colour composed over black.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Stride counts pixels, so it indexes the uint32_t array directly; alpha is dropped
            // and the premultiplied colour kept.
            uint32_t p = image.Pixels()[y * image.Stride() + x];
            unsigned char* out = &rgb[(size_t(y) * image.Width() + x) * 3];
            out[0] = ByteOf(p, 16);
            out[1] = ByteOf(p, 8);
            out[2] = ByteOf(p, 0);
        }
    WriteJpegSamples(path, image.Width(), image.Height(), 3, rgb, quality);
}

// Examples: "out/sky.jpg" gives "out/sky_a.jpg"; "out.v2/sky" has its only dot in a folder name
// and gives "out.v2/sky_a.jpg"; a name with no dot just gets the suffix.
std::string AlphaPictureName(const std::string& jpegPath)
{
    size_t dot = jpegPath.rfind('.');
    size_t slash = jpegPath.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return jpegPath + "_a.jpg";
    return jpegPath.substr(0, dot) + "_a.jpg";
}

void WriteJpegWithAlpha(const Image& image, const std::string& path, int quality)
{
    // Straight colours: the engine puts the alpha back from the second picture.
    std::vector<unsigned char> rgba = StraightRgba(image);
    size_t count = size_t(image.Width()) * image.Height();
    std::vector<unsigned char> rgb(count * 3), alpha(count);
    // Splits the interleaved bytes into three-byte colour samples and one-byte alpha samples, in
    // the same pixel order.
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = rgba[i * 4 + c];
        alpha[i] = rgba[i * 4 + 3];
    }
    WriteJpegSamples(path, image.Width(), image.Height(), 3, rgb, quality);
    // The alpha picture is written second at the same quality; if it fails, the colour file
    // already written stays on disk.
    WriteJpegSamples(AlphaPictureName(path), image.Width(), image.Height(), 1, alpha, quality);
}

Image ReadPng(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // libpng's simplified API: the header is read here so the output format can be chosen before
    // decoding.
    Check(png_image_begin_read_from_file(&png, path.c_str()) != 0, "cannot read " + path);
    // Asks for 8-bit straight RGBA whatever the file holds, so each pixel is four bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> data(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, matching the indexing below.
    Check(png_image_finish_read(&png, nullptr, data.data(), 0, nullptr) != 0, "cannot decode " + path);
    Image image(png.width, png.height);
    // Put skips the flush and mark, so BeginPixels comes first and EndPixels after the loop.
    image.BeginPixels();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const unsigned char* p = &data[(size_t(y) * image.Width() + x) * 4];
            image.Put(x, y, {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0});
        }
    image.EndPixels();
    return image;
}

namespace {

struct Decoded {
    int width = 0, height = 0, components = 0;
    std::vector<unsigned char> samples;
};

// Returns false rather than throwing, so ReadJpeg can treat an absent or unreadable alpha picture
// as no alpha.
bool DecodeJpeg(const std::string& path, Decoded& out)
{
    FILE* raw = std::fopen(path.c_str(), "rb");
    if (!raw)
        return false;
    File file(raw);
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegExit;
    // Any libjpeg error lands here; out may already be partly filled when false comes back.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    // Non-greyscale pictures are decoded to RGB and greyscale stays single-channel, so components
    // ends as 1 or 3.
    if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = info.output_width;
    out.height = info.output_height;
    out.components = info.output_components;
    out.samples.resize(size_t(out.width) * out.height * out.components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &out.samples[size_t(info.output_scanline) * out.width * out.components];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

Image ReadJpeg(const std::string& path)
{
    Decoded colour, alpha;
    Check(DecodeJpeg(path, colour), "cannot decode " + path);
    // The alpha picture counts only if it decodes and matches the colour picture in width and
    // height; otherwise every pixel is opaque.
    bool merged =
        DecodeJpeg(AlphaPictureName(path), alpha) && alpha.width == colour.width && alpha.height == colour.height;
    Image image(colour.width, colour.height);
    image.BeginPixels();
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x) {
            size_t i = size_t(y) * colour.width + x;
            const unsigned char* p = &colour.samples[i * colour.components];
            // A greyscale colour picture is spread over all three channels.
            Rgba c = colour.components == 3 ? Rgba{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, 1.0}
                                            : Rgba{p[0] / 255.0, p[0] / 255.0, p[0] / 255.0, 1.0};
            if (merged)
                c.a = alpha.samples[i * alpha.components] / 255.0;
            image.Put(x, y, c);
        }
    image.EndPixels();
    return image;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the check makes a failure while flushing count as a write failure.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace art
