/*
 * Converts records to and from their text-mode bytes on disk. Decoding drops each 0x0D that stands
 * directly before 0x0A, so decoding an encoded record gives it back unchanged, stray 0x0D bytes
 * included.
 */
#include "game/save/TextModeCodec.h"

std::string EncodeTextMode(std::string_view record)
{
    std::string stored;
    stored.reserve(record.size() + 8);
    for (char c : record) {
        if (c == '\n')
            stored.push_back('\r');
        stored.push_back(c);
    }
    return stored;
}

std::string DecodeTextMode(std::string_view stored)
{
    std::string record;
    record.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')
            continue; // the pair stands for the 0x0A that follows
        record.push_back(stored[i]);
    }
    return record;
}
