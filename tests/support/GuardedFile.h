#pragma once
#include <cerrno>
#include <fcntl.h>
#include <string>

// One file whose opens are refused (EACCES) as for a file of another owner
// or a read-only one, which the tests, run as root, cannot make: every open
// for writing, or every open at all. Handed to the user files' open
// function (platform::SetUserFileOpenFunction, SetSaveOpenFunction).
struct GuardedFile {
    std::string path;
    bool noOpenAtAll = false;
};
inline GuardedFile gGuardedFile;

inline int GuardedOpen(const char* path, int flags, mode_t mode)
{
    if (path == gGuardedFile.path && (gGuardedFile.noOpenAtAll || (flags & O_ACCMODE) != O_RDONLY)) {
        errno = EACCES;
        return -1;
    }
    return open(path, flags, mode);
}
