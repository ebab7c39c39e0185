#include "platform/userfolder/UserFolderLock.h"

#include "platform/userfolder/UserFiles.h"
#include "platform/userfolder/UserLink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

UserFolderLock::~UserFolderLock() { Unlock(); }

UserFolderLock::Result UserFolderLock::Lock(const std::string& lockFile, std::string& why)
{
    Unlock();
    // Opened for writing, so a folder where the file cannot be made is found now.
    int file = OpenUserFile(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int writeError = errno;
    if (file < 0 && (writeError == EACCES || writeError == EPERM)) {
        // A lock file that this user may not write (read-only, another
        // owner's) locks as well through a descriptor for reading.
        file = OpenUserFile(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
        if (file < 0 && errno == ENOENT) {
            // There is none, and the folder refused to make it.
            why = std::strerror(writeError);
            return Result::Failed;
        }
    }
    if (file < 0) {
        const int error = errno;
        // Never opened through a link, whose refusal would read as a loop.
        const std::string link = error == ELOOP ? DescribeLink(lockFile) : "";
        why = link.empty() ? std::strerror(error) : "it is " + link;
        // Something lies under the name that is no file this user can open:
        // the folder itself may well take the saves.
        const bool there = error == EACCES || error == EPERM || error == ELOOP || error == EISDIR;
        return there ? Result::Unavailable : Result::Failed;
    }
    int locked;
    do
        locked = flock(file, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        mFile = file;
        return Result::Locked;
    }
    const int error = errno;
    close(file);
    why = std::strerror(error);
    if (error == EWOULDBLOCK)
        return Result::Taken;
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP ? Result::Unsupported : Result::Failed;
}

void UserFolderLock::Unlock()
{
    if (mFile >= 0)
        close(mFile); // the lock goes with the last descriptor of its open
    mFile = -1;
}

} // namespace platform
