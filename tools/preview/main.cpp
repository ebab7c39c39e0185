// artpreview <data folder> <output PNG>: the preview sheet of the generated art.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Shapes.h"
#include "tools/preview/BoardMockup.h"

using namespace art;

namespace {

// Size of the sheet in pixels; Background fills exactly this area, and the particle rows in
// ExtrasPanel wrap against its width.
constexpr int kWidth = 1240, kHeight = 1200;

// Draws text with the given font at (x, y); labels default to the cream colour unless a caller
// passes another.
void Label(Image& sheet, const BitmapFont& font, double x, double y, const std::string& text,
           Rgba colour = Hex(0xf4e6c8))
{
    font.Draw(sheet, x, y, text, colour);
}

void Background(Image& sheet)
{
    cairo_t* cr = sheet.Cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    // A vertical gradient from the lighter purple at the top edge to the darker one at the bottom.
    SetLinear(cr, 0, 0, 0, kHeight, {{0.0, Hex(0x1a1430)}, {1.0, Hex(0x0c0a18)}});
    cairo_fill(cr);
}

// The figures picture, scaled up a little, with a label per row.
double FiguresPanel(Image& sheet, const MediaReader& media, const BitmapFont& small, double x, double y)
{
    // The frames are laid out 12 to a row over 7 rows, so row r shows frames r*12 to r*12+11; the
    // returned y lies below the last row so the walls panel can start there.
    MediaReader::Sprite sprite = media.ReadSprite("figures.lua", "figures");
    Image figures = media.Picture(sprite.image);
    const char* rows[] = {"figures and their highlighted forms",
                          "light figures",
                          "bonus: blast 3 x 3",
                          "bonus: line blast",
                          "bonus: time",
                          "bonus: colour bomb",
                          "bottom item, chains, fixed item, ice"};
    for (int r = 0; r < 7; ++r) {
        Label(sheet, small, x, y, rows[r]);
        y += small.LineHeight();
        // The size check stops at the frames the table has, so a shorter table leaves the later
        // rows partly or wholly empty instead of reading past the end.
        for (int c = 0; c < 12 && r * 12 + c < int(sprite.frames.size()); ++c)
            DrawFrame(sheet, figures, sprite.frames[r * 12 + c], x + c * 36, y);
        y += 40;
    }
    return y;
}

double WallsPanel(Image& sheet, const MediaReader& media, const BitmapFont& small, double x, double y)
{
    Label(sheet, small, x, y, "walls: the five looks (frames 0..9, 10..11)");
    y += small.LineHeight() + 2;
    const MediaReader::Sprite walls = media.ReadSprite("walls.lua", "walls");
    // One row per picture named in walls_list, each cut with the same frame rectangles from
    // walls.lua.
    for (const std::string& look : media.ReadStrings("walls_list.lua", "walls_list")) {
        Image picture = media.Picture(look);
        for (int f = 0; f < 12 && f < int(walls.frames.size()); ++f)
            DrawFrame(sheet, picture, walls.frames[f], f < 10 ? x + f * 36 : x + 364 + (f - 10) * 36, y);
        y += 38;
    }
    return y;
}

double FontsPanel(Image& sheet, const MediaReader& media, const BitmapFont& small, double x, double y)
{
    struct Sample {
        const char* file;
        const char* text;
        Rgba colour;
    } samples[] = {
        {"title.fnt", "Orvanthe :) 1-2", Hex(0xffd860)},
        {"font10.fnt", "+30  COMBO x3  SUPER", Hex(0xffffff)},
        {"gui_large.fnt", "Level 2-7  Score 12 450  57%", Hex(0xfff0d0)},
        {"gui_small.fnt", "Clear groups of three or more figures. Time 01:15", Hex(0xffffff)},
        {"intro.fnt", "Long ago, five worlds shared one light...", Hex(0xe8dcff)},
        {"bookfont.fnt", "The book of the cave: ranks and scores 2048", Hex(0x5a3a1a)},
    };
    for (const Sample& s : samples) {
        BitmapFont font(media, s.file);
        // Centres the file name on the sample line: for a 30 px font beside a 14 px small font the
        // label moves down 8 px.
        Label(sheet, small, x, y + (font.LineHeight() - small.LineHeight()) / 2, s.file, Hex(0xb8a8d8));
        // The red channel is the test; among these samples only the bookfont colour falls below
        // it.
        if (s.colour.r < 0.5) { // dark text is shown on paper
            cairo_t* cr = sheet.Cr();
            // The paper begins 8 px left of the text (drawn at x+150) and is 16 px wider than it,
            // leaving 8 px each side and 2 px above and below.
            RoundedRect(cr, x + 142, y - 2, font.Width(s.text) + 16, font.LineHeight() + 4, 4);
            cairo_set_source_rgb(cr, 0.93, 0.86, 0.7);
            cairo_fill(cr);
        }
        font.Draw(sheet, x + 150, y, s.text, s.colour);
        // Advances by the taller of the sample and its label, plus 6 px between lines.
        y += std::max(font.LineHeight(), small.LineHeight()) + 6;
    }
    return y;
}

void ExtrasPanel(Image& sheet, const MediaReader& media, const BitmapFont& small, double x, double y)
{
    Label(sheet, small, x, y, "loading_bk.jpg (half size), cursor, line01.png and the particle pictures");
    y += small.LineHeight() + 4;
    Image loading = media.Picture("loading_bk.jpg");
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The 800 × 600 clip is in scaled units, so the picture takes 400 × 300 px of the sheet.
    cairo_scale(cr, 0.5, 0.5);
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_clip(cr);
    cairo_set_source_surface(cr, loading.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Its progress bar, filled two thirds, as the loading frames draw it.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.5, 0.5);
    // Only the bar's slot at (224, 502), 236 × 31, is repainted; the picture is shifted up by 125
    // so that its rows from 627 down appear in that slot.
    cairo_rectangle(cr, 224, 502, 236, 31);
    cairo_clip(cr);
    cairo_set_source_surface(cr, loading.Surface(), 0, 502 - 627);
    cairo_paint(cr);
    cairo_restore(cr);

    // The cursor and particles go to the right of the half-size picture, 20 px past its 400 px
    // width.
    double ex = x + 420, ey = y;
    MediaReader::Sprite cursor = media.ReadSprite("cursor.lua", "cursor");
    Image cursorPicture = media.Picture(cursor.image);
    for (size_t i = 0; i < cursor.frames.size(); ++i)
        DrawFrame(sheet, cursorPicture, cursor.frames[i], ex + i * 36, ey);
    ey += 44;
    const char* particles[] = {"particle_dot.png",   "particle_glow.png",  "particle_spark.png", "particle_star4.png",
                               "particle_star8.png", "particle_ring.png",  "particle_flare.png", "particle_ray.png",
                               "particle_puff.png",  "particle_shard.png", "particle_flake.png", "particle_arrow.png",
                               "particle_chain.png", "particle_stone.png", "particle_swirl.png", "line01.png"};
    double px = ex, rowHeight = 0;
    for (const char* name : particles) {
        Image p = media.Picture(name);
        // Fits the longer side into 64 px and never enlarges: a 128 × 32 picture gets 0.5 and
        // shows as 64 × 16, and a 40 × 40 one stays 1.0.
        double scale = std::min(1.0, 64.0 / std::max(p.Width(), p.Height()));
        // Starts a new row when the picture would pass 10 px short of the sheet's right edge; the
        // next row starts below the tallest picture of the row before, plus 6 px.
        if (px + p.Width() * scale > kWidth - 10) {
            px = ex;
            ey += rowHeight + 6;
            rowHeight = 0;
        }
        cairo_save(cr);
        // A dark box the size of the scaled picture, painted first, shows each picture's bounds
        // under its transparent parts.
        cairo_rectangle(cr, px, ey, p.Width() * scale, p.Height() * scale);
        cairo_set_source_rgb(cr, 0.05, 0.04, 0.08);
        cairo_fill(cr);
        cairo_translate(cr, px, ey);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, p.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        px += p.Width() * scale + 6;
        rowHeight = std::max(rowHeight, p.Height() * scale);
    }
}

} // namespace

// Exits with 2 on a wrong argument count and 1 on any exception from reading or writing. The
// panels are drawn in order over the background: figures then walls in the right column at x 770,
// fonts then extras in the left column from y 630, each placed below the y the previous panel
// returns.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output png>\n", argv[0]);
        return 2;
    }
    try {
        MediaReader media(argv[1]);
        Image sheet(kWidth, kHeight);
        Background(sheet);
        BitmapFont title(media, "title.fnt"), small(media, "gui_small.fnt");
        Label(sheet, title, 24, 12, "Orvanthe: the generated art", Hex(0xffd860));
        DrawBoardMockup(sheet, media, 34, 92);
        double y = FiguresPanel(sheet, media, small, 770, 80);
        WallsPanel(sheet, media, small, 770, y + 4);
        double fy = FontsPanel(sheet, media, small, 24, 630);
        ExtrasPanel(sheet, media, small, 24, fy + 10);
        WritePng(sheet, argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
