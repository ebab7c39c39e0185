#pragma once
// The level file: an 811-byte little-endian record with no header. The game
// loads it and the level compiler writes and checks it, both through this
// one definition.
//   0  i32  clock time T in seconds (0 means 500)
//   4  i32  number of colours + 2
//   8  i32  wall style: index into walls_list
//  12  266  field values, column after column (col * 14 + row)
// 278  266  figure codes, same order
// 544  266  overlays (1 chain, 2 double chain, anything else nothing)
// 810  u8   nonzero: no new figures enter the board
#include "game/board/BoardGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kLevelRecordSize = 811;

struct LevelRecord {
    int32_t time = 0;
    int32_t coloursPlus2 = 0;
    int32_t wallStyle = 0;
    std::array<uint8_t, kFieldSize> field{};
    std::array<uint8_t, kFieldSize> figures{};
    std::array<uint8_t, kFieldSize> overlay{};
    uint8_t noRefill = 0;

    // The stored count less 2, without overflow for any stored value.
    int Colours() const;
    // What the game cannot play, said in a few words (a negative time, a
    // colour count outside 1..6, a figure code that places nothing), or empty for a record it can play. A file
    // of the right size with such values is damaged, not a level.
    std::string FindDamage() const;

    std::vector<uint8_t> Encode() const;
    // Reads the fields in file order from the size bytes of data; fields the
    // data does not hold (wholly or in part) read as 0, and nothing past the
    // data is touched. Gives the number of record bytes that were there.
    size_t Decode(const uint8_t* data, size_t size);

    bool operator==(const LevelRecord&) const = default;
};

// The file of a level: "%ilevel%03d.lev" with the world and the level's
// number from 1, for example "2level007.lev".
std::string LevelFileName(int world, int number);

// What a figure code places.
enum class FigureCodeKind { Empty, Random, Plain, Blast3x3, Line, Bomb, Time, Wall, Light, Bottom, Fixed, Nothing };

struct FigureCode {
    FigureCodeKind kind = FigureCodeKind::Nothing;
    int value = 0; // the colour (1..13), or the wall's frame (0..30)

    // The figure type it places; fixed items are numbered by the loader.
    int Type() const;
    // The figure state it places (before an overlay).
    int State() const;
    // Whether it adds one to the level's goal: walls, light figures and items
    // always, plain and random figures only when nothing refills the board.
    bool CountsTowardGoal(bool noRefill) const;
};

FigureCode ClassifyFigureCode(uint8_t code);

// The type of the n-th fixed item of a level (from 0): 91, 92, ... and 255
// for every item from the 165th on, so that no item wraps to an empty cell.
uint8_t FixedItemType(int n);
