/*
 * Opens a font file through FreeType, wraps it as a cairo font face, and sets that face on a cairo
 * context with hinting off to build text outlines and measure advances. The FreeType library and
 * face are attached to the cairo face as user data, so they close only when cairo destroys its
 * face, which may be after the Typeface is gone. TextPath and Advance save and restore the context
 * around Use, so their font settings don't stay on cr; Use on its own leaves them set.
 */
#include "tools/imagegen/Typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace art {

std::string DejaVuPath(const std::string& file)
{
    // A name starting with '/' is kept as it is; any other name is joined to the ORV_DEJAVU_DIR
    // folder.
    if (!file.empty() && file[0] == '/')
        return file;
    return std::string(ORV_DEJAVU_DIR) + "/" + file;
}

namespace {

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Only the address of this key matters: it names the user-data slot that holds the FreeType
// objects.
const cairo_user_data_key_t kFaceKey{};

// cairo may keep a face in its caches after we let go of it, so the FreeType
// face is closed when cairo destroys its own face.
void CloseFace(void* data)
{
    auto* owned = static_cast<FreeTypeFace*>(data);
    FT_Done_Face(owned->face);
    FT_Done_FreeType(owned->library);
    delete owned;
}

} // namespace

Typeface::Typeface(const std::string& file) : mPath(DejaVuPath(file))
{
    auto* owned = new FreeTypeFace;
    if (FT_Init_FreeType(&owned->library) != 0) {
        delete owned;
        throw std::runtime_error("FreeType did not start");
    }
    if (FT_New_Face(owned->library, mPath.c_str(), 0, &owned->face) != 0) {
        FT_Done_FreeType(owned->library);
        delete owned;
        throw std::runtime_error("cannot open the font " + mPath);
    }
    mCairoFace = cairo_ft_font_face_create_for_ft_face(owned->face, FT_LOAD_NO_HINTING);
    // After a successful attach, CloseFace runs when cairo destroys the face. On failure, the
    // cairo face is released and the FreeType objects are closed here directly.
    if (cairo_font_face_set_user_data(mCairoFace, &kFaceKey, owned, CloseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(mCairoFace);
        CloseFace(owned);
        throw std::runtime_error("cannot use the font " + mPath);
    }
}

// This releases only this object's reference; the FreeType objects close when cairo drops its last
// one.
Typeface::~Typeface() { cairo_font_face_destroy(mCairoFace); }

void Typeface::Use(cairo_t* cr, double size) const
{
    cairo_set_font_face(cr, mCairoFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void Typeface::TextPath(cairo_t* cr, double size, const std::string& text, double x, double y) const
{
    // The outline added by cairo_text_path survives cairo_restore because the path is not part of
    // cairo's saved state; only the font settings from Use are undone.
    cairo_save(cr);
    Use(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

double Typeface::Advance(cairo_t* cr, double size, const std::string& text) const
{
    cairo_save(cr);
    Use(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents.x_advance;
}

void Typeface::CentredTextPath(cairo_t* cr, double size, const std::string& text, double cx, double y) const
{
    // The start is cx minus half the advance, e.g. an advance of 40 centred on 100 starts at x =
    // 80.
    TextPath(cr, size, text, cx - Advance(cr, size, text) / 2, y);
}

} // namespace art
