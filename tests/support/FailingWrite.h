#pragma once
#include <cerrno>
#include <cstddef>
#include <sys/types.h>

// What FailingWrite fails with: a full disk unless a test says otherwise.
inline int gWriteError = ENOSPC;

// A write of the save files' bytes that fails at once, with gWriteError.
// Handed to the user files' write function (SetSaveWriteFunction).
inline ssize_t FailingWrite(int, const void*, size_t)
{
    errno = gWriteError;
    return -1;
}
