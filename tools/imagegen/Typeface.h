#pragma once

#include <cairo.h>

#include <string>

namespace art {

// A face of a Debian font package, opened through FreeType for cairo.
// Hinting is off, so outlines are the same at every size and position.
class Typeface {
public:
    // A file name under the DejaVu folder ("DejaVuSerif-Bold.ttf") or a full path.
    explicit Typeface(const std::string& file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // Selects the face at the pixel size on cr (with hinting off).
    void Use(cairo_t* cr, double size) const;
    // Adds the outline of text to the current path with its baseline starting at (x, y).
    void TextPath(cairo_t* cr, double size, const std::string& text, double x, double y) const;
    // Width of the text's advance at the size.
    double Advance(cairo_t* cr, double size, const std::string& text) const;
    // Adds the outline centred horizontally on cx, baseline at y.
    void CentredTextPath(cairo_t* cr, double size, const std::string& text, double cx, double y) const;

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    cairo_font_face_t* mCairoFace = nullptr;
};

std::string DejaVuPath(const std::string& file);

} // namespace art
