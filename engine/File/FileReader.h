#pragma once
#include <cstddef>
#include <cstdint>

// A data file held open to be read piece by piece, for data used a little at
// a time over minutes (a streamed sound reads a few kilobytes a pass), so
// that its bytes need not stay in memory. It owns its descriptor: it can be
// moved but never copied, and closes the file when it goes.
class FileReader {
public:
    FileReader() = default;
    ~FileReader() { Close(); }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;

    // Takes over an open descriptor of a regular file of size bytes.
    void Adopt(int descriptor, uint32_t size);
    void Close();

    bool IsOpen() const { return mDescriptor >= 0; }
    // The size the file had when it was opened.
    uint32_t GetSize() const { return mSize; }
    // Up to count bytes from offset on; the count read. Short at the end of
    // the file, and on a read error or a file cut short since it was opened
    // (the caller sees that as the end of its data).
    size_t ReadAt(uint64_t offset, void* into, size_t count) const;

private:
    int mDescriptor = -1;
    uint32_t mSize = 0;
};
