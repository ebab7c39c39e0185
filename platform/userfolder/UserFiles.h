#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

// The small files a program keeps in the user's data folder, read and
// replaced so that no crash, full disk, second copy of the program or odd
// entry in the folder loses or damages one.

enum class UserFileRead {
    Read,       // the whole file is in bytes
    Missing,    // nothing under the name
    Unreadable, // it is there but cannot be read whole (a link to nowhere
                // too); why says what stops it
    Failed,     // the system could not read it this time (no descriptor or
                // memory left, an input/output error): it may read next time
};

// Reads a regular file of at most maxBytes whole. Opened without waiting, so
// a named pipe under the name is reported, not waited on.
UserFileRead ReadUserFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why);

// Replaces the file with the bytes: they go to a new temporary file of this
// write's own beside it ("<name>.tmp.XXXXXX", made exclusively, so nothing
// that already lies under a name, a link or a pipe, is written through), are
// synced, and the temporary file is renamed over the file; then the folder
// is synced. False, with why, errno and the old file untouched, on any
// failure.
bool ReplaceUserFile(const std::string& path, const std::string& bytes, std::string& why);

// Moves the file (or whatever lies under the name) to "<name>.bad", or to
// "<name>.bad2" .. "<name>.bad9" when those are taken, never replacing
// anything. Gives the new path; false, with why, when it cannot be moved.
bool SetAsideUserFile(const std::string& path, std::string& newPath, std::string& why);

// Keeps the file's bytes under "<name>.bad" (or "<name>.bad2" .. "<name>.bad9")
// while the file keeps its own name, so that a save over it can fail, or the
// program stop, without leaving the name empty: a second link to the file,
// or a synced copy where the file system makes no links. Never replaces
// anything. When one of those names holds that file or the same bytes
// already, that one is given and nothing is made. False, with why, when the
// bytes cannot be kept.
bool LinkUserFileAside(const std::string& path, std::string& keptPath, std::string& why);

// Makes an empty regular file under the name only when nothing lies there
// yet (not even a link to nowhere), so no file is ever taken over.
enum class UserFileCreate {
    Made,
    Taken,  // something lies under the name already
    Failed, // why and errno say what stops it
};
UserFileCreate CreateEmptyUserFile(const std::string& path, std::string& why);

// Removes the file; true when it is gone, false with why when it stays.
bool RemoveUserFile(const std::string& path, std::string& why);

// Every write of a user file's bytes, and every open of one for reading or
// to make it, goes through these; tests replace them to make a write stop
// part way, to run a second save in the middle of the first, or to make an
// open fail. Null restores the standard one.
using UserFileWriteFunction = ssize_t (*)(int file, const void* data, size_t size);
void SetUserFileWriteFunction(UserFileWriteFunction write);
using UserFileOpenFunction = int (*)(const char* path, int flags, mode_t mode);
void SetUserFileOpenFunction(UserFileOpenFunction open);
// The second links that keep a file aside are made through this, as
// link(2) makes them; tests replace it to stand for a file system without
// links.
using UserFileLinkFunction = int (*)(const char* from, const char* to);
void SetUserFileLinkFunction(UserFileLinkFunction link);
// Opens through that function, as open(2) does.
int OpenUserFile(const char* path, int flags, mode_t mode);

} // namespace platform
