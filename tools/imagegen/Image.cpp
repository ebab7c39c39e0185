/*
 * Wraps one cairo ARGB32 image surface and its drawing context, which the Image owns and frees on
 * destruction; moves hand both over. Pixel access goes straight to cairo's premultiplied data.
 * Peek and Put expect the caller to bracket them with BeginPixels and EndPixels, while Get, Set
 * and Alpha do that flushing themselves. Paste composites one image onto another through the
 * destination's context.
 */
#include "tools/imagegen/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace art {

Image::Image(int width, int height) : mWidth(width), mHeight(height)
{
    if (width <= 0 || height <= 0)
        throw std::runtime_error("image size must be positive");
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a cairo surface");
    mCr = cairo_create(mSurface);
}

Image::~Image()
{
    if (mCr)
        cairo_destroy(mCr);
    if (mSurface)
        cairo_surface_destroy(mSurface);
}

Image::Image(Image&& other) noexcept
    : mWidth(other.mWidth), mHeight(other.mHeight), mSurface(other.mSurface), mCr(other.mCr)
{
    // The source is left with null handles, which the destructor skips.
    other.mSurface = nullptr;
    other.mCr = nullptr;
}

Image& Image::operator=(Image&& other) noexcept
{
    // Swapping hands this image's old surface and context to other, whose destructor then frees
    // them.
    std::swap(mWidth, other.mWidth);
    std::swap(mHeight, other.mHeight);
    std::swap(mSurface, other.mSurface);
    std::swap(mCr, other.mCr);
    return *this;
}

Image Image::Clone() const { return Crop(0, 0, mWidth, mHeight); }

Image Image::Crop(int x, int y, int width, int height) const
{
    Image copy(width, height);
    // The source is shifted by (−x, −y) and copied with SOURCE, so transparent pixels are copied
    // as well. For example, Crop(10, 5, 20, 20) puts the source's pixel (10, 5) at (0, 0).
    Paste(copy, *this, -x, -y, 1.0, CAIRO_OPERATOR_SOURCE);
    return copy;
}

void Image::Clear() { Fill({0, 0, 0, 0}); }

void Image::Fill(Rgba colour)
{
    cairo_save(mCr);
    cairo_set_operator(mCr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(mCr, colour.r, colour.g, colour.b, colour.a);
    cairo_paint(mCr);
    cairo_restore(mCr);
}

uint32_t* Image::Pixels() const { return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mSurface)); }

// Cairo gives the stride in bytes. Dividing by 4 gives pixels per row, which may be more than the
// width.
int Image::Stride() const { return cairo_image_surface_get_stride(mSurface) / 4; }

// A flush is needed before the raw data is read, so that cairo's pending drawing is in memory.
// Marking the surface dirty after raw writes makes cairo drop any cached copy.
void Image::BeginPixels() const { cairo_surface_flush(mSurface); }

void Image::EndPixels() { cairo_surface_mark_dirty(mSurface); }

static double Channel(uint32_t p, int shift) { return ((p >> shift) & 0xFF) / 255.0; }

static uint32_t Byte(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

Rgba Image::Get(int x, int y) const
{
    BeginPixels();
    return Peek(x, y);
}

Rgba Image::Peek(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return {0, 0, 0, 0};
    uint32_t p = Pixels()[y * Stride() + x];
    double a = Channel(p, 24);
    // Fully transparent pixels come back as transparent black, which avoids dividing by zero.
    if (a <= 0)
        return {0, 0, 0, 0};
    // Undoes the premultiplication. For example, alpha byte 0x80 (≈0.502) and red byte 0x40
    // (≈0.251) give red 0.5.
    return {Channel(p, 16) / a, Channel(p, 8) / a, Channel(p, 0) / a, a};
}

double Image::Alpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    BeginPixels();
    return Channel(Pixels()[y * Stride() + x], 24);
}

void Image::Set(int x, int y, Rgba c)
{
    BeginPixels();
    Put(x, y, c);
    EndPixels();
}

void Image::Put(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    double a = std::clamp(c.a, 0.0, 1.0);
    // Premultiplies by the clamped alpha. For example, r = 1 and a = 0.5 store alpha byte 128 and
    // red byte 128.
    Pixels()[y * Stride() + x] = Byte(a) << 24 | Byte(c.r * a) << 16 | Byte(c.g * a) << 8 | Byte(c.b * a);
}

void Paste(Image& dst, const Image& src, double x, double y, double alpha, cairo_operator_t op)
{
    cairo_t* cr = dst.Cr();
    cairo_save(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, src.Surface(), x, y);
    // SOURCE is unbounded in cairo, so without this clip it would also clear the destination
    // outside the pasted rectangle.
    if (op == CAIRO_OPERATOR_SOURCE) {
        cairo_rectangle(cr, x, y, src.Width(), src.Height());
        cairo_clip(cr);
    }
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

} // namespace art
