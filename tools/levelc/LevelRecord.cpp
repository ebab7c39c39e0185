#include "tools/levelc/LevelRecord.h"

namespace levelc {

bool Decode(const std::vector<uint8_t>& bytes, LevelRecord& level, std::string& error)
{
    // The compiler writes whole records only; the game reads short ones as zeros.
    if (bytes.size() != kRecordSize) {
        error =
            "a level record has " + std::to_string(kRecordSize) + " bytes, this one " + std::to_string(bytes.size());
        return false;
    }
    level.Decode(bytes.data(), bytes.size());
    return true;
}

} // namespace levelc
