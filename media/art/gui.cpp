// The GUI skin: a window frame cut into nine parts, buttons in three looks, a
// check box, a slider, scroll arrows, a list with its row highlights, a text
// field and an emblem, all in one picture; and "sample.gui", a window that
// uses every widget kind with these parts, for the tests and as the model the
// game's windows copy. The rectangles live in GuiSkin.h, shared with the
// recipes of the game's windows.
#include <cmath>
#include <string>

#include "media/art/GuiSkin.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;

namespace {

using namespace skin;
using Box = FrameRect;

const Rgba kGold = Hex(0xe8c26a), kGoldDark = Hex(0x8a5a1c), kPanel = Hex(0x2a1840);

// The frame: a gilded border round a violet panel. Edges and centre are plain
// along the way they are tiled, so the tiles join without seams. The panel is
// opaque: a window shown over another (a dialog over the menu, a question
// over a dialog) hides the texts under it.
void DrawFrame(cairo_t* cr)
{
    // The outer outline is inset by 2 and stroked 4 wide, so the stroke spans from x1 to x1+4 and
    // stays inside the frame's rectangle instead of spilling into neighbouring parts of the
    // picture.
    const Box& f = kFrame;
    cairo_save(cr);
    RoundedRect(cr, f.x1 + 2, f.y1 + 2, f.W() - 4, f.H() - 4, 14);
    cairo_set_source_rgba(cr, kPanel.r, kPanel.g, kPanel.b, kPanel.a);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_stroke(cr);
    // Inset 4 with width 2, this line covers x1+3 to x1+5, so its outer pixel overlaps the dark
    // outline and the two read as one gilded edge.
    RoundedRect(cr, f.x1 + 4, f.y1 + 4, f.W() - 8, f.H() - 8, 12);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    cairo_stroke(cr);
    // Jewels in the corners.
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks left or right and i / 2 picks top or bottom, so i = 0..3 gives
        // top-left, top-right, bottom-left, bottom-right, each jewel 12 px in from its corner.
        double cx = (i % 2 ? f.x2 - 12 : f.x1 + 12), cy = (i / 2 ? f.y2 - 12 : f.y1 + 12);
        Circle(cr, cx, cy, 5);
        // The gradient's inner circle sits 1.5 px up and left of the centre, which puts the pale
        // highlight off-centre like light on a cut stone.
        SetRadial(cr, cx - 1.5, cy - 1.5, 0.5, cx, cy, 5,
                  {{0, Hex(0xf6e8ff)}, {0.5, Hex(0xa468f0)}, {1, Hex(0x4a1890)}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// look indexes the two colour tables and must be 0, 1 or 2. Arrow maps these to Normal, Over and
// Pressed.
void DrawButton(cairo_t* cr, const Box& b, int look)
{
    const Rgba top[3] = {Hex(0x7a4cc0), Hex(0x9a6ae0), Hex(0x4a2a80)};
    const Rgba bottom[3] = {Hex(0x3c1f70), Hex(0x5a34a0), Hex(0x2a1450)};
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 2, b.y1 + 2, b.W() - 4, b.H() - 4, 10);
    // For look 2 the gradient is reversed, dark at the top and light at the bottom, so the pressed
    // button looks sunk in.
    SetLinear(cr, 0, b.y1, 0, b.y2,
              {{0, look == 2 ? bottom[look] : top[look]}, {1, look == 2 ? top[look] : bottom[look]}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    // Only look 1 gets the pale edge, so hovering changes the outline as well as the fill.
    const Rgba edge = look == 1 ? Hex(0xfff0b0) : kGold;
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The tick uses fixed offsets up to 22 px right and 20 px down from the corner, so the check-box
// rectangles must be at least that large.
void DrawCheckBox(cairo_t* cr, const Box& b, bool checked)
{
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 2, b.y1 + 2, b.W() - 4, b.H() - 4, 5);
    cairo_set_source_rgba(cr, 0.10, 0.05, 0.18, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    cairo_stroke(cr);
    if (checked) {
        cairo_move_to(cr, b.x1 + 7, b.y1 + 14);
        cairo_line_to(cr, b.x1 + 12, b.y1 + 20);
        cairo_line_to(cr, b.x1 + 22, b.y1 + 7);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(cr, 0.75, 1.0, 0.55);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawArrow(cairo_t* cr, const Box& b, bool up, int look)
{
    DrawButton(cr, b, look);
    cairo_save(cr);
    // d flips the triangle. For up, d = -1 puts the base at cy + 3 and the tip at cy - 4; down
    // mirrors this.
    double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0, d = up ? -1 : 1;
    Polygon(cr, {{cx - 6, cy - 3 * d}, {cx + 6, cy - 3 * d}, {cx, cy + 4 * d}});
    cairo_set_source_rgb(cr, 1.0, 0.93, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The bar is inset 3 px top and bottom, while its gradient spans the whole box height. This draws
// both the slider track and its filled part.
void DrawBar(cairo_t* cr, const Box& b, Rgba from, Rgba to)
{
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 1, b.y1 + 3, b.W() - 2, b.H() - 6, 5);
    SetLinear(cr, 0, b.y1, 0, b.y2, {{0, from}, {1, to}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// A dark, nearly opaque well with a dark gold outline, used behind the list and the text field
// with different corner radii.
void DrawPanel(cairo_t* cr, const Box& b, double radius)
{
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 1, b.y1 + 1, b.W() - 2, b.H() - 2, radius);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.14, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Row highlights get no outline, and the colour's own alpha is kept, so list text drawn over a row
// still shows through.
void DrawRow(cairo_t* cr, const Box& b, Rgba colour)
{
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 1, b.y1 + 1, b.W() - 2, b.H() - 2, 6);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawEmblem(cairo_t* cr)
{
    const Box& b = kEmblem;
    double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0;
    cairo_save(cr);
    // The gradient reaches radius 22 from a focus 4 px up and left of the centre, lighting the
    // star from the top left.
    RoundedPolygon(cr, StarPoints(cx, cy, 22, 10, 6), 1.5);
    SetRadial(cr, cx - 4, cy - 4, 1, cx, cy, 22, {{0, Hex(0xfffbe6)}, {0.5, Hex(0xffdb7a)}, {1, Hex(0xd08a2a)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Builds one Lua table for a scroll button, taking its three rectangles in Normal, Over, Pressed
// order and giving it the click sound.
std::string Arrow(const std::string& name, const Box (&looks)[3], int x, int y)
{
    return "{Name = \"" + name + "\", Image = \"gui_skin.png\", Pos = {" + std::to_string(x) + ", " +
           std::to_string(y) + "}, Normal = " + ToLua(looks[0]) + ", Over = " + ToLua(looks[1]) +
           ", Pressed = " + ToLua(looks[2]) + ", SoundPressed = \"gui_click\"}";
}

std::string SampleWindow()
{
    std::string s = GeneratedHeader("media/art/gui.cpp");
    s += "-- A window with every widget kind, drawn with the GUI skin; windows of the game copy it.\n"
         "-- Widgets are positional entries: their order is the order of drawing and of the events.\n";
    // The nine-part frame is stretched to 520 by 400 and centred on 400, 300. Both AngleScrSize
    // values come from kCorner, the size of the frame's corner pieces.
    s += "Sample = {\n  Image = \"gui_skin.png\", SrcRect = " + ToLua(kFrame) +
         ", Pos = {400, 300}, HAlign = \"center\", VAlign = \"center\",\n"
         "  WinEx = {WinSize = {520, 400}, AngleScrSize = {" +
         std::to_string(kCorner) + ", " + std::to_string(kCorner) + "}},\n";
    s += "  {Type = \"image\", Name = \"Sample_Emblem\", Image = \"gui_skin.png\", SrcRect = " + ToLua(kEmblem) +
         ", Pos = {236, 14}},\n";
    s += "  {Type = \"text\", Name = \"Sample_Title\", Font = \"gui_large.fnt\", Caption = \"Sample window\",\n"
         "   TextArea = {0, 58, 520, 94}, HAlign = \"center\", VAlign = \"center\", Colour = {1, 0.9, 0.6, 1}},\n";
    s += "  {Type = \"text\", Name = \"Sample_Text\", Font = \"gui_small.fnt\",\n"
         "   Caption = \"Every kind of widget, drawn in our own skin and fonts.\",\n"
         "   TextArea = {40, 96, 250, 156}, HAlign = \"left\"},\n";
    s += "  {Type = \"checkbox\", Name = \"Sample_Check\", Image = \"gui_skin.png\", Pos = {40, 160}, Checked = " +
         ToLua(kChecked) + ", Unchecked = " + ToLua(kUnchecked) + "},\n";
    s += "  {Type = \"text\", Name = \"Sample_CheckText\", Font = \"gui_small.fnt\", Caption = \"Tips\",\n"
         "   TextArea = {76, 160, 240, 188}, VAlign = \"center\"},\n";
    s += "  {Type = \"slider\", Name = \"Sample_Slider\", Image = \"gui_skin.png\", Pos = {40, 206}, Track = " +
         ToLua(kTrack) + ", Full = " + ToLua(kFull) + ", Thumb = " + ToLua(kThumb) + "},\n";
    s += "  {Type = \"edit\", Name = \"Sample_Edit\", Image = \"gui_skin.png\", Pos = {40, 250}, SrcRect = " +
         ToLua(kEdit) + ", Font = \"gui_small.fnt\", CursorRect = {243, 90, 245, 110}, MaxChars = 10},\n";
    // The up arrow sits at the list's own top, y 110, and the down arrow 96 px lower, both at x
    // 474, to the right of the list.
    s += "  {Type = \"list\", Name = \"Sample_List\", Image = \"gui_skin.png\", Pos = {270, 110}, SrcRect = " +
         ToLua(kList) + ",\n   ListRect = {10, 10, 190, 110}, Hover = " + ToLua(kHover) +
         ", Select = " + ToLua(kSelect) +
         ", Font = \"gui_small.fnt\",\n   But_Top = " + Arrow("Sample_ListUp", kUp, 474, 110) +
         ",\n   But_Bottom = " + Arrow("Sample_ListDown", kDown, 474, 206) + "},\n";
    // The two buttons are appended last, so under the positional rule above they are drawn after,
    // and get events after, every other widget.
    s += Button("Sample_OK", "OK", 90, 320);
    s += Button("Sample_Cancel", "Cancel", 270, 320);
    s += "}\n";
    return s;
}

} // namespace

// RunRecipe hands the lambda the output folder. The file names are joined to it directly, so the
// folder must already end with a separator.
int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        // Every rectangle in GuiSkin.h has to fit this 512 by 256 picture. Parts drawn later cover
        // earlier ones where they overlap.
        Image skin(512, 256);
        cairo_t* cr = skin.Cr();
        DrawFrame(cr);
        // Buttons and both arrows share one look index, so each arrow's three states match the
        // plain button's.
        for (int look = 0; look < 3; ++look) {
            DrawButton(cr, kButton[look], look);
            DrawArrow(cr, kUp[look], true, look);
            DrawArrow(cr, kDown[look], false, look);
        }
        DrawCheckBox(cr, kUnchecked, false);
        DrawCheckBox(cr, kChecked, true);
        DrawBar(cr, kTrack, Hex(0x4a3070), Hex(0x6a4a98));
        DrawBar(cr, kFull, Hex(0xffe08a), Hex(0xc07a20));
        // The slider thumb is drawn here with a left-to-right gradient, unlike the vertical
        // gradients of the bars under it.
        cairo_save(cr);
        RoundedRect(cr, kThumb.x1 + 1, kThumb.y1 + 1, kThumb.W() - 2, kThumb.H() - 2, 4);
        SetLinear(cr, kThumb.x1, 0, kThumb.x2, 0, {{0, Hex(0xfff6d8)}, {1, Hex(0xc8962e)}});
        cairo_fill(cr);
        cairo_restore(cr);
        DrawPanel(cr, kList, 8);
        DrawPanel(cr, kEdit, 6);
        // The second argument to Hex is the alpha: 0.45 for hover and 0.55 for the selected row,
        // so a selection stands out more than a hover.
        DrawRow(cr, kHover, Hex(0x9a6ae0, 0.45));
        DrawRow(cr, kSelect, Hex(0xe8c26a, 0.55));
        DrawEmblem(cr);
        // The picture is written before sample.gui, which names it as gui_skin.png.
        WritePng(skin, folder + "gui_skin.png");
        WriteTextFile(folder + "sample.gui", SampleWindow());
    });
}
