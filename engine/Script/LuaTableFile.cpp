#include "engine/Script/LuaTableFile.h"

#include "engine/File/FileReader.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/FileReport.h"
#include "engine/Util/StringUtil.h"

void ReportMissingTable(const std::string& file, const std::string& name, const LuaObject& global)
{
    if (global.IsNil()) {
        // Script files are looked up by their lower-case names.
        std::string lowered = file;
        ToLower(lowered);
        FileReader reader;
        FileSysManager* files = FileSysManager::GetSingleton();
        if (!files || !files->FindFile(lowered, reader))
            return;
        ReportBadFile("%s: no table '%s'; it is read as empty", file.c_str(), name.c_str());
        return;
    }
    ReportBadFile("%s: '%s' is not a table; it is read as empty", file.c_str(), name.c_str());
}
