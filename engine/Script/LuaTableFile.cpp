/*
 * Reports a global table that a script file lacks, with a different message when the global exists
 * but is not a table.
 */
#include "engine/Script/LuaTableFile.h"

#include "engine/Log/FileReport.h"

void ReportMissingTable(const std::string& file, const std::string& name, const LuaObject& global)
{
    if (global.IsNil())
        ReportBadFile("%s: no table '%s'; it is read as empty", file.c_str(), name.c_str());
    else
        ReportBadFile("%s: '%s' is not a table; it is read as empty", file.c_str(), name.c_str());
}
