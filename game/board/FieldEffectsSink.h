#pragma once
#include "game/board/BoardEffect.h"

#include "engine/Util/Vector2.h"

// What the board effects ask of the world around the board: sounds, scores
// and particle effects, the top panel's clock and gauge, and the play field's
// timers and group search. The play field answers for the game; tests record.
class FieldEffectsSink {
public:
    virtual ~FieldEffectsSink() = default;

    // A short sound through the voice queue.
    virtual void PlaySound(const char* name) = 0;
    // A copy of the effect at the point, in the effect's own list. The figure
    // type gives "clearfigure" and "movefigure" the figure's picture.
    virtual void StartEffect(BoardEffect effect, const Vector2& at, int figureType) = 0;

    // The top panel.
    virtual void AddScore(int points) = 0;
    // Where pieces flying to the goal gauge land.
    virtual Vector2 GetCapsulePos() = 0;
    // A piece has arrived at the gauge: it glows and counts one more clear.
    virtual void DeliverPiece() = 0;
    // Winds the clock back by the seconds.
    virtual void AddTime(float seconds) = 0;
    virtual bool IsGoalReached() = 0;

    // The play field.
    virtual void SetSettleDelay(float seconds) = 0;
    virtual void SetShakeTimer(float seconds) = 0;
    virtual void SetFlashEnabled(int index, bool value) = 0;
    // The size of the group at the cell, marking it; -1 when one of its
    // figures still moves (with checkMoving).
    virtual int GetGroupSize(int col, int row, bool checkMoving) = 0;
    // The board is fully faded in.
    virtual bool IsBoardShown() = 0;
    // A panel holds the mouse.
    virtual bool IsInputBlocked() = 0;
};
