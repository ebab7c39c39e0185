#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A save record is built and read field by field, little-endian, with no
// gaps, whatever the machine's own layout of the structure it comes from.
class RecordWriter {
public:
    void PutInt32(int32_t value);
    void PutByte(uint8_t value);
    // A flag is stored as 0 or 1, whatever its byte held.
    void PutFlag(uint8_t value) { PutByte(value != 0); }
    void PutFloat(float value);
    void PutBytes(const char* bytes, size_t count);

    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

// Each Get takes the next field when the record still holds it whole; when
// it does not, the value is left alone, the result is false and the reader
// stays at the end.
class RecordReader {
public:
    explicit RecordReader(std::string_view record) : mRecord(record) {}

    bool GetInt32(int32_t& value);
    bool GetByte(uint8_t& value);
    // A flag reads as 0 or 1: any byte but 0 is set.
    bool GetFlag(uint8_t& value);
    bool GetFloat(float& value);
    bool GetBytes(char* bytes, size_t count);

    size_t Remaining() const { return mRecord.size() - mOffset; }

private:
    std::string_view mRecord;
    size_t mOffset = 0;
};

// What is wrong with a record that was read: the problems found and what
// the game does about them. No problem: the record was whole (or empty, as a
// new player's progress is).
struct RecordDamage {
    std::string problem; // "10 of its 19 bytes; its music volume is not a number"
    std::string outcome; // "its missing fields start anew; such a volume keeps its value"

    explicit operator bool() const { return !problem.empty(); }
    // Adds a problem, so that everything that was not taken is named; an
    // outcome already told is not told again. Past kNamedProblems only
    // their number is kept, as "and 2 more".
    void Note(const std::string& what, const std::string& then);
    static constexpr int kNamedProblems = 3;

private:
    std::string mNamed;
    int mProblems = 0;
};
