#pragma once
#include <cstddef>
#include <cstdlib>
#include <lua.hpp>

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
