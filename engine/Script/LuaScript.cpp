#include "engine/Script/LuaScript.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/FileReport.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LuaPlace.h"
#include "engine/Util/Assert.h"
#include "engine/Util/StringUtil.h"

#include <cstdio>
#include <lua.hpp>

namespace {

// The libraries a data file may use, opened in this order.
int OpenLibraries(lua_State* state)
{
    const struct {
        const char* name;
        lua_CFunction open;
    } libraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_DBLIBNAME, luaopen_debug},
    };
    for (const auto& library : libraries) {
        lua_pushcfunction(state, library.open);
        lua_pushstring(state, library.name);
        lua_call(state, 1, 0);
    }
    return 0;
}

// The results of the interpreter in use, as this engine numbers them.
int StatusOf(int status)
{
    switch (status) {
    case 0:
        return 0;
    case LUA_ERRSYNTAX:
        return LuaScript::kSyntaxError;
    case LUA_ERRMEM:
        return LuaScript::kMemoryError;
    case LUA_ERRERR:
        return LuaScript::kHandlerError;
    default:
        return LuaScript::kRunError;
    }
}

} // namespace

LuaScript::LuaScript() : mState(lua_open()), mOwned(true)
{
    // The openers run protected: a failure closes the state instead of ending the program.
    if (mState && lua_cpcall(mState, OpenLibraries, nullptr) != 0) {
        lua_close(mState);
        mState = nullptr;
    }
    if (!mState)
        ReportAssert(kEngineModule, "Error Initializing luan", __FILE__, __LINE__);
}

LuaScript::LuaScript(lua_State* state) : mState(state), mOwned(false) {}

LuaScript::~LuaScript()
{
    if (mOwned && mState)
        lua_close(mState);
}

int LuaScript::DoFile(const std::string& name, bool assertIfMissing)
{
    std::string lowered = name;
    ToLower(lowered);
    mFileFailed = true;
    FileData data;
    FileSysManager* files = FileSysManager::GetSingleton();
    if (!files || !files->FindFileData(lowered, data)) {
        if (!assertIfMissing)
            LogManager::Print("File not load: %s", lowered.c_str());
        else if (!files || files->GetReportedFiles().Note(lowered))
            ReportAssert(kEngineModule, "File not load: " + lowered, __FILE__, __LINE__);
        return 0;
    }
    ReportedFaults& reported = files->GetReportedFiles();
    const int status = Run(data.GetData(), data.GetSize(), lowered, !reported.Has(lowered));
    // Running out of memory is no fault of the file: it is told every time.
    if (status != 0 && status != kMemoryError)
        reported.Note(lowered);
    // The file system has reported an empty file.
    mFileFailed = status != 0 || data.GetSize() == 0;
    return status;
}

int LuaScript::DoBuffer(const char* data, size_t size, const std::string& chunkName)
{
    return Run(data, size, chunkName, true);
}

int LuaScript::Run(const char* data, size_t size, const std::string& chunkName, bool tell)
{
    if (!mState)
        return kMemoryError;
    if (size > 0 && data[0] == LUA_SIGNATURE[0]) {
        // Precompiled chunks are not checked by the interpreter: never run one.
        if (tell)
            ReportBadFile("%s: precompiled chunks are not read", chunkName.c_str());
        return kSyntaxError;
    }
    if (!lua_checkstack(mState, 1))
        return kMemoryError;
    int top = lua_gettop(mState);
    // Readers that report a bad value name the file it came from.
    RememberScriptFile(mState, chunkName);
    std::string source = "@" + chunkName;
    int status = luaL_loadbuffer(mState, data, size, source.c_str());
    if (status == 0)
        status = lua_pcall(mState, 0, 0, 0);
    if (status != 0) {
        if (status == LUA_ERRMEM) {
            ReportAssert(kEngineModule, "LUA_ERRMEM", __FILE__, __LINE__);
        } else if (tell) {
            const char* message = lua_isstring(mState, -1) ? lua_tostring(mState, -1) : "(no message)";
            ReportBadFile("%s", message);
        }
    }
    lua_settop(mState, top);
    return StatusOf(status);
}

LuaObject LuaScript::GetGlobal(const std::string& name)
{
    if (!mState || !lua_checkstack(mState, 1))
        return {};
    lua_pushlstring(mState, name.data(), name.size());
    // Raw, like every other read: a metatable a script set on its globals
    // never runs while the program reads.
    lua_rawget(mState, LUA_GLOBALSINDEX);
    return {mState, lua_gettop(mState)};
}

LuaObject LuaScript::GetGlobals()
{
    if (!mState || !lua_checkstack(mState, 1))
        return {};
    lua_pushvalue(mState, LUA_GLOBALSINDEX);
    return {mState, lua_gettop(mState)};
}

int LuaScript::GetTop() const { return mState ? lua_gettop(mState) : 0; }

LuaObject LuaScript::GetStackObject(int index) { return {mState, index}; }

bool LuaScript::PushNil()
{
    if (!mState || !lua_checkstack(mState, 1))
        return false;
    lua_pushnil(mState);
    return true;
}

int LuaScript::Next(int tableIndex)
{
    if (!mState || !LuaObject(mState, tableIndex).IsTable() || tableIndex >= lua_gettop(mState))
        return 0;
    if (!lua_checkstack(mState, 2))
        return 0;
    return lua_next(mState, tableIndex);
}

void LuaScript::Pop()
{
    if (mState && lua_gettop(mState) > 0)
        lua_settop(mState, -2);
}

LuaStackGuard::LuaStackGuard(const LuaScript& script) : mState(script.GetState()), mTop(script.GetTop()) {}

LuaStackGuard::~LuaStackGuard()
{
    if (mState && lua_gettop(mState) > mTop)
        lua_settop(mState, mTop);
}
