#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/imagegen/Rgba.h"

namespace art {

// An RGBA picture to draw on with cairo (premultiplied ARGB32 inside).
// Pixel access goes through straight-alpha colours; Get and Set flush and
// mark the surface themselves, so cairo drawing and pixel work can mix.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    cairo_surface_t* Surface() const { return mSurface; }
    // The drawing context; callers wrap their state changes in cairo_save/restore.
    cairo_t* Cr() const { return mCr; }

    Image Clone() const;
    Image Crop(int x, int y, int width, int height) const;
    void Clear();
    void Fill(Rgba colour);

    Rgba Get(int x, int y) const; // transparent outside the picture
    void Set(int x, int y, Rgba colour);
    double Alpha(int x, int y) const;

    // Raw premultiplied pixels for bulk work: call BeginPixels before reading
    // or writing, EndPixels after writing. Peek and Put skip both.
    Rgba Peek(int x, int y) const;
    void Put(int x, int y, Rgba colour);
    uint32_t* Pixels() const;
    int Stride() const; // in pixels
    void BeginPixels() const;
    void EndPixels();

private:
    int mWidth = 0;
    int mHeight = 0;
    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCr = nullptr;
};

// Copies src onto dst with its top-left at (x, y).
void Paste(Image& dst, const Image& src, double x, double y, double alpha = 1.0,
           cairo_operator_t op = CAIRO_OPERATOR_OVER);

} // namespace art
