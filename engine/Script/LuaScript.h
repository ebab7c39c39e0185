#pragma once
#include "engine/Script/LuaObject.h"

#include <cstddef>
#include <string>

struct lua_State;

// One script interpreter state, opened here (and closed with this object) or
// borrowed from a caller. Data files are scripts that define global tables;
// after a file has run the program only reads data from it.
class LuaScript {
public:
    // Results of running a script; 0 is success.
    static constexpr int kRunError = 1;
    static constexpr int kSyntaxError = 3;
    static constexpr int kMemoryError = 4;
    static constexpr int kHandlerError = 5;

    // A new state with the base (with coroutines), table, math, string and
    // debug libraries; no input/output, operating-system or package library.
    // Reports "Error Initializing luan" when no state can be made; every read
    // then gives nil.
    LuaScript();
    // Wraps a caller's state without owning it.
    explicit LuaScript(lua_State* state);
    ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    lua_State* GetState() const { return mState; }

    // Runs a script file found through the file system under its lower-cased
    // name. A missing file is reported ("File not load: <name>") when
    // assertIfMissing, else logged, and gives 0 like success; otherwise the
    // result of DoBuffer. Globals a script set before an error stay set.
    // A file is reported missing or failing once a run: a later read of it
    // fails the same way in silence.
    int DoFile(const std::string& name, bool assertIfMissing);
    // Whether the file of the last DoFile could not be used whole: it is
    // missing, empty, or failed as it ran. That was reported, at the file's
    // first read in the run, so a reader need not tell what the file lacks.
    bool FileFailed() const { return mFileFailed; }
    // Runs script text. Precompiled chunks are refused (a syntax error).
    // Reports "LUA_ERRMEM" when memory runs out; other errors are silent
    // but for a line on standard error.
    int DoBuffer(const char* data, size_t size, const std::string& chunkName);

    // The global of that name; nil when there is none.
    LuaObject GetGlobal(const std::string& name);
    // The table of the globals, for readers that read a file's globals as keys.
    LuaObject GetGlobals();
    int GetTop() const;
    LuaObject GetStackObject(int index);

    // Traversal: PushNil, then while Next(table index) is nonzero the entry's
    // key and value are on the stack (value on top): read the value, never
    // convert the key, and Pop the value. Next gives 0 at the end, and when
    // the index is not a table or the stack cannot grow.
    bool PushNil();
    int Next(int tableIndex);
    void Pop();

private:
    // DoBuffer, telling of a faulty script only when tell is set.
    int Run(const char* data, size_t size, const std::string& chunkName, bool tell);

    lua_State* mState = nullptr;
    bool mOwned = false;
    bool mFileFailed = false;
};

// Restores the stack height it found when it goes out of scope.
class LuaStackGuard {
public:
    explicit LuaStackGuard(const LuaScript& script);
    ~LuaStackGuard();
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

private:
    lua_State* mState;
    int mTop;
};
