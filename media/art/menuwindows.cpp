// The main menu's windows in the GUI skin: the menu itself with its large
// buttons, the player dialogs (the first player's name, a new player's name,
// the players list, deleting a player, continuing or starting anew) and the
// options window that the main menu and the game menu share; and
// "menu_gui.png", the parts only these windows use (large buttons, the name
// field, the players list with its rows and scroll bar, the volume icons and
// a divider). Every layout number lives here once, for the pictures and the
// files; the menu window's place comes from MenuLayout.h.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/art/GuiSkin.h"
#include "media/art/MenuLayout.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"

using namespace art;
using skin::Pair;

namespace {

// The dark gold outlines the big buttons, panels and scroll track; the bright gold draws the big
// buttons' inner edge in the normal and pressed looks, the jewels' rims, the speakers' waves and
// the divider. Both are set with cairo_set_source_rgb, so only their colour channels count.
const Rgba kGold = Hex(0xe8c26a), kGoldDark = Hex(0x8a5a1c);

// ---- "menu_gui.png" (512 x 512) ----
constexpr const char* kImage = "menu_gui.png";
using menu::kBigButtonH;
using menu::kBigButtonW;
// One frame per look, stacked down the atlas's left edge: index 0 is Normal, 1 Over, 2 Pressed.
// The drawing loop in main and the button entries both rely on this order.
const FrameRect kBig[3] = {{0, 0, kBigButtonW, kBigButtonH},
                           {0, kBigButtonH, kBigButtonW, 2 * kBigButtonH},
                           {0, 2 * kBigButtonH, kBigButtonW, 3 * kBigButtonH}};
// The name field sits at y 160 to 204, just below the three stacked big-button frames.
constexpr int kFieldW = 360, kFieldH = 44;
const FrameRect kField{0, 160, kFieldW, 160 + kFieldH};
// The players list: its panel, five rows of 30, and the scroll column beside it.
constexpr int kListW = 370, kListH = 170, kRowW = 354, kRowH = 30, kRows = 5;
// The atlas's left column is packed top to bottom without overlap: panel 210 to 380, hover row 384
// to 414, selected row 416 to 446, divider 456 to 468.
const FrameRect kListPanel{0, 210, kListW, 210 + kListH};
// Each row frame is 354 wide, the same as the ListRect that Profiles writes (8 to 362), so a hover
// or selection band covers a row's full width.
const FrameRect kHover{0, 384, kRowW, 384 + kRowH}, kSelect{0, 416, kRowW, 416 + kRowH};
// The track takes what the list's height leaves after a 24-high scroll button at each end and a
// 2-pixel gap on each side: 170 - 48 - 4 = 118. This matches Profiles, which puts the slider at
// listY + 26 and the down button at listY + 146.
constexpr int kScrollW = 24, kTrackH = kListH - 2 * 24 - 4, kThumbH = 28;
// The scroll parts fill a column right of the 360-wide field, at x 400, 428 and 456. Each is 24
// wide and starts at y 160, so the tracks end at 278, above the speakers at 300.
const FrameRect kTrack{400, 160, 400 + kScrollW, 160 + kTrackH};
const FrameRect kTrackFull{428, 160, 428 + kScrollW, 160 + kTrackH};
const FrameRect kTrackThumb{456, 160, 456 + kScrollW, 160 + kThumbH};
// The volume icons on each slider's ends, and a divider between a window's groups.
const FrameRect kQuiet{400, 300, 424, 324}, kLoud{428, 300, 452, 324};
// A 320 x 12 strip; Profiles and Options centre it with (w - 320) / 2.
const FrameRect kDivider{0, 456, 320, 468};

void BigButton(cairo_t* cr, const FrameRect& b, int look)
{
    const Rgba top[3] = {Hex(0x7a4cc0), Hex(0x9c6ce4), Hex(0x44267a)};
    const Rgba bottom[3] = {Hex(0x381c6a), Hex(0x5632a0), Hex(0x281450)};
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 3, b.y1 + 3, b.W() - 6, b.H() - 6, 14);
    // In the pressed look the gradient is turned over, dark above and light below, so the button
    // reads as pushed in.
    SetLinear(cr, 0, b.y1, 0, b.y2, {{0, look == 2 ? bottom[2] : top[look]}, {1, look == 2 ? top[2] : bottom[look]}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_stroke(cr);
    RoundedRect(cr, b.x1 + 5, b.y1 + 5, b.W() - 10, b.H() - 10, 12);
    const Rgba edge = look == 1 ? Hex(0xfff0b0) : kGold;
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_stroke(cr);
    // A sheen over the upper half.
    RoundedRect(cr, b.x1 + 8, b.y1 + 7, b.W() - 16, b.H() / 2.0 - 6, 9);
    // The sheen runs from just under the top edge to the middle and fades to clear. It is faint
    // (0.05) on the pressed look and strong (0.22) otherwise.
    SetLinear(cr, 0, b.y1 + 7, 0, b.y1 + b.H() / 2.0,
              {{0, Hex(0xffffff, look == 2 ? 0.05 : 0.22)}, {1, Hex(0xffffff, 0.0)}});
    cairo_fill(cr);
    // A jewel at each end.
    for (int side = 0; side < 2; ++side) {
        // Jewels sit 20 in from each end. On the pressed look they drop 1 pixel, alongside the
        // caption, which the pressed TextArea moves down by 2.
        const double cx = side ? b.x2 - 20 : b.x1 + 20, cy = (b.y1 + b.y2) / 2.0 + (look == 2 ? 1 : 0);
        RoundedPolygon(cr, RegularPolygon(cx, cy, 6, 4), 1);
        SetRadial(cr, cx - 1.5, cy - 1.5, 0.5, cx, cy, 6,
                  {{0, Hex(0xf6e8ff)}, {0.5, look == 1 ? Hex(0xd0a0ff) : Hex(0xa468f0)}, {1, Hex(0x4a1890)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The path is inset 1 and the stroke is 2 wide. The outline's outer half therefore ends exactly on
// the frame's edge and never bleeds into the neighbouring frame in the atlas.
void Panel(cairo_t* cr, const FrameRect& b, double radius)
{
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 1, b.y1 + 1, b.W() - 2, b.H() - 2, radius);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.14, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The row lines mark only the four inner boundaries of five rows, starting 10 below the panel top,
// as the ListRect does. For example, the first line is at 210 + 10 + 30 + 0.5 = 250.5; the half
// pixel centres the 1-wide line on a pixel row so it stays sharp.
void ListPanel(cairo_t* cr)
{
    Panel(cr, kListPanel, 10);
    // Faint lines between the rows.
    cairo_save(cr);
    for (int i = 1; i < kRows; ++i) {
        const double y = kListPanel.y1 + 10 + i * kRowH + 0.5;
        cairo_move_to(cr, kListPanel.x1 + 16, y);
        cairo_line_to(cr, kListPanel.x2 - 16, y);
    }
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.6, 0.45, 0.75, 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A rounded band with a gradient and no outline, used for the hover and selected rows; the colours
// passed in are partly transparent.
void Row(cairo_t* cr, const FrameRect& b, Rgba from, Rgba to)
{
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 1, b.y1 + 1, b.W() - 2, b.H() - 2, 8);
    SetLinear(cr, 0, b.y1, 0, b.y2, {{0, from}, {1, to}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// The empty and full track frames get the same groove, inset 6 on each side of the 24-pixel
// column. The thumb is drawn with three grip lines across its middle.
void ScrollParts(cairo_t* cr)
{
    for (const FrameRect* t : {&kTrack, &kTrackFull}) {
        cairo_save(cr);
        RoundedRect(cr, t->x1 + 6, t->y1 + 1, t->W() - 12, t->H() - 2, 6);
        SetLinear(cr, t->x1, 0, t->x2, 0, {{0, Hex(0x1a0e2a)}, {1, Hex(0x3a2660)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b, 0.9);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const FrameRect& t = kTrackThumb;
    cairo_save(cr);
    RoundedRect(cr, t.x1 + 2, t.y1 + 1, t.W() - 4, t.H() - 2, 6);
    SetLinear(cr, t.x1, 0, t.x2, 0, {{0, Hex(0xfff0c0)}, {0.5, kGold}, {1, Hex(0xb07a28)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.45, 0.26, 0.06);
    cairo_stroke(cr);
    for (int i = -1; i <= 1; ++i) {
        // The grip lines sit 5 apart around the thumb's centre: (160 + 188) / 2 = 174 gives lines
        // at 169.5, 174.5 and 179.5.
        const double y = (t.y1 + t.y2) / 2.0 + i * 5 + 0.5;
        cairo_move_to(cr, t.x1 + 7, y);
        cairo_line_to(cr, t.x2 - 7, y);
    }
    cairo_set_source_rgba(cr, 0.45, 0.26, 0.06, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A speaker cone drawn in frame b, with waves arcs in front of it; main draws 0 for the quiet icon
// and 2 for the loud one.
void Speaker(cairo_t* cr, const FrameRect& b, int waves)
{
    const double x = b.x1 + 3, cy = (b.y1 + b.y2) / 2.0;
    cairo_save(cr);
    Polygon(cr, {{x, cy - 4}, {x + 5, cy - 4}, {x + 11, cy - 9}, {x + 11, cy + 9}, {x + 5, cy + 4}, {x, cy + 4}});
    SetLinear(cr, 0, b.y1, 0, b.y2, {{0, Hex(0xfff0c0)}, {1, Hex(0xc08a30)}});
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.8);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    for (int i = 0; i < waves; ++i) {
        // Each wave spans ±0.8 radians around the cone's mouth, at radii 4 and 8.5 for the loud
        // icon.
        cairo_arc(cr, x + 11, cy, 4.0 + i * 4.5, -0.8, 0.8);
        // Starting a new sub-path keeps the next arc from being joined to the end of this one by a
        // straight line.
        cairo_new_sub_path(cr);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A thin gold line that fades to clear at both ends, fully opaque between 30% and 70% of its
// width, with a small four-sided jewel at its centre.
void Divider(cairo_t* cr)
{
    const FrameRect& d = kDivider;
    const double cy = (d.y1 + d.y2) / 2.0, cx = (d.x1 + d.x2) / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, d.x1 + 4, cy - 0.75, d.W() - 8, 1.5);
    SetLinear(cr, d.x1, 0, d.x2, 0, {{0, WithAlpha(kGold, 0)}, {0.3, kGold}, {0.7, kGold}, {1, WithAlpha(kGold, 0)}});
    cairo_fill(cr);
    RoundedPolygon(cr, RegularPolygon(cx, cy, 5.5, 4), 1);
    SetRadial(cr, cx - 1, cy - 1, 0.5, cx, cy, 6, {{0, Hex(0xf6e8ff)}, {0.5, Hex(0xa468f0)}, {1, Hex(0x4a1890)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- The window files ----

const std::string kCentre = "HAlign = \"center\", VAlign = \"center\"";

// The text cursor bar that a font's baker left in its picture.
std::string FontCursor(const std::string& fontFile)
{
    // If the font file can't be opened, the first getline fails and the same exception below is
    // thrown.
    std::ifstream in(fontFile);
    std::string line;
    while (std::getline(in, line)) {
        int x1, y1, x2, y2;
        // Only a line that yields all four numbers counts, and the first such line wins. The
        // literal text before the numbers must match exactly, though the spaces in the format may
        // match any run of whitespace.
        if (std::sscanf(line.c_str(), "CursorRect = {%d, %d, %d, %d}", &x1, &y1, &x2, &y2) == 4)
            return skin::Quad(x1, y1, x2, y2);
    }
    throw std::runtime_error("no CursorRect in " + fontFile);
}

// NameEdit reads this global, so main fills it before any window text that holds a name field is
// built.
std::string gLargeCursor; // read from "gui_large.fnt" before the windows are written

// The caption area is the whole frame. When pressed it moves down 2 pixels to follow the sunken
// look, and on hover the text turns a warm cream.
std::string BigButton(const std::string& name, const std::string& caption, int x, int y)
{
    const std::string area = "TextArea = " + skin::Quad(0, 0, kBigButtonW, kBigButtonH);
    const std::string pressed = "TextArea = " + skin::Quad(0, 2, kBigButtonW, kBigButtonH + 2);
    return "  {Type = \"button\", Name = \"" + name + "\", Image = \"" + kImage + "\", Pos = " + Pair(x, y) +
           ",\n   Normal = " + ToLua(kBig[0]) + ", Over = " + ToLua(kBig[1]) + ", Pressed = " + ToLua(kBig[2]) +
           ",\n   Caption = \"" + caption + "\", SoundHover = \"gui_hover\", SoundPressed = \"gui_click\",\n" +
           "   TextNormal = {Font = \"gui_large.fnt\", " + area + ", " + kCentre + "},\n" +
           "   TextOver = {Font = \"gui_large.fnt\", " + area + ", " + kCentre + ", Colour = {1, 0.95, 0.7, 1}},\n" +
           "   TextPressed = {Font = \"gui_large.fnt\", " + pressed + ", " + kCentre + "}},\n";
}

// A name field: at most ten characters, so a name is kept whole in the players file.
std::string NameEdit(const std::string& name, int x, int y)
{
    // The cursor picture comes from the large font's own CursorRect, so the edit and its font use
    // the same bar.
    return "  {Type = \"edit\", Name = \"" + name + "\", Image = \"" + kImage + "\", Pos = " + Pair(x, y) +
           ", SrcRect = " + ToLua(kField) + ",\n   Font = \"gui_large.fnt\", CursorRect = " + gLargeCursor +
           ", MaxChars = 10},\n";
}

// Places a frame from this file's atlas, menu_gui.png, rather than from the skin's image.
std::string Picture(const std::string& name, const FrameRect& rect, int x, int y)
{
    return skin::Picture(name, kImage, rect, x, y);
}

// Small-font text centred both ways in the rectangle whose corners are given; the numbers are
// measured inside the window, as in every window here.
std::string Paragraph(const std::string& name, const std::string& caption, int x1, int y1, int x2, int y2)
{
    return skin::Text(name, "gui_small.fnt", caption, {x1, y1, x2, y2}, kCentre);
}

// One or two skin buttons along a window's bottom.
std::string Buttons(int w, int h, const std::vector<std::pair<std::string, std::string>>& buttons)
{
    // Buttons sit 66 above the window's bottom edge. A single button is centred; with two, the
    // first starts 40 from the left and the second ends 40 from the right.
    const int y = h - 66, margin = 40;
    if (buttons.size() == 1)
        return skin::Button(buttons[0].first, buttons[0].second, (w - skin::kButtonW) / 2, y);
    return skin::Button(buttons[0].first, buttons[0].second, margin, y) +
           skin::Button(buttons[1].first, buttons[1].second, w - margin - skin::kButtonW, y);
}

std::string MainMenu()
{
    using namespace menu;
    // The welcome and notice rectangles come in screen coordinates from MenuLayout.h. Subtracting
    // kMenuX and kMenuY places them relative to the window, even though they lie above and below
    // it.
    std::string s = "-- The main menu: four large buttons, and the welcome for the current player on one line above\n"
                    "-- the window, under the title. The game writes \"Welcome, <name>!\" into MainMenu_Welcome, and\n"
                    "-- into MainMenu_Notice, under the window, why nothing is saved when it cannot save, or what a\n"
                    "-- save that failed did not keep; the button light (butlight.particle) crosses Play.\n";
    s += skin::Window("MainMenu", kMenuX, kMenuY, kMenuW, kMenuH, false);
    s += skin::Text("MainMenu_Welcome", "gui_large.fnt", "",
                    {kWelcomeX1 - kMenuX, kWelcomeY1 - kMenuY, kWelcomeX2 - kMenuX, kWelcomeY2 - kMenuY}, kCentre,
                    skin::kTitleColour);
    s += skin::Text("MainMenu_Notice", "gui_small.fnt", "",
                    {kNoticeX1 - kMenuX, kNoticeY1 - kMenuY, kNoticeX2 - kMenuX, kNoticeY2 - kMenuY}, kCentre,
                    skin::kValueColour);
    const char* const buttons[4][2] = {{"MainMenu_Play", "Play"},
                                       {"MainMenu_Options", "Options"},
                                       {"MainMenu_Profiles", "Players"},
                                       {"MainMenu_Exit", "Quit"}};
    // The four buttons stack at kFirstButtonY plus one kBigButtonStep per row, in the order Play,
    // Options, Players, Quit.
    for (int i = 0; i < 4; ++i)
        s += BigButton(buttons[i][0], buttons[i][1], kBigButtonX, kFirstButtonY + i * kBigButtonStep);
    // The closing brace ends the window table begun by skin::Window, as in each window function
    // below.
    return s + "}\n";
}

// Both name windows use this width. The first-start window is 20 taller than kNameH.
constexpr int kNameW = 440, kNameH = 262;

std::string PlayerName()
{
    // The field is centred: (440 - 360) / 2 = 40.
    const int w = kNameW, h = kNameH, fieldX = (w - kFieldW) / 2;
    std::string s =
        "-- The name prompt and the answer when a name is taken; the game puts them into PlayerName_Text.\n";
    // Text1 repeats the caption that PlayerName_Text starts with, so the game can swap back to it
    // after showing Text2.
    s += "Text1 = \"Type a name for the new player.\"\n";
    s += "Text2 = \"That name is taken already. Please choose another one.\"\n\n";
    s += "-- The first start: the player names themselves before the menu opens. Its text has room for three\n"
         "-- lines: the game writes there why a player cannot be saved, and that OK plays on without saving.\n";
    // The extra 20 gives the paragraph 60 to 128 for three lines and moves the edit to 136. It
    // also moves the OK button to 282 - 66 = 216, against 196 in the window below.
    const int firstH = h + 20;
    s += skin::Window("FirstPlayerName", 400, 300, w, firstH, true);
    s += skin::Title("FirstPlayerName_Title", "Welcome!", w);
    s += Paragraph("FirstPlayerName_Text", "Welcome to Orvanthe! Please type your name to begin your journey.", 36, 60,
                   w - 36, 128);
    s += NameEdit("FirstPlayerName_Edit", fieldX, 136);
    s += Buttons(w, firstH, {{"FirstPlayerName_OK", "OK"}});
    s += "}\n\n";
    s += "-- A new player, made from the players list.\n";
    s += skin::Window("PlayerName", 400, 300, w, h, true);
    s += skin::Title("PlayerName_Title", "New player", w);
    s += Paragraph("PlayerName_Text", "Type a name for the new player.", 36, 64, w - 36, 118);
    s += NameEdit("PlayerName_Edit", fieldX, 126);
    s += Buttons(w, h, {{"PlayerName_OK", "OK"}, {"PlayerName_Cancel", "Cancel"}});
    return s + "}\n";
}

std::string ContinueGame()
{
    std::string s = "-- The question when the player has a game to continue, in normal and in hard mode; the game\n"
                    "-- puts one of them into ContinueGame_Text3.\n";
    s += "Text01 = \"Go on with your journey where you left it, or start a new game?\"\n";
    s += "Text02 = \"Your journey goes on in hard mode. Go on where you left it, or start a new game from the "
         "beginning?\"\n\n";
    // The question's text runs from 66 to h - 80 = 166, ending above the buttons at 180.
    const int w = 440, h = 246;
    s += skin::Window("ContinueGame", 400, 300, w, h, true);
    s += skin::Title("ContinueGame_Title", "Welcome back!", w);
    s += Paragraph("ContinueGame_Text3", "Go on with your journey where you left it, or start a new game?", 36, 66,
                   w - 36, h - 80);
    s += Buttons(w, h, {{"ContinueGame_Continue", "Continue"}, {"ContinueGame_New", "New game"}});
    s += "}\n\n";
    // The confirmation is smaller, 420 x 226, so its text ends at 146 and its buttons sit at 160.
    const int nw = 420, nh = 226;
    s += "-- Starting anew asks once more, over the question above.\n";
    s += skin::Window("NewGame", 400, 300, nw, nh, true);
    s += skin::Title("NewGame_Title", "New game", nw);
    s += Paragraph("NewGame_Text", "Start again from the very beginning? This player's progress will be lost.", 36, 66,
                   nw - 36, nh - 80);
    s += Buttons(nw, nh, {{"NewGame_Yes", "Yes"}, {"NewGame_No", "No"}});
    return s + "}\n";
}

std::string DeletePlayer()
{
    const int w = 420, h = 240;
    std::string s = "-- Deleting the selected player: the game writes the player's name into DeletePlayer_Text_Name.\n";
    s += skin::Window("DeletePlayer", 400, 300, w, h, true);
    s += skin::Title("DeletePlayer_Title", "Delete player", w);
    s += Paragraph("DeletePlayer_Text", "Delete this player? All of their progress will be lost.", 36, 62, w - 36, 108);
    // The name line (112 to 152) sits between the paragraph, which ends at 108, and the buttons at
    // 240 - 66 = 174.
    s += skin::Text("DeletePlayer_Text_Name", "gui_large.fnt", "", {36, 112, w - 36, 152}, kCentre, skin::kValueColour);
    s += Buttons(w, h, {{"DeletePlayer_Yes", "Yes"}, {"DeletePlayer_No", "No"}});
    s += "}\n\n";
    // With this height the text ends at 146 and OK sits at 160.
    const int lh = 226;
    s += "-- The last player stays: there must always be one.\n";
    s += skin::Window("DeleteLastPlayer", 400, 300, w, lh, true);
    s += skin::Title("DeleteLastPlayer_Title", "Delete player", w);
    s += Paragraph("DeleteLastPlayer_Text",
                   "This is the only player, so it cannot be deleted. Make a new player first, then delete this one.",
                   36, 66, w - 36, lh - 80);
    s += Buttons(w, lh, {{"DeleteLastPlayer_OK", "OK"}});
    return s + "}\n";
}

// Returns a bare table with no Type and no trailing comma, to be nested as a list's But_Top or
// But_Bottom. It takes the skin's image and exactly three look frames (Normal, Over, Pressed),
// which the array reference enforces.
std::string ScrollButton(const std::string& name, const FrameRect (&looks)[3], int x, int y)
{
    return "{Name = \"" + name + "\", Image = \"" + skin::kImage + "\", Pos = " + Pair(x, y) +
           ", Normal = " + ToLua(looks[0]) + ", Over = " + ToLua(looks[1]) + ", Pressed = " + ToLua(looks[2]) +
           ", SoundPressed = \"gui_click\"}";
}

std::string Profiles()
{
    // The list spans x 30 to 400. The scroll column starts 6 further on, at 406, and ends at 430,
    // leaving 30 to the window's right edge at 460.
    const int w = 460, h = 388, listX = 30, listY = 66, scrollX = listX + kListW + 6;
    std::string s = "-- The players: pick one and press OK, or make a new one, or delete the one picked.\n";
    s += skin::Window("Profiles", 400, 300, w, h, true);
    s += skin::Title("Profiles_Title", "Players", w);
    // The list adds its scroll buttons and slider to the window before itself.
    s += "  {Type = \"list\", Name = \"Profiles_List\", Image = \"" + std::string(kImage) +
         "\", Pos = " + Pair(listX, listY) + ", SrcRect = " + ToLua(kListPanel) +
         ",\n   ListRect = " + skin::Quad(8, 10, 8 + kRowW, 10 + kRows * kRowH) + ", Hover = " + ToLua(kHover) +
         ", Select = " + ToLua(kSelect) +
         ", Font = \"gui_small.fnt\",\n   But_Top = " + ScrollButton("Profiles_Up", skin::kUp, scrollX, listY) +
         ",\n   But_Bottom = " + ScrollButton("Profiles_Down", skin::kDown, scrollX, listY + kListH - 24) +
         ",\n   Slider = {Name = \"Profiles_Slider\", Image = \"" + kImage + "\", Pos = " + Pair(scrollX, listY + 26) +
         ", Track = " + ToLua(kTrack) + ", Full = " + ToLua(kTrackFull) + ", Thumb = " + ToLua(kTrackThumb) +
         ", Horizontal = 0}},\n";
    // Working down from the list's bottom at 236: the first button row is at 252, the divider at
    // 292, and OK with Cancel at 308.
    const int row1 = listY + kListH + 16, row2 = row1 + 52, left = 50, right = w - 50 - skin::kButtonW;
    s += skin::Button("Profiles_Create", "New player", left, row1);
    s += skin::Button("Profiles_Delete", "Delete", right, row1);
    // (460 - 320) / 2 = 70 centres the divider.
    s += Picture("Profiles_Divider", kDivider, (w - kDivider.W()) / 2, row2 - 12);
    s += skin::Button("Profiles_OK", "OK", left, row2 + 4);
    s += skin::Button("Profiles_Cancel", "Cancel", right, row2 + 4);
    return s + "}\n";
}

std::string Options()
{
    // The check boxes start at x 52, and their labels end 40 short of the right edge, at 380.
    const int w = 420, h = 376, boxX = 52, labelRight = w - 40;
    std::string s = "-- The options, shared by the main menu and the game menu: the three switches, then the two\n"
                    "-- volumes, each slider between a quiet and a loud speaker.\n";
    s += skin::Window("Options", 400, 300, w, h, true);
    s += skin::Title("Options_Title", "Options", w);
    s += skin::LabelledCheckBox("Options_Windowed", "Play in a window", boxX, 72, labelRight);
    s += skin::LabelledCheckBox("Options_Cursor", "Use the system pointer", boxX, 108, labelRight);
    s += skin::LabelledCheckBox("Options_Tips", "Show tips", boxX, 144, labelRight);
    s += Picture("Options_Divider", kDivider, (w - kDivider.W()) / 2, 184);
    // Each slider starts at x 170. The quiet icon sits at 140, so the 24-wide icon leaves a
    // 6-pixel gap. The loud icon starts 6 past the slider track's end.
    const int sliderX = 170, rows[2] = {212, 252};
    const char* const names[2][2] = {{"Options_Music", "Music"}, {"Options_Sound", "Sounds"}};
    for (int i = 0; i < 2; ++i) {
        const int y = rows[i];
        // The label fills x 52 to 132, centred vertically in a 28-high row, and so ends before the
        // quiet icon at 140.
        s += skin::Text(std::string(names[i][0]) + "Label", "gui_small.fnt", names[i][1], {boxX, y, 132, y + 28},
                        "VAlign = \"center\"");
        s += Picture(std::string(names[i][0]) + "_Quiet", kQuiet, sliderX - 30, y + 2);
        s += skin::Slider(names[i][0], sliderX, y + 2);
        s += Picture(std::string(names[i][0]) + "_Loud", kLoud, sliderX + skin::kTrack.W() + 6, y + 2);
    }
    // With h 376, OK sits at 310, below the second slider row at 252.
    s += Buttons(w, h, {{"Options_OK", "OK"}});
    return s + "}\n";
}

// Each window file starts with the same generated-file header naming this source.
std::string WindowFile(const std::string& body) { return GeneratedHeader("media/art/menuwindows.cpp") + body; }

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        // This runs first: the name fields need the cursor, and if the font has no CursorRect, the
        // exception stops the recipe before anything is drawn or written.
        gLargeCursor = FontCursor(folder + "gui_large.fnt");
        Image parts(512, 512);
        cairo_t* cr = parts.Cr();
        // The look number is also the frame's index, so the pictures match the Normal, Over and
        // Pressed frames that the button entries name.
        for (int look = 0; look < 3; ++look)
            BigButton(cr, kBig[look], look);
        Panel(cr, kField, 10);
        ListPanel(cr);
        // The hover band is a faint violet and the selected band a stronger gold; both are partly
        // transparent.
        Row(cr, kHover, Hex(0x9a6ae0, 0.35), Hex(0x7a4cc0, 0.45));
        Row(cr, kSelect, Hex(0xf0c870, 0.6), Hex(0xc08a30, 0.6));
        ScrollParts(cr);
        Speaker(cr, kQuiet, 0);
        Speaker(cr, kLoud, 2);
        Divider(cr);
        // The atlas is written before the window files that refer to its frames.
        WritePng(parts, folder + "menu_gui.png");

        WriteTextFile(folder + "mainmenu.gui", WindowFile(MainMenu()));
        WriteTextFile(folder + "playername.gui", WindowFile(PlayerName()));
        WriteTextFile(folder + "continuegame.gui", WindowFile(ContinueGame()));
        WriteTextFile(folder + "deleteplayer.gui", WindowFile(DeletePlayer()));
        WriteTextFile(folder + "profiles.gui", WindowFile(Profiles()));
        WriteTextFile(folder + "options.gui", WindowFile(Options()));
    });
}
