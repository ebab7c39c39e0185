#pragma once
// A still board of the game's play field as plain values: the figures, the
// spawn positions, the cells to clear, the play field's counters, the goal
// gauge, the score and whether the board has run out of moves. The checker's
// players save one, try a click and put the board back.
#include "game/board/BoardGeometry.h"
#include "game/board/PlayField.h"

#include <array>
#include <cstdint>

class TopPanel;

namespace levelc {

class BoardState {
public:
    // Only a still board: pieces in flight and effects are not kept.
    void Save(PlayField& field, TopPanel& panel);
    void Restore(PlayField& field, TopPanel& panel) const;
    // A hash of the figures and the cells, which decide the rest of a puzzle.
    uint64_t Hash() const;

private:
    struct Cell {
        uint8_t type = 0;
        uint8_t state = 0;
        uint8_t destroyed = 0;
        uint8_t spreadFlags = 0;
        bool underEffect = false;
        bool overEffect = false;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float restTime = 0.0f;
        float fade = 0.0f;
    };

    std::array<Cell, kGridSize> mCells{};
    std::array<uint8_t, kGridSize> mBlocked{};
    std::array<uint8_t, kFieldSize> mField{};
    PlayField::Counters mCounters{};
    float mGoal = 0.0f;
    int mProgress = 0;
    int mScore = 0;
    float mSettledTime = 0.0f;
    MoveSearch mMoveSearch = MoveSearch::kGoesOn;
    bool mClockRunning = false;
};

} // namespace levelc
