#pragma once

// Reading the art of the data directory the build writes (build/media) for
// the art checks: Lua data files run in a plain Lua 5.1 state with only the
// libraries the engine opens, pictures decode through the art kit's readers.
#include <lua.hpp>

#include <string>
#include <vector>

#include "tools/imagegen/ImageFiles.h"

namespace artdata {

inline std::string MediaPath(const std::string& name) { return std::string(ORV_BINARY_DIR) + "/media/" + name; }

struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }
};

// A Lua state with one data file run in it; Error() is empty when it ran.
// A name is looked up in build/media; a path with a '/' is taken as it is.
class Script {
public:
    explicit Script(const std::string& name) : mState(luaL_newstate())
    {
        std::string path = name.find('/') == std::string::npos ? MediaPath(name) : name;
        for (lua_CFunction open : {luaopen_base, luaopen_math, luaopen_string, luaopen_table}) {
            lua_pushcfunction(mState, open);
            lua_call(mState, 0, 0);
        }
        if (luaL_loadfile(mState, path.c_str()) != 0 || lua_pcall(mState, 0, 0, 0) != 0) {
            mError = lua_tostring(mState, -1) ? lua_tostring(mState, -1) : "error";
            lua_settop(mState, 0);
        }
    }
    ~Script() { lua_close(mState); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    lua_State* L() const { return mState; }
    const std::string& Error() const { return mError; }

    // Pushes global.key1.key2... (nil when a step is missing); returns the Lua type.
    int Push(const std::vector<std::string>& path) const
    {
        lua_getglobal(mState, path[0].c_str());
        for (size_t i = 1; i < path.size(); ++i) {
            if (!lua_istable(mState, -1)) {
                lua_pop(mState, 1);
                lua_pushnil(mState);
                break;
            }
            lua_getfield(mState, -1, path[i].c_str());
            lua_remove(mState, -2);
        }
        return lua_type(mState, -1);
    }

    std::string String(const std::vector<std::string>& path) const
    {
        std::string value = Push(path) == LUA_TSTRING ? lua_tostring(mState, -1) : "";
        lua_pop(mState, 1);
        return value;
    }

    double Number(const std::vector<std::string>& path, double missing = -1) const
    {
        double value = Push(path) == LUA_TNUMBER ? lua_tonumber(mState, -1) : missing;
        lua_pop(mState, 1);
        return value;
    }

    // The positional entries of a table of number lists, such as frames or glyphs.
    std::vector<std::vector<double>> Rows(const std::vector<std::string>& path) const
    {
        std::vector<std::vector<double>> rows;
        if (Push(path) == LUA_TTABLE) {
            for (int i = 1;; ++i) {
                lua_rawgeti(mState, -1, i);
                if (!lua_istable(mState, -1)) {
                    lua_pop(mState, 1);
                    break;
                }
                std::vector<double> row;
                for (int j = 1;; ++j) {
                    lua_rawgeti(mState, -1, j);
                    bool number = lua_type(mState, -1) == LUA_TNUMBER;
                    if (number)
                        row.push_back(lua_tonumber(mState, -1));
                    lua_pop(mState, 1);
                    if (!number)
                        break;
                }
                rows.push_back(row);
                lua_pop(mState, 1);
            }
        }
        lua_pop(mState, 1);
        return rows;
    }

private:
    lua_State* mState;
    std::string mError;
};

// The frames of an animated sprite table as the engine builds them: the grid
// of FramesCols × FramesRows cells over the whole picture (NumFrames of them),
// or the FramesList when there is one.
inline std::vector<Rect> SpriteFrames(const Script& script, const std::string& table, int pictureWidth,
                                      int pictureHeight)
{
    std::vector<Rect> frames;
    auto list = script.Rows({table, "Animation", "FramesList"});
    if (!list.empty()) {
        for (auto& row : list)
            if (row.size() >= 4)
                frames.push_back({row[0], row[1], row[2], row[3]});
        return frames;
    }
    int cols = static_cast<int>(script.Number({table, "Animation", "FramesCols"}, 1));
    int rows = static_cast<int>(script.Number({table, "Animation", "FramesRows"}, 1));
    int count = static_cast<int>(script.Number({table, "Animation", "NumFrames"}, cols * rows));
    cols = cols < 1 ? 1 : cols;
    rows = rows < 1 ? 1 : rows;
    int cw = pictureWidth / cols, ch = pictureHeight / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (static_cast<int>(frames.size()) < count)
                frames.push_back({double(c * cw), double(r * ch), double(c * cw + cw), double(r * ch + ch)});
    return frames;
}

inline art::Image ReadPicture(const std::string& name)
{
    std::string path = MediaPath(name);
    return name.size() > 4 && name.substr(name.size() - 4) == ".jpg" ? art::ReadJpeg(path) : art::ReadPng(path);
}

// Share of pixels of the rectangle whose alpha is above the threshold.
inline double Coverage(const art::Image& picture, const Rect& r, double threshold = 0.5)
{
    int inside = 0, total = 0;
    for (int y = int(r.y1); y < int(r.y2); ++y)
        for (int x = int(r.x1); x < int(r.x2); ++x) {
            ++total;
            if (picture.Alpha(x, y) > threshold)
                ++inside;
        }
    return total ? double(inside) / total : 0.0;
}

} // namespace artdata
