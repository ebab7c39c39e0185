#pragma once
#include "engine/Util/Vector2.h"

#include <cstdint>

class PlayField;
class TopPanel;

// A player without hands: it runs the play field and the top panel frame by
// frame, the way the game screen does, and clicks groups through the same
// mouse path as a player. Tests drive boards with it, and the level checker
// plays levels with it, so both use the game's own rules.
class ScriptedPlayer {
public:
    // One group of three or more: a cell of it and its size.
    struct Move {
        int8_t col = 0;
        int8_t row = 0;
        int16_t size = 0;
    };
    // How a game ended.
    enum class Outcome { kWon, kTimeUp, kNoMoves, kGaveUp };
    struct Result {
        Outcome outcome = Outcome::kGaveUp;
        int clicks = 0;
        float seconds = 0.0f; // of play, from the first frame
    };
    // Which group to take, of the moves found on a still board; the default
    // takes the largest.
    using Chooser = int (*)(const Move* moves, int count, void* context);

    static constexpr int kMaxMoves = 266;

    ScriptedPlayer(PlayField& field, TopPanel& panel, float frame = 1.0f / 60.0f);

    // One frame with the mouse at a virtual-screen point, clicking or not.
    void Frame(const Vector2& mouse, bool click);
    // Frames without a click until the board is still: nothing falls or
    // slides, no beam is in flight, no blast settles and the board is shown,
    // and with pieces also no piece is on its way to the goal gauge; false
    // when maxSeconds pass first.
    bool Settle(float maxSeconds = 30.0f, bool pieces = true);
    bool IsStill(bool pieces = true);
    // A click on the field cell through the mouse point at its centre.
    void Click(int col, int row);
    // One cell of every group of three or more, largest first; ties keep
    // the board's column-after-column order.
    int FindMoves(Move* moves, int capacity);

    // Plays until the goal is reached, the clock runs out, no move is left
    // (a board without refill) or maxSeconds of play pass. Before each
    // click the player waits `think` seconds; like a person, it does not
    // wait for the pieces flying to the gauge.
    Result Play(float think, float maxSeconds, Chooser choose = nullptr, void* context = nullptr);

    float GetSeconds() const { return mSeconds; }

private:
    PlayField& mField;
    TopPanel& mPanel;
    float mFrame;
    float mSeconds = 0.0f;
};
