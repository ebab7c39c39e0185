#pragma once
#include <cstdint>

// What the board's search for a move reports after a frame, for the level
// flow to act on.
enum class MoveSearch : uint8_t {
    kGoesOn,     // a move is there, or no search ended in this frame
    kReshuffled, // no move: the figures fly out and a new board drops in
    kNoMoves,    // no move on a board without refill: the level is lost, and
                 // no search runs again until the board is cleared
};
