#pragma once
#include <string>
#include <vector>

namespace platform {

// The per-user application-data folder: $XDG_DATA_HOME, else
// ~/.local/share. False (and out untouched) when neither can be found.
bool GetUserDataFolder(std::string& out);

// Makes a folder when it is missing; its parents must exist. False, with
// errno, when it cannot: ENOTDIR when something else holds the name.
bool MakeFolder(const std::string& path);
bool FolderExists(const std::string& path);
// Makes a folder and every missing folder above it. False, with errno and
// why, when one cannot be made: the system's words, naming a folder above
// the one asked for when it is that one, or that a link to nowhere holds a
// folder's name.
bool MakeFolderPath(const std::string& path, std::string& why);
// Appends the names of the folder's regular files (not through links);
// false when it cannot be listed.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names);

} // namespace platform
