/*
 * Reads and writes the fixed-layout level record and turns figure codes into what they place.
 * Encode writes the three little-endian integers, then the three cell arrays and the refill byte,
 * in file order. Decode reads the same order through CopyBytes, which zero-fills whatever the data
 * lacks, so a short buffer still fills the whole record. ClassifyFigureCode splits a byte into a
 * kind and a value, from which FigureCode derives the figure type, the state and the goal count.
 */
#include "game/board/LevelRecord.h"

#include "game/board/FigureCell.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// The offsets follow the three 4-byte integers: with a 266-byte field they are 12, 278, 544 and
// 810. The static_assert makes a layout that no longer ends at kLevelRecordSize fail to compile.
constexpr size_t kFieldOffset = 12;
constexpr size_t kFiguresOffset = kFieldOffset + kFieldSize;
constexpr size_t kOverlayOffset = kFiguresOffset + kFieldSize;
constexpr size_t kNoRefillOffset = kOverlayOffset + kFieldSize;
static_assert(kNoRefillOffset + 1 == kLevelRecordSize);

void PutI32(std::vector<uint8_t>& out, int32_t v)
{
    // Written lowest byte first through the unsigned value, so a negative number keeps its bit
    // pattern: -1 becomes FF FF FF FF.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// The bytes [at, at + count) of the data, zero where the data ends first.
void CopyBytes(const uint8_t* data, size_t size, size_t at, uint8_t* out, size_t count)
{
    // held is how much of the requested range lies inside the data. When at is past the end, held
    // is 0 and data is not offset, so no pointer past the buffer is formed. Example: size 800, at
    // 544, count 266 copies 256 bytes and zeroes 10.
    const size_t held = at < size ? std::min(count, size - at) : 0;
    std::copy_n(data + (held ? at : 0), held, out);
    std::fill(out + held, out + count, 0);
}

int32_t GetI32(const uint8_t* data, size_t size, size_t at)
{
    uint8_t bytes[4];
    CopyBytes(data, size, at, bytes, 4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(bytes[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

} // namespace

// The comparison comes before the subtraction, because for INT_MIN or INT_MIN + 1 the subtraction
// would overflow. INT_MIN is returned instead, and FindDamage rejects it.
int LevelRecord::Colours() const { return coloursPlus2 < INT_MIN + 2 ? INT_MIN : coloursPlus2 - 2; }

std::string LevelRecord::FindDamage() const
{
    if (time < 0)
        return "time " + std::to_string(time);
    const int colours = Colours();
    if (colours < 1 || colours > 6)
        return "colour count " + std::to_string(colours);
    for (size_t i = 0; i < kFieldSize; ++i) {
        if (ClassifyFigureCode(figures[i]).kind == FigureCodeKind::Nothing)
            return "figure code " + std::to_string(figures[i]) + " at " + std::to_string(i);
    }
    return {};
}

std::vector<uint8_t> LevelRecord::Encode() const
{
    std::vector<uint8_t> out;
    out.reserve(kLevelRecordSize);
    PutI32(out, time);
    PutI32(out, coloursPlus2);
    PutI32(out, wallStyle);
    out.insert(out.end(), field.begin(), field.end());
    out.insert(out.end(), figures.begin(), figures.end());
    out.insert(out.end(), overlay.begin(), overlay.end());
    out.push_back(noRefill);
    return out;
}

size_t LevelRecord::Decode(const uint8_t* data, size_t size)
{
    time = GetI32(data, size, 0);
    coloursPlus2 = GetI32(data, size, 4);
    wallStyle = GetI32(data, size, 8);
    CopyBytes(data, size, kFieldOffset, field.data(), kFieldSize);
    CopyBytes(data, size, kFiguresOffset, figures.data(), kFieldSize);
    CopyBytes(data, size, kOverlayOffset, overlay.data(), kFieldSize);
    CopyBytes(data, size, kNoRefillOffset, &noRefill, 1);
    // Returns 811 for any longer buffer and size for a short one, so a result below
    // kLevelRecordSize marks a short file.
    return std::min(size, kLevelRecordSize);
}

std::string LevelFileName(int world, int number)
{
    char name[40];
    std::snprintf(name, sizeof name, "%ilevel%03d.lev", world, number);
    return name;
}

// The ranges are tested in ascending order, so each test needs only its upper bound. Example: code
// 20 is Blast3x3 of colour 6. Codes 59..99 and 144..255 fall through to Nothing.
FigureCode ClassifyFigureCode(uint8_t code)
{
    if (code == 0)
        return {FigureCodeKind::Empty, 0};
    if (code == 1)
        return {FigureCodeKind::Random, 0};
    if (code <= 14)
        return {FigureCodeKind::Plain, code - 1};
    if (code <= 25)
        return {FigureCodeKind::Blast3x3, code - 14};
    if (code <= 36)
        return {FigureCodeKind::Line, code - 25};
    if (code <= 47)
        return {FigureCodeKind::Bomb, code - 36};
    if (code <= 58)
        return {FigureCodeKind::Time, code - 47};
    if (code >= 100 && code <= 130)
        return {FigureCodeKind::Wall, code - 100};
    if (code >= 131 && code <= 141)
        return {FigureCodeKind::Light, code - 130};
    if (code == 142)
        return {FigureCodeKind::Bottom, 0};
    if (code == 143)
        return {FigureCodeKind::Fixed, 0};
    return {FigureCodeKind::Nothing, 0};
}

// A coloured kind gives its colour as the type. Empty, Random and Nothing all give kFigureEmpty,
// because a random figure is chosen elsewhere.
int FigureCode::Type() const
{
    switch (kind) {
    case FigureCodeKind::Plain:
    case FigureCodeKind::Blast3x3:
    case FigureCodeKind::Line:
    case FigureCodeKind::Bomb:
    case FigureCodeKind::Time:
    case FigureCodeKind::Light:
        return value;
    case FigureCodeKind::Wall:
        return kFigureWallFirst + value;
    case FigureCodeKind::Bottom:
        return kFigureBottomItem;
    case FigureCodeKind::Fixed:
        return kFigureItemFirst;
    default:
        return kFigureEmpty;
    }
}

int FigureCode::State() const
{
    switch (kind) {
    case FigureCodeKind::Blast3x3:
        return kFigureBlast;
    case FigureCodeKind::Line:
        return kFigureLineBlast;
    case FigureCodeKind::Bomb:
        return kFigureColourBomb;
    case FigureCodeKind::Time:
        return kFigureTimeBonus;
    case FigureCodeKind::Light:
        return kFigureLight;
    default:
        return kFigurePlain;
    }
}

bool FigureCode::CountsTowardGoal(bool noRefill) const
{
    switch (kind) {
    case FigureCodeKind::Random:
    case FigureCodeKind::Plain:
        return noRefill;
    case FigureCodeKind::Wall:
    case FigureCodeKind::Light:
    case FigureCodeKind::Bottom:
    case FigureCodeKind::Fixed:
        return true;
    default:
        return false;
    }
}

// Clamping before the narrowing cast keeps large n at 255 rather than wrapping, and a negative sum
// at 0.
uint8_t FixedItemType(int n) { return static_cast<uint8_t>(std::clamp(kFigureItemFirst + n, 0, 255)); }
