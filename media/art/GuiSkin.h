// The GUI skin's parts in "gui_skin.png" (drawn by media/art/gui.cpp) and the
// window-file entries that use them, shared by every recipe that writes a
// ".gui" window in the skin. Widgets are written as positional entries, so
// their order is the order of drawing and of the events.
#pragma once

#include <string>

#include "tools/imagegen/SpriteScript.h"

namespace skin {

using art::FrameRect;
using art::ToLua;

// The parts in the picture (512 x 256).
constexpr const char* kImage = "gui_skin.png";
constexpr int kCorner = 32;
constexpr FrameRect kFrame{0, 0, 96, 96};
constexpr FrameRect kButton[3] = {{96, 0, 256, 40}, {96, 40, 256, 80}, {96, 80, 256, 120}};
constexpr FrameRect kUnchecked{256, 0, 284, 28}, kChecked{284, 0, 312, 28};
constexpr FrameRect kUp[3] = {{320, 0, 344, 24}, {344, 0, 368, 24}, {368, 0, 392, 24}};
constexpr FrameRect kDown[3] = {{320, 24, 344, 48}, {344, 24, 368, 48}, {368, 24, 392, 48}};
constexpr FrameRect kTrack{0, 128, 200, 144}, kFull{0, 144, 200, 160}, kThumb{200, 128, 216, 152};
constexpr FrameRect kList{256, 48, 456, 168};
constexpr FrameRect kHover{0, 168, 180, 188}, kSelect{0, 188, 180, 208};
constexpr FrameRect kEdit{256, 176, 456, 208};
constexpr FrameRect kEmblem{464, 0, 512, 48};

constexpr int kButtonW = 160, kButtonH = 40, kCheckSize = 28;

// Text colours of the skin: titles gold, body text warm white, values bright gold.
constexpr const char* kTitleColour = "{1, 0.9, 0.6, 1}";
constexpr const char* kBodyColour = "{1, 0.97, 0.9, 1}";
constexpr const char* kValueColour = "{1, 0.84, 0.36, 1}";

inline std::string Pair(int x, int y) { return "{" + std::to_string(x) + ", " + std::to_string(y) + "}"; }

inline std::string Quad(int x1, int y1, int x2, int y2) { return ToLua(FrameRect{x1, y1, x2, y2}); }

// The opening of a window framed by the skin: `w` x `h`, at `pos`; centred on
// it when `centred`, else with its top-left corner there. Close it with "}\n".
inline std::string Window(const std::string& name, int x, int y, int w, int h, bool centred)
{
    return name + " = {\n  Image = \"" + kImage + "\", SrcRect = " + ToLua(kFrame) + ", Pos = " + Pair(x, y) +
           (centred ? ", HAlign = \"center\", VAlign = \"center\"" : "") + ",\n  WinEx = {WinSize = " + Pair(w, h) +
           ", AngleScrSize = " + Pair(kCorner, kCorner) + "},\n";
}

// A text of the window. `align` holds the caption's alignment keys.
inline std::string Text(const std::string& name, const std::string& font, const std::string& caption,
                        const FrameRect& area, const std::string& align, const char* colour = kBodyColour)
{
    return "  {Type = \"text\", Name = \"" + name + "\", Font = \"" + font + "\",\n   Caption = \"" + caption +
           "\",\n   TextArea = " + ToLua(area) + (align.empty() ? "" : ", " + align) + ", Colour = " + colour + "},\n";
}

// A title across the window's top, in the large font.
inline std::string Title(const std::string& name, const std::string& caption, int w, int y = 22)
{
    return Text(name, "gui_large.fnt", caption, {0, y, w, y + 36}, "HAlign = \"center\", VAlign = \"center\"",
                kTitleColour);
}

// A button in the skin's three looks, 160 x 40, with its caption centred.
inline std::string Button(const std::string& name, const std::string& caption, int x, int y)
{
    return "  {Type = \"button\", Name = \"" + name + "\", Image = \"" + kImage + "\", Pos = " + Pair(x, y) +
           ",\n   Normal = " + ToLua(kButton[0]) + ", Over = " + ToLua(kButton[1]) +
           ", Pressed = " + ToLua(kButton[2]) + ",\n   Caption = \"" + caption +
           "\", SoundHover = \"gui_hover\", SoundPressed = \"gui_click\",\n"
           "   TextNormal = {Font = \"gui_small.fnt\", TextArea = {0, 0, 160, 40}, HAlign = \"center\", VAlign = "
           "\"center\"},\n"
           "   TextOver = {Font = \"gui_small.fnt\", TextArea = {0, 0, 160, 40}, HAlign = \"center\", VAlign = "
           "\"center\", Colour = {1, 0.95, 0.7, 1}},\n"
           "   TextPressed = {Font = \"gui_small.fnt\", TextArea = {0, 2, 160, 42}, HAlign = \"center\", VAlign = "
           "\"center\"}},\n";
}

inline std::string CheckBox(const std::string& name, int x, int y)
{
    return "  {Type = \"checkbox\", Name = \"" + name + "\", Image = \"" + kImage + "\", Pos = " + Pair(x, y) +
           ", Checked = " + ToLua(kChecked) + ", Unchecked = " + ToLua(kUnchecked) + "},\n";
}

// A check box with its label to the right, both on one 28-unit row.
inline std::string LabelledCheckBox(const std::string& name, const std::string& label, int x, int y, int labelRight)
{
    return CheckBox(name, x, y) + Text(name + "_Label", "gui_small.fnt", label,
                                       {x + kCheckSize + 8, y, labelRight, y + kCheckSize}, "VAlign = \"center\"");
}

inline std::string Slider(const std::string& name, int x, int y)
{
    return "  {Type = \"slider\", Name = \"" + name + "\", Image = \"" + kImage + "\", Pos = " + Pair(x, y) +
           ", Track = " + ToLua(kTrack) + ", Full = " + ToLua(kFull) + ", Thumb = " + ToLua(kThumb) + "},\n";
}

// A picture of the window: `rect` of `image`, its top-left corner at (x, y) of the window.
inline std::string Picture(const std::string& name, const std::string& image, const FrameRect& rect, int x, int y)
{
    return "  {Type = \"image\", Name = \"" + name + "\", Image = \"" + image + "\", SrcRect = " + ToLua(rect) +
           ", Pos = " + Pair(x, y) + "},\n";
}

} // namespace skin
