#include "platform/userfolder/UserFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool GetUserDataFolder(std::string& out)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') { // relative values are to be ignored
        out = xdg;
        return true;
    }
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !home[0])
        return false;
    std::string folder = std::string(home) + "/.local/share";
    // ~/.local/share may not exist yet on a fresh account.
    MakeFolder(std::string(home) + "/.local");
    MakeFolder(folder);
    out = folder;
    return true;
}

bool FolderExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const std::string& path)
{
    if (FolderExists(path))
        return true;
    if (mkdir(path.c_str(), 0700) == 0)
        return true;
    if (errno == EEXIST) {
        // Made by another copy of the game between the look and the mkdir.
        if (FolderExists(path))
            return true;
        // Something that is no folder (a file, a link to nowhere) holds the name.
        errno = ENOTDIR;
    }
    return false;
}

bool MakeFolderPath(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (slash > 0 && path[slash - 1] != '/' && !MakeFolder(path.substr(0, slash)))
            return false;
    }
    return MakeFolder(path);
}

} // namespace platform
