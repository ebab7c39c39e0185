#include "tools/levelc/LevelRecord.h"

#include <cstdio>

namespace levelc {

namespace {

void PutI32(std::vector<uint8_t>& out, int32_t v)
{
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

int32_t GetI32(const std::vector<uint8_t>& in, size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(in[at + i]) << (8 * i);
    return static_cast<int32_t>(u);
}

} // namespace

std::vector<uint8_t> Encode(const LevelRecord& level)
{
    std::vector<uint8_t> out;
    out.reserve(kRecordSize);
    PutI32(out, level.time);
    PutI32(out, level.coloursPlus2);
    PutI32(out, level.wallStyle);
    out.insert(out.end(), level.field.begin(), level.field.end());
    out.insert(out.end(), level.figures.begin(), level.figures.end());
    out.insert(out.end(), level.overlay.begin(), level.overlay.end());
    out.push_back(level.noRefill);
    return out;
}

bool Decode(const std::vector<uint8_t>& bytes, LevelRecord& level, std::string& error)
{
    if (bytes.size() != kRecordSize) {
        error =
            "a level record has " + std::to_string(kRecordSize) + " bytes, this one " + std::to_string(bytes.size());
        return false;
    }
    level.time = GetI32(bytes, 0);
    level.coloursPlus2 = GetI32(bytes, 4);
    level.wallStyle = GetI32(bytes, 8);
    for (int i = 0; i < kCells; ++i) {
        level.field[i] = bytes[12 + i];
        level.figures[i] = bytes[278 + i];
        level.overlay[i] = bytes[544 + i];
    }
    level.noRefill = bytes[810];
    return true;
}

std::string LevelFileName(int world, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%ilevel%03d.lev", world, number);
    return name;
}

FigureCode ClassifyCode(uint8_t code)
{
    if (code == 0)
        return {CodeKind::Empty, 0};
    if (code == 1)
        return {CodeKind::Random, 0};
    if (code <= 14)
        return {CodeKind::Plain, code - 1};
    if (code <= 25)
        return {CodeKind::Blast3x3, code - 14};
    if (code <= 36)
        return {CodeKind::Line, code - 25};
    if (code <= 47)
        return {CodeKind::Bomb, code - 36};
    if (code <= 58)
        return {CodeKind::Time, code - 47};
    if (code >= 100 && code <= 130)
        return {CodeKind::Wall, code - 100};
    if (code >= 131 && code <= 141)
        return {CodeKind::Light, code - 130};
    if (code == 142)
        return {CodeKind::Bottom, 0};
    if (code == 143)
        return {CodeKind::Fixed, 0};
    return {CodeKind::Nothing, 0};
}

} // namespace levelc
