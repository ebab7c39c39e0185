// The windows the game draws in a framed panel (every window of a ".gui" file
// with a WinEx size: the menu's dialogs, the options, the game's panels and
// hints, the prompt, the episode window): the panel inside the frame is
// opaque, so a window shown over another hides the texts under it.
#include "ArtData.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using artdata::Script;

struct FramedWindow {
    std::string file, name, image;
    artdata::Rect frame;
    double cornerW = 0, cornerH = 0;
};

std::vector<std::string> GuiFiles()
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(artdata::MediaPath("").c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".gui")
                files.push_back(name);
        }
        closedir(dir);
    }
    return files;
}

// The numbers of a positional table at the top of the stack; empty when it is no table.
std::vector<double> Numbers(lua_State* L)
{
    std::vector<double> numbers;
    for (int i = 1; lua_istable(L, -1); ++i) {
        lua_rawgeti(L, -1, i);
        const bool number = lua_type(L, -1) == LUA_TNUMBER;
        if (number)
            numbers.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
        if (!number)
            break;
    }
    return numbers;
}

std::vector<FramedWindow> FramedWindows()
{
    std::vector<FramedWindow> windows;
    for (const std::string& file : GuiFiles()) {
        Script script(file);
        EXPECT_EQ(script.Error(), "") << file;
        lua_State* L = script.L();
        std::vector<std::string> names;
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
            if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1))
                names.push_back(lua_tostring(L, -2));
        lua_pop(L, 1);
        for (const std::string& name : names) {
            script.Push({name, "WinEx", "AngleScrSize"});
            const std::vector<double> corner = Numbers(L);
            lua_pop(L, 1);
            script.Push({name, "SrcRect"});
            const std::vector<double> rect = Numbers(L);
            lua_pop(L, 1);
            if (corner.size() != 2 || rect.size() != 4)
                continue;
            windows.push_back({file,
                               name,
                               script.String({name, "Image"}),
                               {rect[0], rect[1], rect[2], rect[3]},
                               corner[0],
                               corner[1]});
        }
    }
    return windows;
}

} // namespace

TEST(WindowFrames, ThePanelInsideEveryFrameIsOpaque)
{
    const std::vector<FramedWindow> windows = FramedWindows();
    ASSERT_GE(windows.size(), 20u) << "the dialogs, options and game panels are framed windows";
    for (const FramedWindow& w : windows) {
        SCOPED_TRACE(w.file + ": " + w.name);
        ASSERT_FALSE(w.image.empty());
        const art::Image picture = artdata::ReadPicture(w.image);
        ASSERT_GT(w.frame.Width(), 2 * w.cornerW);
        ASSERT_GT(w.frame.Height(), 2 * w.cornerH);
        // Half a corner in from the frame's edge lies inside the border, over
        // the panel: no texel there lets the screen under it through.
        int seeThrough = 0;
        for (int y = int(w.frame.y1 + w.cornerH / 2); y < int(w.frame.y2 - w.cornerH / 2); ++y)
            for (int x = int(w.frame.x1 + w.cornerW / 2); x < int(w.frame.x2 - w.cornerW / 2); ++x)
                seeThrough += picture.Alpha(x, y) < 254.5 / 255.0;
        EXPECT_EQ(seeThrough, 0);
    }
}
