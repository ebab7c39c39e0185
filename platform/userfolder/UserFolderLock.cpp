#include "platform/userfolder/UserFolderLock.h"

#include "platform/userfolder/UserFiles.h"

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
    // Opened for writing, so a folder that cannot be written is found now.
    const int file = OpenUserFile(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        why = std::strerror(errno);
        return Result::Failed;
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
