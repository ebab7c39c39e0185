#pragma once
#include "game/board/LevelRecord.h"

class LevelTarget;

// Level files: each level is one record (game/board/LevelRecord.h) that gives the
// board's shape, the cells to clear, the starting figures, the colours, the
// wall look, the time and whether the board refills. Loading one prepares
// the whole board for the level; the game screen loads at every level start
// and restart. Holds no state.
class Level {
public:
    // The clock's first seconds, already used when a level starts.
    static constexpr float kClockScale = 100.0f;
    // A stored time of 0 runs as this many seconds.
    static constexpr int kDefaultTime = 500;

    // Loads the level of gWorld numbered levelIndex + 1 (levelIndex is
    // 0-based, as gLevel) and seeds the random source from the clock. A
    // missing or short file is reported and gives a board without cells, a
    // goal of 0 and 500 seconds; false then.
    static bool Load(int levelIndex, LevelTarget& target);

    // Sets up the board from a record, with the random source as it stands.
    static void Apply(const LevelRecord& record, LevelTarget& target);
};
