/*
 * Checks that a screen's media file exists before its loader reads it. The name is lowered and
 * looked up by the file system, and a miss is logged with the screen's name. Without a file
 * system, the file counts as present.
 */
#include "game/screens/ScreenData.h"

#include "engine/File/FileReader.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Util/StringUtil.h"

bool InScreenData(const std::string& file, const char* screen)
{
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    if (!files)
        return true;
    // The loaders look data files up by their lower-case names.
    std::string name = file;
    ToLower(name);
    FileReader reader;
    if (files->FindFile(name, reader))
        return true;
    LogManager::PrintIfOpen("No %s in the data: the %s goes without it", file.c_str(), screen);
    return false;
}
