#include "platform/userfolder/UserFolder.h"

#include "platform/userfolder/UserLink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Why the folder, on the way to the one asked for, could not be made.
std::string FolderProblem(const std::string& folder, const std::string& asked, int error)
{
    // A link to nowhere holds the name: no folder lies behind it, though
    // mkdir says that the name is taken.
    if (error == ENOTDIR) {
        if (const std::string link = DescribeLink(folder); !link.empty())
            return "'" + folder + "' is " + link;
    }
    if (folder != asked)
        return "'" + folder + "': " + std::strerror(error);
    return std::strerror(error);
}

} // namespace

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

bool MakeFolderPath(const std::string& path, std::string& why)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        if (slash != std::string::npos && path[slash - 1] == '/')
            continue;
        const std::string folder = slash == std::string::npos ? path : path.substr(0, slash);
        if (!MakeFolder(folder)) {
            const int error = errno;
            why = FolderProblem(folder, path, error);
            errno = error;
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return false;
    while (const dirent* entry = readdir(listing)) {
        struct stat info;
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            names.emplace_back(entry->d_name);
    }
    closedir(listing);
    return true;
}

} // namespace platform
