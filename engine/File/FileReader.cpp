/*
 * Owns a read-only descriptor and the size the file had when it was opened, and reads ranges of it
 * with pread, which takes the offset on each call and leaves the descriptor's own position alone.
 * A move hands the descriptor over and leaves the source closed, so only one object ever closes
 * it.
 */
#include "engine/File/FileReader.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

FileReader::FileReader(FileReader&& other) noexcept
    : mDescriptor(std::exchange(other.mDescriptor, -1)), mSize(std::exchange(other.mSize, 0))
{
}

FileReader& FileReader::operator=(FileReader&& other) noexcept
{
    if (this != &other) {
        // The descriptor held until now is closed first, or it would leak.
        Close();
        mDescriptor = std::exchange(other.mDescriptor, -1);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

void FileReader::Adopt(int descriptor, uint32_t size)
{
    Close();
    mDescriptor = descriptor;
    mSize = size;
}

void FileReader::Close()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
    mDescriptor = -1;
    mSize = 0;
}

size_t FileReader::ReadAt(uint64_t offset, void* into, size_t count) const
{
    if (mDescriptor < 0 || offset >= mSize)
        return 0;
    // Reads stop at the size from opening: size 100, offset 90 and count 20 read at most 10 bytes.
    if (count > mSize - offset)
        count = static_cast<size_t>(mSize - offset);
    size_t done = 0;
    while (done < count) {
        ssize_t got =
            pread(mDescriptor, static_cast<char*>(into) + done, count - done, static_cast<off_t>(offset + done));
        // A read cut off by a signal is tried again; an error, or zero bytes from a file shortened
        // since, ends the read short.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}
