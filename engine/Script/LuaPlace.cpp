#include "engine/Script/LuaPlace.h"

#include <cctype>
#include <cstdio>
#include <lua.hpp>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The registry entry that holds the name of the file a state runs.
const char kFileKey[] = "veltrane.file";
// The search for a table looks this many tables deep and at this many entries
// in all: data files nest a few levels, and a report must never hang on a
// script that builds a huge or deep table.
constexpr int kMaxDepth = 8;
constexpr int kMaxEntries = 50000;

bool IsName(std::string_view key)
{
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0])))
        return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The key at index as a step of a path. Keys are only read, never converted:
// they are still in use by the traversal.
std::string KeyStep(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        const std::string key(text, length);
        return IsName(key) ? "." + key : "[\"" + key + "\"]";
    }
    case LUA_TNUMBER: {
        char step[40];
        std::snprintf(step, sizeof step, "[%.14g]", lua_tonumber(state, index));
        return step;
    }
    default:
        return "[?]";
    }
}

struct Search {
    lua_State* state = nullptr;
    int target = 0; // absolute index of the table looked for
    int entries = 0;
    std::unordered_set<const void*> seen;
    std::vector<std::string> steps; // innermost first
};

// Looks for the target among the values of the table at index, depth first;
// true with the keys down to it in steps. The stack is as it was either way.
bool FindIn(Search& search, int table, int depth)
{
    lua_State* const state = search.state;
    if (!lua_checkstack(state, 3))
        return false;
    lua_pushnil(state);
    while (lua_next(state, table)) {
        const int value = lua_gettop(state);
        if (++search.entries > kMaxEntries) {
            lua_pop(state, 2);
            return false;
        }
        if (lua_type(state, value) == LUA_TTABLE) {
            bool found = lua_rawequal(state, value, search.target) != 0;
            if (!found && depth < kMaxDepth && search.seen.insert(lua_topointer(state, value)).second)
                found = FindIn(search, value, depth + 1);
            if (found) {
                search.steps.push_back(KeyStep(state, value - 1));
                lua_pop(state, 2);
                return true;
            }
        }
        lua_pop(state, 1);
    }
    return false;
}

// The table's "Name" when it is text.
std::string NameOf(lua_State* state, int table)
{
    if (!lua_checkstack(state, 1))
        return {};
    lua_pushstring(state, "Name");
    lua_rawget(state, table);
    std::string name;
    if (lua_type(state, -1) == LUA_TSTRING)
        name = lua_tostring(state, -1);
    lua_pop(state, 1);
    return name;
}

} // namespace

void RememberScriptFile(lua_State* state, const std::string& file)
{
    if (!state || !lua_checkstack(state, 2))
        return;
    lua_pushstring(state, kFileKey);
    lua_pushlstring(state, file.data(), file.size());
    lua_rawset(state, LUA_REGISTRYINDEX);
}

std::string GetScriptFile(lua_State* state)
{
    if (!state || !lua_checkstack(state, 1))
        return {};
    lua_pushstring(state, kFileKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    std::string file;
    if (lua_type(state, -1) == LUA_TSTRING)
        file = lua_tostring(state, -1);
    lua_pop(state, 1);
    return file;
}

std::string DescribeTable(const LuaObject& table)
{
    lua_State* const state = table.GetState();
    const std::string file = state ? GetScriptFile(state) : std::string();
    const std::string source = file.empty() ? "a script" : file;
    if (!state || !table.IsTable() || !lua_checkstack(state, 1))
        return source;

    const int top = lua_gettop(state);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    const int globals = lua_gettop(state);
    Search search;
    search.state = state;
    search.target = table.GetIndex();
    search.seen.insert(lua_topointer(state, globals));
    const bool isGlobals = lua_rawequal(state, globals, table.GetIndex()) != 0;
    const bool found = !isGlobals && FindIn(search, globals, 0);
    const std::string name = NameOf(state, table.GetIndex());
    lua_settop(state, top);

    if (isGlobals)
        return source;
    if (!found)
        return "a table " + (name.empty() ? std::string() : "\"" + name + "\" ") + "of " + source;
    std::string place;
    for (auto step = search.steps.rbegin(); step != search.steps.rend(); ++step)
        place += *step;
    // A global is named as it is written.
    if (place[0] == '.')
        place.erase(0, 1);
    if (!name.empty())
        place += " \"" + name + "\"";
    return source + ": " + place;
}
