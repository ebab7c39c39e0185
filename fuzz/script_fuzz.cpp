// Runs arbitrary bytes as a data script and reads everything it defined the
// way the engine's readers do: no input may crash, hang or leak.
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/Moveable.h"
#include "platform/messagebox/MessageBox.h"
#include "support/LuaBudget.h"

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>

namespace {

constexpr int kMaxDepth = 4;

void Read(const LuaObject& value, int depth)
{
    std::string text = value.IsString() ? value.ToString() : "";
    volatile int whole = value.IsNumber() ? ClampToInt(value.ToNumber()) : 0;
    (void)whole;
    if (!value.IsTable() || depth >= kMaxDepth)
        return;
    float f[9];
    value.GetFloats2(f[0], f[1]);
    value.GetFloats3(f[0], f[1], f[2]);
    value.GetFloats4(f[0], f[1], f[2], f[3]);
    value.GetFloats5(f[0], f[1], f[2], f[3], f[4]);
    value.GetFloats6(f[0], f[1], f[2], f[3], f[4], f[5]);
    value.GetFloats9(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    LuaScript script(value.GetState());
    for (const char* key : {"Name", "Pos", "Image", "Type", "List2", "List3", "FileSysLocal"}) {
        LuaStackGuard guard(script);
        Read(value.GetField(key), depth + 1);
    }
    // Every table may be a key path.
    Moveable path;
    path.ReadScript(value);
    Vector2 point;
    for (int i = 0; i < 4; ++i)
        path.Update(0.37f, point);
    ForEachElement(value, [depth](const LuaObject& element) { Read(element, depth + 1); });
    ForEachValue(value, [depth](const LuaObject& entry) { Read(entry, depth + 1); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        platform::SetMessageBoxSink([](const std::string&, const std::string&) { return platform::kMessageBoxOk; });
        return true;
    }();
    (void)quiet;

    // The script's memory is limited, so an input cannot take the machine.
    LuaBudget budget;
    LuaScript script;
    lua_State* state = script.GetState();
    if (!state)
        return 0;
    // The script may not take its limits away.
    static const char kLocked[] = "debug.sethook = nil";
    script.DoBuffer(kLocked, sizeof kLocked - 1, "limits");
    budget.Install(state, 16 * 1024 * 1024);
    lua_sethook(state, StopRunawayScript, LUA_MASKCOUNT, 1000000);

    script.DoBuffer(reinterpret_cast<const char*>(data), size, "fuzz.lua");

    // Reading is not limited: the engine's readers never run out of memory.
    lua_sethook(state, nullptr, 0, 0);
    budget.limit = SIZE_MAX;
    LuaStackGuard guard(script);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    LuaObject globals(state, lua_gettop(state));
    ForEachValue(globals, [](const LuaObject& value) { Read(value, 0); });
    return 0;
}
