#pragma once
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"

#include <string>

// Tells that a script file that ran holds no table of that name (it is
// missing or of another kind).
void ReportMissingTable(const std::string& file, const std::string& name, const LuaObject& global);

// Runs a script file in a state of its own (a missing file is reported) and
// hands its global table of that name to read. A global that is missing or
// not a table is reported and passed over, unless the file was missing,
// empty or broken, which its read has reported; the state is closed afterwards.
template <typename Read>
void ReadTableFromFile(const std::string& file, const std::string& name, Read read)
{
    LuaScript script;
    script.DoFile(file, true);
    LuaStackGuard guard(script);
    LuaObject table = script.GetGlobal(name);
    if (table.IsTable())
        read(table);
    else if (!script.FileFailed())
        ReportMissingTable(file, name, table);
}
