#pragma once
#include "tools/levelc/LevelRecord.h"

namespace levelc {

struct Shift {
    int cols = 0, rows = 0;
};

// A level without refill (a puzzle) is drawn where its cells are: a small
// block written at the bottom of the text would sit under a wide empty sky.
// Moves the puzzle's cells, figures and overlays together so that their block
// is centred on the board (an odd cell left over goes right and below), and
// returns how far. The rules see only where cells lie relative to each
// other, so the level plays the same. Levels that refill keep their place:
// the tops of their columns are where new figures enter.
Shift CentrePuzzle(LevelRecord& level);

} // namespace levelc
