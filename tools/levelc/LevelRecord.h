#pragma once
// The level file: an 811-byte little-endian record (no header).
//   0  i32  clock time T in seconds (0 means 500)
//   4  i32  number of colours + 2
//   8  i32  wall style: index into walls_list
//  12  266  field values, column after column (col * 14 + row)
// 278  266  figure codes, same order
// 544  266  overlays (1 chain, 2 double chain)
// 810  u8   nonzero: no new figures enter the board
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace levelc {

constexpr int kCols = 19;
constexpr int kRows = 14;
constexpr int kCells = kCols * kRows;
constexpr size_t kRecordSize = 811;

inline int CellIndex(int col, int row) { return col * kRows + row; }

struct LevelRecord {
    int32_t time = 0;
    int32_t coloursPlus2 = 0;
    int32_t wallStyle = 0;
    std::array<uint8_t, kCells> field{};
    std::array<uint8_t, kCells> figures{};
    std::array<uint8_t, kCells> overlay{};
    uint8_t noRefill = 0;

    int Colours() const { return coloursPlus2 - 2; }
    bool operator==(const LevelRecord&) const = default;
};

std::vector<uint8_t> Encode(const LevelRecord& level);
// False with a message when the bytes are not a whole record.
bool Decode(const std::vector<uint8_t>& bytes, LevelRecord& level, std::string& error);

// The file name the game asks for: "%ilevel%03d.lev" (world, level number from 1).
std::string LevelFileName(int world, int number);

// What the game makes of a figure code.
enum class CodeKind { Empty, Random, Plain, Blast3x3, Line, Bomb, Time, Wall, Light, Bottom, Fixed, Nothing };
struct FigureCode {
    CodeKind kind = CodeKind::Nothing;
    int value = 0; // the colour (1..11 or 13), or the wall's frame
};
FigureCode ClassifyCode(uint8_t code);

} // namespace levelc
