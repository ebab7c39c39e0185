#pragma once
#include <string>

// The game's search directories: "media" first, then those that the table
// FileSysLocal of the script configFile lists, in its order. Each added
// directory is logged.
void AddDataDirectories(const std::string& configFile);
