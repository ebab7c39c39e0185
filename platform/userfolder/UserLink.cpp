/*
 * Tells what symbolic link lies under a name: lstat sees the link itself, readlink reads its
 * target, and stat follows it to see what lies at its end.
 */
#include "platform/userfolder/UserLink.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string DescribeLink(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return "";
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    const std::string to = length > 0 ? std::string(target, static_cast<size_t>(length)) : "?";
    // Only ENOENT through the link counts as nothing at its end; a loop or a refused folder adds
    // no clause.
    const bool nowhere = stat(path.c_str(), &info) != 0 && errno == ENOENT;
    return "a link to '" + to + "'" + (nowhere ? ", which does not exist" : "");
}

} // namespace platform
