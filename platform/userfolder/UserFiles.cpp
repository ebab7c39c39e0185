#include "platform/userfolder/UserFiles.h"

#include "platform/userfolder/UserLink.h"
#include "platform/userfolder/UserPath.h"
#include "platform/userfolder/UserTemporaries.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

ssize_t StandardWrite(int file, const void* data, size_t size) { return write(file, data, size); }
int StandardOpen(const char* path, int flags, mode_t mode) { return open(path, flags, mode); }
int StandardLink(const char* from, const char* to) { return link(from, to); }

UserFileWriteFunction gUserFileWrite = StandardWrite;
UserFileOpenFunction gUserFileOpen = StandardOpen;
UserFileLinkFunction gUserFileLink = StandardLink;

constexpr int kSetAsideNames = 9;

struct Descriptor {
    int value;
    explicit Descriptor(int descriptor) : value(descriptor) {}
    ~Descriptor()
    {
        if (value >= 0)
            close(value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// The system's trouble rather than the file's: the file may read next time.
UserFileRead Failure(int error, std::string& why)
{
    why = std::strerror(error);
    switch (error) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EIO:
    case EAGAIN:
    case EINTR:
        return UserFileRead::Failed;
    default:
        return UserFileRead::Unreadable;
    }
}

std::string Error(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

// Makes the folder's entries durable after a rename; a failure here loses
// nothing that the rename has not already put in place.
void SyncFolder(const std::string& path)
{
    Descriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.value >= 0)
        fsync(folder.value);
}

bool WriteAll(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = gUserFileWrite(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Renames without ever replacing what lies under the new name.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the no-replace rename: look first.
    struct stat info;
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

std::string SetAsideName(const std::string& path, int n)
{
    return path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
}

// Puts the file under the first of "<name>.bad", "<name>.bad2" ..
// "<name>.bad9" that put can take: it is tried on each name in turn while
// it fails with EEXIST, as it must when the name is taken. False with why
// when it fails otherwise or every name is taken.
bool OntoFreeSetAsideName(const std::string& path, const std::function<bool(const std::string&)>& put,
                          std::string& newPath, std::string& why)
{
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const std::string candidate = SetAsideName(path, n);
        if (put(candidate)) {
            SyncFolder(path);
            newPath = candidate;
            return true;
        }
        if (errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
    }
    why = "every name from " + NameOf(path) + ".bad to " + NameOf(path) + ".bad" + std::to_string(kSetAsideNames) +
          " is taken";
    return false;
}

// The bytes of a regular file, however many.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& why)
{
    return ReadUserFile(path, SIZE_MAX, bytes, why) == UserFileRead::Read;
}

// Makes a new file for writing, exclusively and never through a link:
// whatever holds the name keeps it. -1 with errno when it cannot.
int OpenNew(const std::string& name)
{
    return gUserFileOpen(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Writes the bytes to the file, syncs and closes it. The step that failed
// ("write", "sync", "close"), with errno, or null.
const char* WriteSyncClose(Descriptor& file, const std::string& bytes)
{
    const char* failed = nullptr;
    if (!WriteAll(file.value, bytes))
        failed = "write";
    else if (fsync(file.value) != 0)
        failed = "sync";
    const int error = errno;
    if (close(file.value) != 0 && !failed)
        failed = "close";
    else
        errno = error;
    file.value = -1;
    return failed;
}

// The name holds that very file, or a regular file of the same bytes.
bool HoldsSame(const std::string& name, const struct stat& file, const std::string& bytes)
{
    struct stat info;
    if (lstat(name.c_str(), &info) != 0)
        return false;
    if (info.st_dev == file.st_dev && info.st_ino == file.st_ino)
        return true;
    std::string held, why;
    return S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) == bytes.size() && ReadWhole(name, held, why) &&
           held == bytes;
}

// A new temporary file of this write's own beside the file, its letters
// random, made as OpenNew makes a file; -1 with errno when none can be made.
int OpenNewTemporary(const std::string& path, std::string& temporary)
{
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        unsigned char random[kTemporaryLetters];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        temporary = TemporaryPath(path, random);
        const int file = OpenNew(temporary);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

// The file system makes no second link to this file.
bool NoLinksHere(int error)
{
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV;
}

// A new file of the bytes under a name that nothing holds yet, synced; false
// with errno, and nothing left under the name, when it cannot be made whole.
bool WriteNewFile(const std::string& name, const std::string& bytes)
{
    Descriptor file(OpenNew(name));
    if (file.value < 0)
        return false;
    if (!WriteSyncClose(file, bytes))
        return true;
    const int error = errno;
    unlink(name.c_str());
    errno = error;
    return false;
}

} // namespace

void SetUserFileWriteFunction(UserFileWriteFunction write) { gUserFileWrite = write ? write : StandardWrite; }

void SetUserFileOpenFunction(UserFileOpenFunction open) { gUserFileOpen = open ? open : StandardOpen; }

void SetUserFileLinkFunction(UserFileLinkFunction link) { gUserFileLink = link ? link : StandardLink; }

int OpenUserFile(const char* path, int flags, mode_t mode) { return gUserFileOpen(path, flags, mode); }

UserFileRead ReadUserFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why)
{
    Descriptor file(gUserFileOpen(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (file.value < 0) {
        const int error = errno;
        // A link to nowhere is no file that was never made: someone put it
        // there, and what it stood for is not read.
        if (const std::string link = error == ENOENT ? DescribeLink(path) : ""; !link.empty()) {
            why = "it is " + link;
            return UserFileRead::Unreadable;
        }
        // No file, or no folder to hold one.
        if (error == ENOENT || error == ENOTDIR)
            return UserFileRead::Missing;
        return Failure(error, why);
    }
    struct stat info;
    if (fstat(file.value, &info) != 0)
        return Failure(errno, why);
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return UserFileRead::Unreadable;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        why = tooLarge;
        return UserFileRead::Unreadable;
    }
    std::string stored;
    char buffer[4096];
    for (;;) {
        ssize_t got = read(file.value, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure(errno, why);
        if (got == 0)
            break;
        stored.append(buffer, static_cast<size_t>(got));
        if (stored.size() > maxBytes) {
            why = tooLarge;
            return UserFileRead::Unreadable;
        }
    }
    bytes = std::move(stored);
    return UserFileRead::Read;
}

bool ReplaceUserFile(const std::string& path, const std::string& bytes, std::string& why)
{
    std::string temporary;
    Descriptor file(OpenNewTemporary(path, temporary));
    if (file.value < 0) {
        const int error = errno;
        why = Error("temporary file", error);
        errno = error;
        return false;
    }
    const char* failed = WriteSyncClose(file, bytes);
    if (!failed && rename(temporary.c_str(), path.c_str()) != 0)
        failed = "rename";
    if (failed) {
        const int error = errno;
        unlink(temporary.c_str());
        why = Error(failed, error);
        errno = error;
        return false;
    }
    SyncFolder(path);
    return true;
}

bool SetAsideUserFile(const std::string& path, std::string& newPath, std::string& why)
{
    return OntoFreeSetAsideName(
        path, [&path](const std::string& candidate) { return RenameNoReplace(path, candidate) == 0; }, newPath, why);
}

bool LinkUserFileAside(const std::string& path, std::string& keptPath, std::string& why)
{
    struct stat file;
    if (lstat(path.c_str(), &file) != 0) {
        why = std::strerror(errno);
        return false;
    }
    std::string bytes;
    if (!ReadWhole(path, bytes, why))
        return false;
    // A run that stopped before the file was replaced, or whose save of it
    // failed, kept it already.
    for (int n = 1; n <= kSetAsideNames; ++n) {
        if (HoldsSame(SetAsideName(path, n), file, bytes)) {
            keptPath = SetAsideName(path, n);
            return true;
        }
    }
    const bool regular = S_ISREG(file.st_mode);
    auto keep = [&](const std::string& candidate) {
        // A second link costs no room for the bytes, so it is made on a full
        // disk too; a link to a link would keep no bytes.
        if (regular && gUserFileLink(path.c_str(), candidate.c_str()) == 0)
            return true;
        return (!regular || NoLinksHere(errno)) && WriteNewFile(candidate, bytes);
    };
    return OntoFreeSetAsideName(path, keep, keptPath, why);
}

UserFileCreate CreateEmptyUserFile(const std::string& path, std::string& why)
{
    Descriptor file(OpenNew(path));
    if (file.value >= 0)
        return UserFileCreate::Made;
    if (errno == EEXIST)
        return UserFileCreate::Taken;
    why = std::strerror(errno);
    return UserFileCreate::Failed;
}

bool RemoveUserFile(const std::string& path, std::string& why)
{
    if (unlink(path.c_str()) == 0 || errno == ENOENT) {
        SyncFolder(path);
        return true;
    }
    why = std::strerror(errno);
    return false;
}

} // namespace platform
