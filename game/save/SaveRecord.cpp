/*
 * Codes record fields as four bytes with the lowest first, and floats by their bit pattern.
 * RecordDamage keeps a running summary of problems and outcomes.
 */
#include "game/save/SaveRecord.h"

#include <bit>
#include <cstring>

// For example, 0x01020304 is appended as 04 03 02 01.
void RecordWriter::PutInt32(int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        mBytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

void RecordWriter::PutByte(uint8_t value) { mBytes.push_back(static_cast<char>(value)); }

void RecordWriter::PutFloat(float value) { PutInt32(std::bit_cast<int32_t>(value)); }

void RecordWriter::PutBytes(const char* bytes, size_t count) { mBytes.append(bytes, count); }

bool RecordReader::GetBytes(char* bytes, size_t count)
{
    if (Remaining() < count) {
        // Jumping to the end makes every later Get fail too, so reading stops at the first short
        // field.
        mOffset = mRecord.size();
        return false;
    }
    std::memcpy(bytes, mRecord.data() + mOffset, count);
    mOffset += count;
    return true;
}

bool RecordReader::GetInt32(int32_t& value)
{
    unsigned char bytes[4];
    if (!GetBytes(reinterpret_cast<char*>(bytes), sizeof bytes))
        return false;
    // The top byte is widened before its shift: promoted to int, a byte of 0x80 or more shifted by
    // 24 would overflow.
    uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    value = static_cast<int32_t>(bits);
    return true;
}

bool RecordReader::GetByte(uint8_t& value) { return GetBytes(reinterpret_cast<char*>(&value), 1); }

bool RecordReader::GetFlag(uint8_t& value)
{
    uint8_t byte;
    if (!GetByte(byte))
        return false;
    value = byte != 0;
    return true;
}

bool RecordReader::GetFloat(float& value)
{
    int32_t bits;
    if (!GetInt32(bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

void RecordDamage::Note(const std::string& what, const std::string& then)
{
    ++mProblems;
    // With five problems, problem reads "a; b; c; and 2 more".
    if (mProblems <= kNamedProblems)
        mNamed += (mNamed.empty() ? "" : "; ") + what;
    problem = mNamed;
    if (mProblems > kNamedProblems)
        problem += "; and " + std::to_string(mProblems - kNamedProblems) + " more";
    // Wrapping both sides in "; " lets only a whole outcome match, not part of a longer one.
    if (("; " + outcome + "; ").find("; " + then + "; ") == std::string::npos)
        outcome += (outcome.empty() ? "" : "; ") + then;
}
