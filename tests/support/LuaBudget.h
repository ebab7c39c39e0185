#pragma once
#include "engine/Script/LuaScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <string>
#include <vector>

// A memory budget for a script state, to run a script out of memory on
// purpose. Install it with Install; the state must be closed while the
// budget still exists.
struct LuaBudget {
    size_t used = 0;
    size_t limit = 0;

    // From now on the state may hold at most extra bytes more than it does.
    void Install(lua_State* state, size_t extra)
    {
        used = static_cast<size_t>(lua_gc(state, LUA_GCCOUNT, 0)) * 1024 + lua_gc(state, LUA_GCCOUNTB, 0);
        limit = used + extra;
        lua_setallocf(state, &LuaBudget::Alloc, this);
    }

    static void* Alloc(void* user, void* block, size_t oldSize, size_t newSize)
    {
        LuaBudget* budget = static_cast<LuaBudget*>(user);
        size_t old = block ? oldSize : 0;
        if (newSize == 0) {
            std::free(block);
            budget->used -= old;
            return nullptr;
        }
        if (newSize > old && budget->used + (newSize - old) > budget->limit)
            return nullptr;
        void* grown = std::realloc(block, newSize);
        if (grown)
            budget->used = budget->used - old + newSize;
        return grown;
    }
};

// Ends scripts that run too long (loops in data files).
inline void StopRunawayScript(lua_State* state, lua_Debug*) { luaL_error(state, "too many instructions"); }

// The names of the global tables (at most 16) that the script defines, when
// it runs within a budget of time and memory; false when it does not, as
// the engine's readers run data files without limits.
inline bool ScriptTables(const uint8_t* data, size_t size, std::vector<std::string>& names)
{
    LuaBudget budget;
    LuaScript script;
    lua_State* state = script.GetState();
    if (!state)
        return false;
    budget.Install(state, 16 * 1024 * 1024);
    lua_sethook(state, StopRunawayScript, LUA_MASKCOUNT, 1000000);
    if (script.DoBuffer(reinterpret_cast<const char*>(data), size, "fuzz") != 0)
        return false;
    lua_sethook(state, nullptr, 0, 0);
    budget.limit = SIZE_MAX;
    LuaStackGuard guard(script);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    int globals = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, globals) && names.size() < 16) {
        if (lua_type(state, -2) == LUA_TSTRING && lua_istable(state, -1))
            names.emplace_back(lua_tostring(state, -2));
        lua_pop(state, 1);
    }
    return true;
}
