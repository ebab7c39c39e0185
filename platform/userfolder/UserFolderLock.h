#pragma once
#include <string>

namespace platform {

// One running copy of a program per folder: an advisory lock (flock) on a
// file in the folder, held while the object holds it. The system lets it go
// when the process ends, however it ends, so a crash leaves no stale lock.
class UserFolderLock {
public:
    enum class Result {
        Locked,
        Taken,       // another open of the file, in this process or another, holds the lock
        Failed,      // the lock file cannot be made (the folder refuses it, or is missing); why says what stops it
        Unavailable, // something lies under the name that this user cannot open (another owner's file, a
                     // link, a folder); why says what stops it
        Unsupported, // the file system keeps no such locks; why says so
    };

    UserFolderLock() = default;
    ~UserFolderLock();
    UserFolderLock(const UserFolderLock&) = delete;
    UserFolderLock& operator=(const UserFolderLock&) = delete;

    // Makes the lock file when it is missing (never through a link) and
    // takes its lock without waiting; a lock file that this user may read
    // but not write is locked through a descriptor for reading.
    Result Lock(const std::string& lockFile, std::string& why);
    void Unlock();
    bool IsLocked() const { return mFile >= 0; }

private:
    int mFile = -1;
};

} // namespace platform
