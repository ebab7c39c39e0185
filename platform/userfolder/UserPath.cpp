/*
 * Splits a path at its last slash into the folder that holds the entry and the entry's name.
 */
#include "platform/userfolder/UserPath.h"

namespace platform {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at position 0 gives the root as folder, never an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace platform
