/*
 * Reads a required text field, and reports the caller's file and line when the field is missing or
 * is neither text nor a number.
 */
#include "engine/Script/LuaRequired.h"

#include "engine/Script/LuaScript.h"
#include "engine/Util/Assert.h"

std::string ReadRequiredString(const LuaObject& table, const char* key, const char* operation, const char* file,
                               int line)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    LuaObject value = table.GetField(key);
    // The returned string is built before the guard drops the pushed field.
    if (value.IsString())
        return value.ToString();
    ReportAssert(kEngineModule, std::string("Teg '") + key + "' not found. (" + operation + ")", file, line);
    return {};
}
