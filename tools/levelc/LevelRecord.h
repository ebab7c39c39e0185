#pragma once
// The level compiler's names for the game's level record (game/board/LevelRecord.h),
// which is the one definition of the file's layout.
#include "game/board/LevelRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelc {

constexpr int kCols = kFieldCols;
constexpr int kRows = kFieldRows;
constexpr int kCells = kFieldSize;
constexpr size_t kRecordSize = kLevelRecordSize;

inline int CellIndex(int col, int row) { return FieldIndex(col, row); }

using ::LevelFileName;
using ::LevelRecord;
using CodeKind = ::FigureCodeKind;
using ::FigureCode;

inline std::vector<uint8_t> Encode(const LevelRecord& level) { return level.Encode(); }
// False with a message when the bytes are not a whole record.
bool Decode(const std::vector<uint8_t>& bytes, LevelRecord& level, std::string& error);

inline FigureCode ClassifyCode(uint8_t code) { return ClassifyFigureCode(code); }

} // namespace levelc
