/*
 * Reads a picture's file name from a table field or a list element, and takes only non-empty
 * strings. Any other value that is present is reported with its table's place and written form,
 * and gives no name. Each reader holds a stack guard, which drops the value it pushed.
 */
#include "engine/Script/PictureName.h"

#include "engine/Log/FileReport.h"
#include "engine/Script/LuaPlace.h"
#include "engine/Script/LuaScript.h"

#include <cstdio>
#include <lua.hpp>

namespace {

// The value as data would write it, for the report.
std::string Written(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TNUMBER: {
        char number[40];
        std::snprintf(number, sizeof number, "%.14g", lua_tonumber(state, index));
        return number;
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(state, index) ? "true" : "false";
    case LUA_TSTRING:
        // Only empty text gets here, because non-empty text already returned a name, so it is
        // written as a pair of quotes.
        return "\"\"";
    case LUA_TTABLE:
        return "a table";
    default:
        return lua_typename(state, lua_type(state, index));
    }
}

std::optional<std::string> PictureNameOf(const LuaObject& holder, const LuaObject& value, const std::string& key)
{
    if (value.IsNil())
        return std::nullopt;
    lua_State* const state = value.GetState();
    // The raw type is tested instead of IsString, which would also accept a number such as 42.
    if (lua_type(state, value.GetIndex()) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(state, value.GetIndex(), &length);
        if (length > 0)
            return std::string(text, length);
    }
    ReportBadFile("%s: %s = %s is not a picture's name; no picture is loaded for it", DescribeTable(holder).c_str(),
                  key.c_str(), Written(state, value.GetIndex()).c_str());
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadPictureName(const LuaObject& table, const char* key)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    return PictureNameOf(table, table.GetField(key), key);
}

std::optional<std::string> ReadPictureName(const LuaObject& list, int index)
{
    LuaScript script(list.GetState());
    LuaStackGuard guard(script);
    // Element 3 is named "[3]" in the report.
    return PictureNameOf(list, list.GetElement(index), "[" + std::to_string(index) + "]");
}
