#pragma once
// A model of the board's rules, faithful to the game's frame-by-frame order:
// groups, removals with all their consequences (neighbour hits, chains, ice,
// walls, items, bonus blasts, colour bombs), straight falls, the one-per-frame
// diagonal slides, refill with bonus rolls, bottom items leaving at the floor,
// and the ice that fixed items spread. The level checker plays levels on it.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/levelc/LevelRecord.h"

namespace levelc {

constexpr int kGridW = 21;
constexpr int kGridH = 16;

struct BoardOptions {
    int world = 1;              // 1..5
    int levelIndex = 0;         // 0-based level in the world (unlocks random bonuses)
    bool bonuses = true;        // random bonus figures in the refill
    double freezeSeconds = 6.0; // how long the "freeze" effect lives before ice spreads
    double frame = 1.0 / 60.0;  // the frame time the rules run at
};

class Board {
public:
    struct Cell {
        uint8_t type = 0;
        uint8_t state = 0;
        float offsetX = 0, offsetY = 0;
        bool destroyed = false;
        uint8_t spreadFlags = 0;
        double freezeEnd = -1.0; // the "freeze" effect on this cell lives until then (-1: none)
    };

    Board(const LevelRecord& level, const BoardOptions& options, uint64_t seed);

    // The group a click at field (col, row) would remove: the field positions
    // of connected same-coloured figures; empty for no figure or a frozen one.
    std::vector<std::pair<int, int>> Group(int col, int row) const;
    // One field position of every group of three or more (largest first).
    std::vector<std::pair<int, int>> Moves() const;
    // A click: removes the group when it has three or more figures; false otherwise.
    bool Click(int col, int row);
    // One frame of the rules (gravity, refill, motion, ice).
    void Frame();
    // Runs frames until nothing moves (at most `seconds`); false when it did not settle.
    bool Settle(double seconds = 60.0);
    bool Moving() const;
    // Frames for `seconds` (ice keeps spreading while the player thinks).
    void Wait(double seconds);
    // The board has no move: figures in state 0 get new colours (refill levels).
    void Reshuffle();

    int Goal() const { return mGoal; }
    int Progress() const { return mProgress; }
    bool Won() const { return mProgress >= mGoal; }
    double Time() const { return mTime; }
    double TimeAdded() const { return mTimeAdded; }
    bool NoRefill() const { return mNoRefill; }
    int FiguresLeft() const;

    const Cell& At(int x, int y) const { return mCells[x * kGridH + y]; }
    uint8_t FieldAt(int col, int row) const;
    bool IsBlocked(int x, int y) const;
    // A hash of everything that decides the future of a settled board.
    uint64_t Hash() const;

private:
    Cell* Get(int x, int y);
    uint8_t TypeAt(int x, int y) const; // 0 outside the grid and on spawn positions
    bool IsCell(int col, int row) const { return FieldAt(col, row) != 0; }
    bool MayMove(const Cell& c) const { return c.type >= 1 && c.type <= 90 && c.state <= 7; }
    void MoveFigure(int fx, int fy, int tx, int ty, float offsetX, float offsetY);
    void SetEmpty(Cell& c);
    void RandomFigure(Cell& c);
    int RandInt(); // 0..32767, as the game's random source

    void DestroyCell(int col, int row, int kind);
    void DestroyNeighbours(int col, int row);
    void Gravity();
    void Motion();
    void Freeze();

    std::array<Cell, kGridW * kGridH> mCells{};
    std::array<uint8_t, kCells> mField{};
    std::array<uint8_t, kGridW * kGridH> mBlocked{};
    BoardOptions mOptions;
    bool mNoRefill = false;
    int mColours = 1;
    int mGoal = 0;
    int mProgress = 0;
    double mTime = 0.0;
    double mTimeAdded = 0.0;
    double mFreezeTimer = 0.0;
    bool mMoved = false;
    int mCounter2 = 1000, mCounter3 = 1000, mCounter4 = 1000, mCounter5 = 1000;
    std::array<bool, 6> mBombOfColour{};
    uint64_t mRng;
};

} // namespace levelc
