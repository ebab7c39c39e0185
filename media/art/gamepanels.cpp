// The game screen's panels in the GUI skin: the game menu, the statistics of a
// won level with its medals and rank, time-up, try-again, and the tutorial
// hints with the misclick warning; the pictures only they use
// (the medals, the rank banners, the hint's arrow and the warning's badge).
// Every layout number lives here once, for the pictures and the files.
#include <cmath>
#include <string>
#include <vector>

#include "media/art/BoardSheets.h"
#include "media/art/GuiSkin.h"
#include "tools/imagegen/Effects.h"
#include "tools/imagegen/ImageFiles.h"
#include "tools/imagegen/Recipe.h"
#include "tools/imagegen/Shapes.h"
#include "tools/imagegen/SpriteScript.h"
#include "tools/imagegen/Typeface.h"

using namespace art;
using skin::Pair;

namespace {

const Rgba kGold = Hex(0xe8c26a), kGoldDark = Hex(0x8a5a1c);

// ---- "medal.png" (256 x 512): two medal looks, then one rank banner per medal count ----
constexpr int kMedalSize = 56, kMedalStep = 53; // the game draws the five medals 53 apart
const FrameRect kMedalUnlit{0, 0, 56, 56}, kMedalLit{56, 0, 112, 56};
constexpr int kRankW = 240, kRankH = 56, kRankTop = 64, kRankStep = 64;
const char* const kRankNames[5] = {"Steady", "Good", "Great", "Superb", "Masterful"};

FrameRect RankFrame(int i) { return {0, kRankTop + kRankStep * i, kRankW, kRankTop + kRankStep * i + kRankH}; }

// ---- "gamehints.png" (128 x 64): the arrow that points at a cell, the warning's badge ----
const FrameRect kArrow{0, 0, 56, 28}, kBadge{64, 0, 108, 44};

// ---- The statistics window, centred on the screen ----
constexpr int kStatW = 440, kStatH = 420;
constexpr int kStatY = 300 - kStatH / 2;
constexpr int kMedalsY = 62, kRankCentreY = kMedalsY + kMedalSize + 6 + kRankH / 2;
constexpr int kRowsY = 188, kRowStep = 38, kRowH = 36;

// ---- Pictures of the game's own sheets that the hints show ----
FrameRect Figure(int frame) { return board::SheetFrame(frame, board::kFigureCols); }
const FrameRect kGoldTile{40, 2, 76, 38}, kRedTile{78, 2, 114, 38}; // field_tiles.png, cells cleared once and twice
const FrameRect kMenuButton{0, 80, 72, 120}, kEyeButton{224, 80, 272, 120}, kRestartButton{0, 128, 150, 168};

void DrawMedal(cairo_t* cr, double cx, double cy, bool lit)
{
    cairo_save(cr);
    const double r = kMedalSize / 2.0 - 3;
    if (!lit) {
        // An empty socket: a dark disc with a dim rim, waiting for its medal.
        Circle(cr, cx, cy, r);
        SetRadial(cr, cx, cy - 4, 2, cx, cy, r, {{0, Hex(0x3a2a58, 0.9)}, {1, Hex(0x140a24, 0.9)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 0.55, 0.45, 0.3, 0.8);
        cairo_stroke(cr);
        RoundedPolygon(cr, StarPoints(cx, cy, r * 0.55, r * 0.24, 5, -M_PI / 2), 1.0);
        cairo_set_source_rgba(cr, 0.45, 0.35, 0.6, 0.5);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    // A gold medal: a bevelled rim, a warm face and a raised star.
    Circle(cr, cx, cy, r);
    SetRadial(cr, cx - 8, cy - 10, 2, cx, cy, r, {{0, Hex(0xfff6c8)}, {0.45, kGold}, {1, kGoldDark}});
    cairo_fill(cr);
    Circle(cr, cx, cy, r - 5);
    SetRadial(cr, cx + 5, cy + 6, 2, cx, cy, r - 5, {{0, Hex(0xf8d070)}, {1, Hex(0xb07a28)}});
    cairo_fill(cr);
    RoundedPolygon(cr, StarPoints(cx, cy + 1, r * 0.62, r * 0.27, 5, -M_PI / 2), 1.2);
    SetLinear(cr, cx - r, cy - r, cx + r, cy + r, {{0, Hex(0xfffbe8)}, {0.6, Hex(0xffe08a)}, {1, Hex(0xd8962e)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.55, 0.33, 0.08, 0.9);
    cairo_stroke(cr);
    // A glint on the rim.
    cairo_arc(cr, cx, cy, r - 2.5, M_PI * 1.05, M_PI * 1.45);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A ribbon banner with the rank's word; richer colours for more medals.
void DrawRank(Image& sheet, const Typeface& serif, int i)
{
    const FrameRect f = RankFrame(i);
    const Rgba light[5] = {Hex(0xc88a5a), Hex(0xd8dce8), Hex(0xf8d878), Hex(0xb890ff), Hex(0x9af0ff)};
    const Rgba dark[5] = {Hex(0x6a3a1a), Hex(0x5a6078), Hex(0x9a6a18), Hex(0x4a2a90), Hex(0x1a6a9a)};
    Image shape = ShapeMask(sheet.Width(), sheet.Height(), [&](cairo_t* cr) {
        const double x1 = f.x1 + 4, x2 = f.x2 - 4, y1 = f.y1 + 8, y2 = f.y2 - 8, notch = 14;
        // The ribbon's tails, then its band. The mask is filled once with the
        // non-zero rule, so the right tail, the left one mirrored, is listed the
        // other way round to turn the same way: turning against the band it
        // would cut a hole where the two overlap.
        Polygon(cr,
                {{x1, y1 + 8}, {x1 + 34, y1 + 8}, {x1 + 34, y2 + 4}, {x1, y2 + 4}, {x1 + notch, (y1 + y2) / 2 + 6}});
        Polygon(cr,
                {{x2 - notch, (y1 + y2) / 2 + 6}, {x2, y2 + 4}, {x2 - 34, y2 + 4}, {x2 - 34, y1 + 8}, {x2, y1 + 8}});
        RoundedRect(cr, x1 + 22, y1 - 4, x2 - x1 - 44, y2 - y1, 6);
    });
    DropShadow(sheet, shape, 0, 2, 2.0, Hex(0x000000, 0.6));
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    cairo_set_source_surface(cr, shape.Surface(), 0, 0);
    cairo_rectangle(cr, f.x1, f.y1, f.W(), f.H());
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_rectangle(cr, f.x1, f.y1, f.W(), f.H());
    SetLinear(cr, 0, f.y1, 0, f.y2, {{0, light[i]}, {0.55, dark[i]}, {1, light[i]}});
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, shape.Surface(), 0, 0);
    // The band's edges.
    RoundedRect(cr, f.x1 + 26, f.y1 + 4, f.W() - 52, f.H() - 16, 6);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.85);
    cairo_stroke(cr);
    // The word, light with a dark edge.
    const double size = i == 4 ? 22 : 24, baseline = f.y1 + f.H() / 2.0 + 4;
    serif.CentredTextPath(cr, size, kRankNames[i], (f.x1 + f.x2) / 2.0, baseline);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.2, 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.98, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawArrow(cairo_t* cr)
{
    const FrameRect& a = kArrow;
    const double cy = (a.y1 + a.y2) / 2.0;
    cairo_save(cr);
    Polygon(cr, {{a.x1 + 2.0, cy},
                 {a.x1 + 22.0, a.y1 + 2.0},
                 {a.x1 + 22.0, cy - 6},
                 {a.x2 - 2.0, cy - 6},
                 {a.x2 - 2.0, cy + 6},
                 {a.x1 + 22.0, cy + 6},
                 {a.x1 + 22.0, a.y2 - 2.0}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetLinear(cr, 0, a.y1, 0, a.y2, {{0, Hex(0xfff6d0)}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0.3, 0.15, 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawBadge(cairo_t* cr, const Typeface& sans)
{
    const FrameRect& b = kBadge;
    const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0;
    cairo_save(cr);
    RoundedPolygon(cr, RegularPolygon(cx, cy + 2, 21, 3, 0), 4);
    SetLinear(cr, 0, b.y1, 0, b.y2, {{0, Hex(0xffd860)}, {1, Hex(0xd86a1a)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0.35, 0.1, 0.02);
    cairo_stroke(cr);
    sans.CentredTextPath(cr, 22, "!", cx, cy + 11);
    cairo_set_source_rgb(cr, 0.25, 0.05, 0.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- The window files ----

const std::string kCentre = "HAlign = \"center\", VAlign = \"center\"";

std::string GameMenu()
{
    constexpr int w = 300, h = 262, bx = (w - skin::kButtonW) / 2;
    std::string s = "-- The game menu: the level waits while it is open.\n";
    s += skin::Window("GameMenu", 400, 300, w, h, true);
    s += skin::Title("GameMenu_Title", "Paused", w);
    s += skin::Button("GameMenu_ResumeGame", "Resume", bx, 78);
    s += skin::Button("GameMenu_Options", "Options", bx, 132);
    s += skin::Button("GameMenu_Exit", "Main menu", bx, 186);
    return s + "}\n";
}

std::string Statistics()
{
    constexpr int w = kStatW, h = kStatH;
    std::string s = "-- The result of a won level. The game fills the four values and shows the rows one by one;\n"
                    "-- the medals and the rank (medal.lua) are drawn over the gap below the title.\n";
    s += skin::Window("Statistics", 400, 300, w, h, true);
    s += skin::Title("Statistics_Title", "Level complete!", w, 18);
    const struct {
        const char* name;
        const char* label;
        const char* sample;
    } rows[4] = {{"TimeLeft", "Time left", "0%"},
                 {"YourTime", "Your time", "00:00"},
                 {"LevScore", "Level score", "0"},
                 {"TotScore", "Total score", "0"}};
    for (int i = 0; i < 4; ++i) {
        const int y = kRowsY + kRowStep * i;
        s += skin::Text(std::string("Statistics_Text_") + rows[i].name, "gui_small.fnt", rows[i].label,
                        {40, y, 210, y + kRowH}, "HAlign = \"left\", VAlign = \"center\"");
        s += skin::Text(std::string("Statistics_") + rows[i].name, "gui_large.fnt", rows[i].sample,
                        {210, y, w - 40, y + kRowH}, "HAlign = \"right\", VAlign = \"center\"", skin::kValueColour);
    }
    s += skin::Button("Statistics_OK", "Continue", (w - skin::kButtonW) / 2, h - 70);
    return s + "}\n";
}

struct ButtonSpec {
    std::string name, caption;
};

// A message over the dimmed board: a title, a centred text, and one or two
// buttons along the bottom.
std::string MessageWindow(const std::string& comment, const std::string& name, const std::string& title,
                          const std::string& text, int h, const std::vector<ButtonSpec>& buttons)
{
    constexpr int w = 420, margin = 36;
    std::string s = comment;
    s += skin::Window(name, 400, 300, w, h, true);
    s += skin::Title(name + "_Title", title, w);
    s += skin::Text(name + "_Text", "gui_small.fnt", text, {margin, 66, w - margin, h - 80}, kCentre);
    const int y = h - 66;
    if (buttons.size() == 1)
        s += skin::Button(buttons[0].name, buttons[0].caption, (w - skin::kButtonW) / 2, y);
    else
        for (size_t i = 0; i < buttons.size(); ++i)
            s += skin::Button(buttons[i].name, buttons[i].caption, i ? w - margin - skin::kButtonW : margin, y);
    return s + "}\n";
}

std::string TimeIsUp()
{
    return MessageWindow("-- The clock ran out before the capsule was full.\n", "TimeIsUp", "Time is up!",
                         "The capsule was not full when the clock ran out. Press OK, then click to play the level "
                         "again.",
                         226, {{"TimeIsUp_OK", "OK"}});
}

std::string TryAgain()
{
    return MessageWindow("-- No group is left to clear on a board that gets no new figures.\n", "TryAgain",
                         "No moves left",
                         "No group of three is left, and no new figures will come. Play the level again, or skip "
                         "it and go on to the next one.",
                         236, {{"TryAgain_Try", "Try again"}, {"TryAgain_Skip", "Skip level"}});
}

// One picture of a hint: a rectangle of a picture, and an optional second
// layer drawn over it (a chain or ice over a figure).
struct Layer {
    std::string image;
    FrameRect rect;
};
struct Picture {
    Layer base;
    std::vector<Layer> over;
    std::string caption{}; // written over a button's picture right of its symbol, as the button does
};

struct Hint {
    std::string name, title, text;
    std::vector<Picture> pictures; // stacked down the left side, 4 units apart
    int w = 380, h = 220;
    int gap = 4; // between the pictures
};

Picture Fig(int frame, std::vector<Layer> over = {}) { return {{"figures.png", Figure(frame)}, std::move(over)}; }

// A hint window: a title, the pictures down the left, the text beside them,
// and along the bottom the tips switch and the OK button.
std::string HintWindow(const Hint& hint)
{
    const int w = hint.w, h = hint.h;
    std::string s = skin::Window(hint.name, 364, 300, w, h, true);
    s += skin::Title(hint.name + "_Title", hint.title, w, 16);
    // The pictures stand in a column beside the text, centred on its height.
    int column = 0, stack = -hint.gap, n = 0;
    for (const Picture& p : hint.pictures) {
        column = std::max(column, p.base.rect.W());
        stack += p.base.rect.H() + hint.gap;
    }
    int y = 60 + (h - 66 - 60 - stack) / 2;
    for (const Picture& p : hint.pictures) {
        const std::string id = hint.name + "_Picture" + std::to_string(++n);
        s += skin::Picture(id, p.base.image, p.base.rect, 28, y);
        int k = 0;
        for (const Layer& l : p.over)
            s += skin::Picture(id + "_" + std::to_string(++k), l.image, l.rect, 28, y);
        if (!p.caption.empty())
            s += skin::Text(id + "_Caption", "gui_small.fnt", p.caption,
                            {28 + 40, y, 28 + p.base.rect.W(), y + p.base.rect.H()},
                            "HAlign = \"center\", VAlign = \"center\"");
        y += p.base.rect.H() + hint.gap;
    }
    const int textX = column ? 28 + column + 16 : 28;
    s += skin::Text(hint.name + "_Text", "gui_small.fnt", hint.text, {textX, 60, w - 26, h - 66},
                    "HAlign = \"left\", VAlign = \"center\"");
    s += skin::LabelledCheckBox("CheckBox", "Show tips", 28, h - 52, w - 190);
    s += skin::Button(hint.name + "_OK", "OK", w - 28 - skin::kButtonW, h - 58);
    return s + "}\n";
}

// The first board's second hint sits beside a gold cell: the game moves its
// top-left corner 100 units right of the cell and 20 above it, so the window
// is narrow, has no alignment, and its arrow reaches back to the cell.
constexpr int kCellX = 13 * 36 + 22, kCellY = 6 * 36 + 70; // field cell (13, 6) of the first board
constexpr int kBesideCellX = kCellX + 100, kBesideCellY = kCellY - 20;

std::string BesideCellHint()
{
    constexpr int w = 204, h = 280;
    std::string s = skin::Window("Level01_1", kBesideCellX, kBesideCellY, w, h, false);
    // The arrow's tip lands on the cell's right edge, level with its middle.
    s += skin::Picture("Level01_1_Arrow", "gamehints.png", kArrow, kCellX + 36 + 2 - kBesideCellX,
                       kCellY + 18 - kArrow.H() / 2 - kBesideCellY);
    s += skin::Title("Level01_1_Title", "Gold cells", w, 14);
    s += skin::Text("Level01_1_Text", "gui_small.fnt",
                    "A gold cell turns plain when a group is cleared on it. Clear every gold cell to win the "
                    "level.",
                    {20, 52, w - 18, 176}, "HAlign = \"left\", VAlign = \"center\"");
    s += skin::LabelledCheckBox("CheckBox", "Show tips", 20, 184, w - 16);
    s += skin::Button("Level01_1_OK", "OK", (w - skin::kButtonW) / 2, h - 60);
    return s + "}\n";
}

std::string GameHints()
{
    const Layer chain{"figures.png", Figure(74)}, ice{"figures.png", Figure(78)};
    const std::vector<Hint> hints = {
        {"Level01",
         "Welcome!",
         "Click a group of three or more touching figures of one colour to clear it. The figures above fall into "
         "the gap, and new ones come down from the top.",
         {Fig(0), Fig(0), Fig(0)},
         420,
         240,
         0},
        {"Level01_2",
         "Beat the clock",
         "The clock at the top runs while you play: fill the capsule before its hand reaches the end. The menu "
         "button pauses the game; the eye button shows the world behind the board.",
         {{{"gamegui_panel.png", kMenuButton}, {}}, {{"gamegui_panel.png", kEyeButton}, {}}},
         460,
         250},
        {"Level02",
         "Blast",
         "A figure with a burst blows up the figures around it when its group is cleared: nine cells at once.",
         {Fig(24), Fig(27)}},
        {"Level02_1",
         "Bonus figures",
         "Now and then a new figure comes down as a bonus. Clear it together with its group to set it off.",
         {Fig(26), Fig(29)}},
        {"Level03",
         "Line blast",
         "A figure with four arrows clears its row and its column, out to the board's edges, when its group is "
         "cleared.",
         {Fig(38), Fig(40)},
         400,
         230},
        {"Level03_1",
         "Red cells",
         "A red cell must be cleared twice: the first clear on it turns it gold, the second turns it plain.",
         {{{"field_tiles.png", kRedTile}, {}}, {{"field_tiles.png", kGoldTile}, {}}}},
        {"Level04",
         "Walls",
         "Wall blocks do not fall and cannot be clicked. Clear a group right next to a block to break it: every "
         "broken block fills the capsule.",
         {{{"walls01.png", {0, 0, 36, 36}}, {}}, {{"walls01.png", {36, 0, 72, 36}}, {}}},
         400,
         230},
        {"Level05",
         "No new figures",
         "No new figures come down in this level: plan your moves and clear the whole board. Stuck? Press Restart "
         "at the bottom right to set the board up again.",
         {{{"gamegui_panel.png", kRestartButton}, {}, "Restart"}},
         540,
         230},
        {"Level08",
         "Chains",
         "A chained figure stays where it is. Clear a group through it to break its chain, and it falls again.",
         {Fig(3, {chain}), Fig(1, {{"figures.png", Figure(75)}})}},
        {"Level09",
         "Time bonus",
         "A figure with a clock winds the clock back: clear it in a group and you win time.",
         {Fig(50), Fig(52)}},
        {"Level011",
         "Treasure chests",
         "Bring each chest down to the bottom of the board: clear the figures below it. A chest that reaches the "
         "floor is taken and fills the capsule.",
         {{{"figures.png", Figure(72)}, {}}},
         400,
         230},
        {"Level011_1",
         "A way down",
         "A chest slides sideways into a gap below it, like the figures do. When its column is blocked, open a "
         "path beside it.",
         {{{"figures.png", Figure(72)}, {}}},
         400,
         230},
        {"Level13",
         "Colour bomb",
         "Clear a colour bomb with its group, and beams strike every figure of its colour on the board.",
         {Fig(61), Fig(63)}},
        {"Level17",
         "Light figures",
         "Glowing figures count toward the goal: clear each of them in a group, and its light flies to the capsule.",
         {Fig(12), Fig(16)}},
        {"Level111",
         "Frost crystals",
         "A crystal spreads ice over the figures around it. Clear groups beside a crystal to break it, and clear "
         "frozen figures to free them.",
         {{{"figures.png", Figure(76)}, {}}, Fig(2, {ice})},
         400,
         230},
        {"Warning",
         "Misclick!",
         "A click on a lone figure or a pair is a misclick: it clears nothing. Too many misclicks cost 20 seconds "
         "of clock time, and so does closing this warning.",
         {{{"gamehints.png", kBadge}, {}}},
         420,
         240},
    };
    std::string s = GeneratedHeader("media/art/gamepanels.cpp");
    s += "-- The tutorial hints of the first two worlds, one window each, and the misclick warning.\n"
         "-- Each has its OK button (the window's name and \"_OK\") and the tips switch \"CheckBox\".\n";
    for (const Hint& hint : hints) {
        s += "\n";
        s += HintWindow(hint);
        if (hint.name == "Level01")
            s += "\n" + BesideCellHint();
    }
    return s;
}

std::string MedalScript()
{
    std::string s = GeneratedHeader("media/art/gamepanels.cpp");
    s += "-- The statistics' medals: frame 0 an empty socket, frame 1 a medal; the game draws five from\n"
         "-- Pos, " +
         std::to_string(kMedalStep) + " units apart, over the statistics window.\n";
    s += "medals = {\n  Image = \"medal.png\", Pos = " +
         Pair(400 - (4 * kMedalStep + kMedalSize) / 2, kStatY + kMedalsY) + ",\n  Animation = {FramesList = {" +
         ToLua(kMedalUnlit) + ", " + ToLua(kMedalLit) + "}},\n}\n";
    s += "-- The rank for one to five medals, one frame each, drawn centred on Pos.\n";
    s += "rank = {\n  Image = \"medal.png\", Pos = " + Pair(400, kStatY + kRankCentreY) +
         ",\n  Animation = {FramesList = {\n";
    for (int i = 0; i < 5; ++i)
        s += "    " + ToLua(RankFrame(i)) + ", -- " + kRankNames[i] + "\n";
    s += "  }},\n}\n";
    return s;
}

std::string WindowFile(const std::string& body) { return GeneratedHeader("media/art/gamepanels.cpp") + body; }

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Typeface serif("DejaVuSerif-Bold.ttf"), sans("DejaVuSans-Bold.ttf");
        Image medals(256, 512);
        DrawMedal(medals.Cr(), kMedalUnlit.x1 + kMedalSize / 2.0, kMedalUnlit.y1 + kMedalSize / 2.0, false);
        DrawMedal(medals.Cr(), kMedalLit.x1 + kMedalSize / 2.0, kMedalLit.y1 + kMedalSize / 2.0, true);
        for (int i = 0; i < 5; ++i)
            DrawRank(medals, serif, i);
        WritePng(medals, folder + "medal.png");
        WriteTextFile(folder + "medal.lua", MedalScript());

        Image hints(128, 64);
        DrawArrow(hints.Cr());
        DrawBadge(hints.Cr(), sans);
        WritePng(hints, folder + "gamehints.png");

        WriteTextFile(folder + "gamemenu.gui", WindowFile(GameMenu()));
        WriteTextFile(folder + "statistics.gui", WindowFile(Statistics()));
        WriteTextFile(folder + "timeisup.gui", WindowFile(TimeIsUp()));
        WriteTextFile(folder + "tryagain.gui", WindowFile(TryAgain()));
        WriteTextFile(folder + "gamehints.gui", GameHints());
    });
}
