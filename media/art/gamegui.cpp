// The game screen's top panel: the strip above the board with the clock's
// window, plaques for the score and the level and two buttons; the clock's
// turning dial and its hand; the goal capsule with its filling; the small
// restart window; the prompt that waits for a click; and "gamegui.gui", which
// places them. The rectangles live
// here once, for the pictures and the file.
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

using Box = FrameRect;

const Rgba kGold = Hex(0xe8c26a), kGoldDark = Hex(0x8a5a1c);

// ---- The panel picture (1024 x 256) ----
const Box kPanel{0, 0, 800, 66};
constexpr double kDialX = 392, kDialRadius = 58; // the clock's window, centred on the screen's top edge
const Box kScorePlate{92, 8, 292, 48}, kLevelPlate{500, 8, 640, 48};
const Box kMenu[3] = {{0, 80, 72, 120}, {72, 80, 144, 120}, {144, 80, 216, 120}};
const Box kEye[3] = {{224, 80, 272, 120}, {272, 80, 320, 120}, {320, 80, 368, 120}};
const Box kRestart[3] = {{0, 128, 150, 168}, {150, 128, 300, 168}, {300, 128, 450, 168}};
const Box kRestartPlate{0, 176, 170, 236};
// Where things sit on the screen, relative to their window.
const int kMenuPos[2] = {14, 8}, kEyePos[2] = {712, 8};
const int kRestartWindow[2] = {578, 539}, kRestartButton[2] = {10, 10};
// The prompt sits in the middle of the board's place, in the skin's frame.
const int kPromptCentre[2] = {364, 322};
constexpr int kPromptW = 360, kPromptH = 76;

// ---- The dial (128 x 128) and the hand (16 x 52) ----
constexpr int kDialSize = 128, kHandW = 16, kHandH = 52;

// ---- The capsule picture (256 x 512) ----
// Frame 2 (the filling's columns) must start at the top of the picture: the
// game cuts it by rows from y 0. Frame 4 holds layout numbers only.
constexpr int kInnerW = 40, kInnerH = 416;
const Box kFill{0, 0, kInnerW, kInnerH};            // frame 2
const Box kEmpty{kInnerW, 0, 2 * kInnerW, kInnerH}; // frame 1
const Box kTube{96, 0, 176, 440};                   // frame 0
const Box kSurface{176, 0, 256, 40};                // frame 3: drawn from half its height above the level
const Box kLayout{20, 12, 6, 6};                    // frame 4: filling offset (20, 12), 6 above and 6 below its travel
const int kCapsulePos[2] = {730, 90};

