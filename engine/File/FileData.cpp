/*
 * Holds bytes in a malloc'd buffer with a read cursor running from mPos to mEnd; Allocate and
 * Create free any earlier buffer first, and Read advances the cursor.
 */
#include "engine/File/FileData.h"

#include "engine/Util/Assert.h"

#include <cstdlib>
#include <cstring>
#include <utility>

FileData::FileData(FileData&& other) noexcept { Swap(other); }

FileData& FileData::operator=(FileData&& other) noexcept
{
    if (this != &other) {
        // Freeing before the swap leaves other empty instead of holding this object's old buffer.
        Free();
        Swap(other);
    }
    return *this;
}

void FileData::Swap(FileData& other) noexcept
{
    std::swap(mData, other.mData);
    std::swap(mPos, other.mPos);
    std::swap(mEnd, other.mEnd);
    std::swap(mSize, other.mSize);
}

char* FileData::Create(uint32_t size, const void* source)
{
    VELTRANE_CHECK(size != 0, "size==0");
    if (!Allocate(size))
        return nullptr;
    if (source && size)
        std::memcpy(mData, source, size);
    return mData;
}

char* FileData::Allocate(uint32_t size)
{
    Free();
    mData = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
    if (!mData)
        return nullptr;
    mSize = size;
    mPos = mData;
    mEnd = mData + size;
    // The extra byte past mEnd zero-terminates the data, so text can be used as a C string.
    mData[size] = '\0';
    return mData;
}

uint32_t FileData::Read(void* destination, uint32_t length)
{
    if (!mPos)
        return 0;
    size_t left = static_cast<size_t>(mEnd - mPos);
    // For example, with 10 bytes left and a length of 16, it copies 10 and returns 10; at the end
    // it returns 0.
    uint32_t count = left < length ? static_cast<uint32_t>(left) : length;
    if (count)
        std::memcpy(destination, mPos, count);
    mPos += count;
    return count;
}

void FileData::Free()
{
    std::free(mData);
    mData = nullptr;
    mPos = nullptr;
    mEnd = nullptr;
    mSize = 0;
}
