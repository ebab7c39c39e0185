/*
 * Lower-cases ASCII text in place and writes whole numbers as decimal text.
 */
#include "engine/Util/StringUtil.h"

void ToLower(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

std::string ToString(int value) { return std::to_string(value); }
std::string ToString(unsigned value) { return std::to_string(value); }
