/*
 * Registers the game's search directories with the file system manager, and does nothing when that
 * manager does not exist. The "media" directory goes in before any directory from the config
 * table.
 */
#include "game/DataDirectories.h"

#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaTableFile.h"

void AddDataDirectories(const std::string& configFile)
{
    FileSysManager* files = FileSysManager::GetSingleton();
    if (!files)
        return;
    files->AddDirectory("media");

    // The callback reads list elements in order, so the directories are added in the order they
    // appear in the config table.
    ReadTableFromFile(configFile, "FileSysLocal", [files](const LuaObject& list) {
        ForEachElement(list, [files](const LuaObject& element) {
            // Numbers count as their text; other kinds are skipped.
            if (!element.IsString())
                return;
            std::string directory = element.ToString();
            LogManager::Print("%s", directory.c_str());
            files->AddDirectory(directory);
        });
    });
}
