#pragma once
#include <cstdint>

// A file read whole into memory: its bytes in one block with a NUL behind
// them (so text can be handed on as a C string), and a read cursor.
// It owns the block; it can be moved but never copied.
class FileData {
public:
    FileData() = default;
    ~FileData() { Free(); }
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;
    FileData(FileData&& other) noexcept;
    FileData& operator=(FileData&& other) noexcept;

    // A new block of size bytes (the old one is freed first), filled from
    // source when it is given, with a NUL behind it; the cursor at its start.
    // Reports "size==0" for an empty block and goes on. Null, and the data
    // left empty, when the block cannot be allocated.
    char* Create(uint32_t size, const void* source);
    // As Create with no source, without the report: for a file whose reader
    // has said already that it is empty, in words that name it.
    char* Allocate(uint32_t size);
    // Copies up to length bytes from the cursor on and advances it; the count
    // copied, below length when the data ran out.
    uint32_t Read(void* destination, uint32_t length);
    // Frees the block; the data is empty afterwards, cursor included.
    void Free();

    char* GetData() const { return mData; }
    uint32_t GetSize() const { return mSize; }

private:
    void Swap(FileData& other) noexcept;

    char* mData = nullptr;
    char* mPos = nullptr;
    char* mEnd = nullptr;
    uint32_t mSize = 0;
};