void DrawPanel(cairo_t* cr)
{
    cairo_save(cr);
    // The band, with a lobe round the clock's window.
    cairo_new_path(cr);
    RoundedRect(cr, kPanel.x1, -12, kPanel.W(), 64, 12);
    cairo_new_sub_path(cr);
    cairo_arc(cr, kDialX, 0, kDialRadius + 7, 0, M_PI);
    SetLinear(cr, 0, 0, 0, 66, {{0, Hex(0x4a2a78)}, {0.7, Hex(0x2a1448)}, {1, Hex(0x1a0c30)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    cairo_move_to(cr, 0, 50.5);
    cairo_line_to(cr, kDialX - kDialRadius - 7, 50.5);
    cairo_move_to(cr, kDialX + kDialRadius + 7, 50.5);
    cairo_line_to(cr, 800, 50.5);
    cairo_stroke(cr);
    cairo_arc(cr, kDialX, 0, kDialRadius + 5, 0, M_PI);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The window itself is clear: the dial turns behind it.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Circle(cr, kDialX, 0, kDialRadius);
    cairo_fill(cr);
    cairo_restore(cr);

    for (const Box& plate : {kScorePlate, kLevelPlate}) {
        cairo_save(cr);
        RoundedRect(cr, plate.x1, plate.y1, plate.W(), plate.H(), 10);
        cairo_set_source_rgba(cr, 0.06, 0.02, 0.12, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void DrawButtonFace(cairo_t* cr, const Box& b, int look)
{
    const Rgba top[3] = {Hex(0x7a4cc0), Hex(0x9a6ae0), Hex(0x3a1f68)};
    const Rgba bottom[3] = {Hex(0x3c1f70), Hex(0x5a34a0), Hex(0x5a34a0)};
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 2, b.y1 + 2, b.W() - 4, b.H() - 4, 9);
    SetLinear(cr, 0, b.y1, 0, b.y2, {{0, top[look]}, {1, bottom[look]}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    const Rgba edge = look == 1 ? Hex(0xfff0b0) : kGold;
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawMenuButton(cairo_t* cr, const Box& b, int look)
{
    DrawButtonFace(cr, b, look);
    cairo_save(cr);
    const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0 + (look == 2 ? 1 : 0);
    cairo_set_source_rgb(cr, 1.0, 0.93, 0.7);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - 14, cy + 7 * i);
        cairo_line_to(cr, cx + 14, cy + 7 * i);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawEyeButton(cairo_t* cr, const Box& b, int look)
{
    DrawButtonFace(cr, b, look);
    cairo_save(cr);
    const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0 + (look == 2 ? 1 : 0);
    cairo_move_to(cr, cx - 15, cy);
    cairo_curve_to(cr, cx - 6, cy - 11, cx + 6, cy - 11, cx + 15, cy);
    cairo_curve_to(cr, cx + 6, cy + 11, cx - 6, cy + 11, cx - 15, cy);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.96, 0.85);
    cairo_fill(cr);
    Circle(cr, cx, cy, 5.5);
    SetRadial(cr, cx - 1, cy - 1, 0.5, cx, cy, 5.5, {{0, Hex(0x9ae0ff)}, {1, Hex(0x1a5a9a)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawRestartButton(cairo_t* cr, const Box& b, int look)
{
    DrawButtonFace(cr, b, look);
    cairo_save(cr);
    // A circling arrow at the left; the caption is written by the window's font.
    const double cx = b.x1 + 24, cy = (b.y1 + b.y2) / 2.0 + (look == 2 ? 1 : 0);
    cairo_set_source_rgb(cr, 1.0, 0.93, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, cx, cy, 9, 0.6, 2 * M_PI - 0.3);
    cairo_stroke(cr);
    Polygon(cr, {{cx + 9 + 5, cy - 6}, {cx + 9 - 5, cy - 6}, {cx + 9, cy + 1}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawRestartPlate(cairo_t* cr)
{
    const Box& b = kRestartPlate;
    cairo_save(cr);
    RoundedRect(cr, b.x1 + 1, b.y1 + 1, b.W() - 2, b.H() - 2, 14);
    cairo_set_source_rgba(cr, 0.12, 0.06, 0.22, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The dial turns with the hand, so the half seen through the panel's window
// slides from its calm blue side to its red side as the level's time runs out.
void DrawDial(Image& dial)
{
    cairo_t* cr = dial.Cr();
    const double c = kDialSize / 2.0, r = c - 2;
    cairo_save(cr);
    Circle(cr, c, c, r);
    SetLinear(cr, c - r, 0, c + r, 0,
              {{0, Hex(0x3a7ad8)}, {0.4, Hex(0x58b878)}, {0.65, Hex(0xe8c23a)}, {1, Hex(0xd83a2a)}});
    cairo_fill(cr);
    Circle(cr, c, c, r);
    SetRadial(cr, c, c, 0, c, c, r, {{0, Hex(0xffffff, 0.35)}, {0.7, Hex(0xffffff, 0.0)}, {1, Hex(0x000000, 0.35)}});
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12.0, inner = i % 3 == 0 ? r - 12 : r - 7;
        cairo_set_line_width(cr, i % 3 == 0 ? 3 : 1.5);
        cairo_move_to(cr, c + std::cos(a) * inner, c + std::sin(a) * inner);
        cairo_line_to(cr, c + std::cos(a) * (r - 2), c + std::sin(a) * (r - 2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The hand hangs down from its pivot, 3 pixels below its top.
void DrawHand(Image& hand)
{
    cairo_t* cr = hand.Cr();
    const double cx = kHandW / 2.0;
    cairo_save(cr);
    Polygon(cr, {{cx, kHandH - 1.0}, {cx + 3.5, 10}, {cx, 1}, {cx - 3.5, 10}});
    SetLinear(cr, cx - 4, 0, cx + 4, 0, {{0, Hex(0xfff6d8)}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill(cr);
    Circle(cr, cx, 3, 3);
    cairo_set_source_rgb(cr, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawCapsule(Image& capsule)
{
    cairo_t* cr = capsule.Cr();
    cairo_save(cr);
    // Frame 2: the glowing liquid, lighter towards its middle columns.
    cairo_rectangle(cr, kFill.x1, kFill.y1, kFill.W(), kFill.H());
    SetLinear(
        cr, kFill.x1, 0, kFill.x2, 0,
        {{0, Hex(0x1a8a5a)}, {0.35, Hex(0x6af0b0)}, {0.5, Hex(0xb8ffd8)}, {0.65, Hex(0x6af0b0)}, {1, Hex(0x1a8a5a)}});
    cairo_fill(cr);
    // Frame 1: the empty glass, dark and faintly lit.
    cairo_rectangle(cr, kEmpty.x1, kEmpty.y1, kEmpty.W(), kEmpty.H());
    SetLinear(cr, kEmpty.x1, 0, kEmpty.x2, 0,
              {{0, Hex(0x100818, 0.9)}, {0.5, Hex(0x2a1a40, 0.75)}, {1, Hex(0x100818, 0.9)}});
    cairo_fill(cr);
    // Frame 3: the filling's bright surface across the tube's inside. The frame is
    // drawn from the capsule's top, so the surface lies the filling's offset lower.
    const double sx = kSurface.x1 + kLayout.x1 + kInnerW / 2.0, sy = kSurface.y1 + kSurface.H() / 2.0 + kLayout.y1;
    Ellipse(cr, sx, sy, kInnerW / 2.0, 6);
    SetRadial(cr, sx, sy, 0, sx, sy, kInnerW / 2.0,
              {{0, Hex(0xf0fff8)}, {0.6, Hex(0x9affd0, 0.9)}, {1, Hex(0x3ad890, 0.0)}});
    cairo_fill(cr);
    cairo_restore(cr);

    // Frame 0: the glass tube and its gold caps, clear where the filling shows.
    const Box& t = kTube;
    const double ix = t.x1 + kLayout.x1, iy = t.y1 + kLayout.y1;
    cairo_save(cr);
    RoundedRect(cr, ix - 6, iy - 4, kInnerW + 12, kInnerH + 8, 14);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, 0.7);
    cairo_stroke(cr);
    // A glint down the glass.
    cairo_rectangle(cr, ix + 6, iy + 10, 4, kInnerH - 20);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    for (double capY : {double(t.y1), double(t.y2 - 18)}) {
        RoundedRect(cr, t.x1 + 4, capY, t.W() - 8, 18, 7);
        SetLinear(cr, 0, capY, 0, capY + 18, {{0, Hex(0xfff0b0)}, {0.5, kGold}, {1, kGoldDark}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

std::string Button(const std::string& name, const Box (&looks)[3], const int (&pos)[2], const std::string& caption)
{
    std::string s = "  {Type = \"button\", Name = \"" + name + "\", Image = \"gamegui_panel.png\", Pos = {" +
                    std::to_string(pos[0]) + ", " + std::to_string(pos[1]) + "},\n   Normal = " + ToLua(looks[0]) +
                    ", Over = " + ToLua(looks[1]) + ", Pressed = " + ToLua(looks[2]) +
                    ", SoundHover = \"gui_hover\", SoundPressed = \"gui_click\"";
    if (!caption.empty()) {
        const std::string area = "TextArea = {40, 0, " + std::to_string(looks[0].W()) + ", " +
                                 std::to_string(looks[0].H()) + "}, HAlign = \"center\", VAlign = \"center\"";
        s += ",\n   Caption = \"" + caption + "\",\n   TextNormal = {Font = \"gui_small.fnt\", " + area +
             "},\n   TextOver = {Font = \"gui_small.fnt\", " + area + ", Colour = {1, 0.95, 0.7, 1}},\n" +
             "   TextPressed = {Font = \"gui_small.fnt\", " + area + "}";
    }
    return s + "},\n";
}

std::string Text(const std::string& name, const Box& area, const std::string& caption)
{
    return "  {Type = \"text\", Name = \"" + name + "\", Font = \"gui_large.fnt\", Caption = \"" + caption +
           "\",\n   TextArea = " + ToLua(area) +
           ", HAlign = \"center\", VAlign = \"center\", Colour = {1, 0.9, 0.6, 1}},\n";
}

std::string GameGui()
{
    std::string s = GeneratedHeader("media/art/gamegui.cpp");
    s += "-- The strip above the board: the clock's window, the total score, the level and two buttons.\n"
         "-- It slides up out of the screen; widgets are positional entries, drawn in this order.\n";
    s += "TopPanel = {\n  Image = \"gamegui_panel.png\", SrcRect = " + ToLua(kPanel) + ", Pos = {0, 0},\n";
    s += Text("Game_Score", kScorePlate, "0");
    s += Text("Game_Level", kLevelPlate, "1-1");
    s += Button("Game_GameMenu", kMenu, kMenuPos, "");
    s += Button("Game_Eye", kEye, kEyePos, "");
    s += "}\n\n";
    s += "-- The button that starts the level again, at the bottom right; it slides out to the right.\n";
    s += "RestartLevel = {\n  Image = \"gamegui_panel.png\", SrcRect = " + ToLua(kRestartPlate) + ", Pos = {" +
         std::to_string(kRestartWindow[0]) + ", " + std::to_string(kRestartWindow[1]) + "},\n";
    s += Button("Restart_Restart", kRestart, kRestartButton, "Restart");
    s += "}\n\n";
    s += "-- The prompt over the world while the game waits for a click to start or resume a level, and\n"
         "-- over the cave's big book once the game is won (its texts leave the prompt's place free).\n";
    s += skin::Window("Continue", kPromptCentre[0], kPromptCentre[1], kPromptW, kPromptH, true);
    s += skin::Text("Continue_Text", "gui_large.fnt", "Click to continue", {0, 0, kPromptW, kPromptH},
                    "HAlign = \"center\", VAlign = \"center\"", skin::kTitleColour);
    s += "}\n\n";
    s += "-- The goal capsule. Frames: 0 the tube over everything, 1 its empty inside, 2 the filling's\n"
         "-- columns, 3 the filling's surface; frame 4 is never drawn: the filling's offset in the tube\n"
         "-- (x1, y1), and the heights above (x2) and below (y2) its travel.\n";
    s += "Capsule = {\n  Image = \"capsule.png\", Pos = {" + std::to_string(kCapsulePos[0]) + ", " +
         std::to_string(kCapsulePos[1]) + "}, SrcRect = " + ToLua(kTube) + ",\n  Animation = {FramesList = {" +
         ToLua(kTube) + ", " + ToLua(kEmpty) + ", " + ToLua(kFill) + ", " + ToLua(kSurface) + ", " + ToLua(kLayout) +
         "}},\n}\n\n";
    s += "-- The clock: the dial turns about its centre on the screen's top edge, the hand about its upper end.\n";
    s += "GameTime = {Image = \"gamegui_dial.png\", Pos = {" + Number(kDialX) + ", 0}}\n";
    s += "GameTimeArrow = {Image = \"gamegui_hand.png\", Pos = {" + Number(kDialX) + ", 0}}\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    return RunRecipe(argc, argv, [](const std::string& folder) {
        Image panel(1024, 256);
        cairo_t* cr = panel.Cr();
        DrawPanel(cr);
        for (int look = 0; look < 3; ++look) {
            DrawMenuButton(cr, kMenu[look], look);
            DrawEyeButton(cr, kEye[look], look);
            DrawRestartButton(cr, kRestart[look], look);
        }
        DrawRestartPlate(cr);
        WritePng(panel, folder + "gamegui_panel.png");

        Image dial(kDialSize, kDialSize);
        DrawDial(dial);
        WritePng(dial, folder + "gamegui_dial.png");
        Image hand(kHandW, kHandH);
        DrawHand(hand);
        WritePng(hand, folder + "gamegui_hand.png");
        Image capsule(256, 512);
        DrawCapsule(capsule);
        WritePng(capsule, folder + "capsule.png");
        WriteTextFile(folder + "gamegui.gui", GameGui());
    });
}
