#pragma once
// The readable form of a level, one file per level:
//
//   # comments start with '#'
//   time 420          clock time T (seconds; the player has T - 100 of them)
//   colours 4         colours of new figures, 1..6
//   wallstyle 0       which wall look (index into walls_list)
//   refill yes        "no": no new figures enter the board
//   field             14 rows of 19 characters, top row first:
//                     '-' no cell, '.' a cell, '1'..'9' a cell to clear that often
//   figures           14 rows of 19 tokens (optional: without it every cell gets '?'):
//                     '.' empty, '?' random colour, 1..13 that colour,
//                     Xc 3x3 blast, Lc line blast, Bc colour bomb, Tc time bonus,
//                     Gc light figure (all of colour c), Wk wall (frame k, 0..30),
//                     D bottom item, I fixed item, #n any raw code n;
//                     a '+' after a token chains it, '++' double-chains it.
#include <string>

#include "tools/levelc/LevelRecord.h"

namespace levelc {

// False with "line N: ..." in `error` when the text is not a level.
bool ParseLevelText(const std::string& text, LevelRecord& level, std::string& error);

// The text of a record; false when the record holds something the text form
// cannot say (an overlay other than 0..2, a field value above 10).
bool PrintLevelText(const LevelRecord& level, std::string& text, std::string& error);

} // namespace levelc
