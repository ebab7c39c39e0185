/*
 * Drives a PlayField and its TopPanel with fixed-length frames and keeps its own clock in
 * mSeconds, so a test or the level checker can play a board without a person. Frame runs one
 * game-screen frame. IsStill and Settle wait out falls, slides, beams and flying pieces. FindMoves
 * lists the groups of three or more through the field's own group search, and Click sends a mouse
 * press to a cell's centre. Play ties these into a loop: check for an end, wait the think time,
 * settle, find moves, let the chooser pick one, click and settle again.
 */
#include "game/board/ScriptedPlayer.h"

#include "game/GameGlobals.h"
#include "game/board/PlayField.h"
#include "game/hud/TopPanel.h"

#include <algorithm>

ScriptedPlayer::ScriptedPlayer(PlayField& field, TopPanel& panel, float frame)
    : mField(field), mPanel(panel), mFrame(frame)
{
}

void ScriptedPlayer::Frame(const Vector2& mouse, bool click)
{
    // The game screen's order: the board, the panel, then the drawing, which
    // also ages the pop-up texts and ends the frame's removals.
    mField.Update(mFrame, mouse, click);
    mPanel.Update(mFrame);
    mField.Draw(mFrame, mSeconds);
    // The clock moves after Draw, so Draw sees the time at the frame's start.
    mSeconds += mFrame;
}

bool ScriptedPlayer::IsStill(bool pieces)
{
    const FieldEffects& effects = *mField.GetEffects();
    Figures& figures = mField.GetFigures();
    if (mField.GetSettleDelay() > 0.0f || mField.GetAlpha() < 1.0f || figures.GetAnimKind() != Figures::kAnimNone ||
        effects.GetBeamCount() || (pieces && (effects.GetCapsuleFlyerCount() || effects.GetTimeFlyerCount())))
        return false;
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const FigureCell* cell = figures.GetCell(x, y);
            // A leftover offset means a figure is still on its way to its cell.
            if (cell->mOffsetX != 0.0f || cell->mOffsetY != 0.0f)
                return false;
        }
    }
    return true;
}

bool ScriptedPlayer::Settle(float maxSeconds, bool pieces)
{
    // A frame that moved anything leaves an offset behind, so two still
    // frames in a row mean nothing more will move by itself.
    const float end = mSeconds + maxSeconds;
    int still = 0;
    while (mSeconds < end) {
        Frame(Vector2(), false);
        still = IsStill(pieces) ? still + 1 : 0;
        if (still >= 2)
            return true;
    }
    // With the default 30 seconds and 1/60-second frames, this is about 1800 frames.
    return false;
}

void ScriptedPlayer::Click(int col, int row)
{
    const Vector2 centre = FieldCorner(gFieldOrigin, gCellSize, col, row) + gCellSize * 0.5f;
    Frame(centre, true);
}

int ScriptedPlayer::FindMoves(Move* moves, int capacity)
{
    bool seen[kFieldSize] = {};
    int count = 0;
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            if (seen[FieldIndex(col, row)])
                continue;
            seen[FieldIndex(col, row)] = true;
            // GetGroupSize marks the group's cells. Only groups of three or more copy those marks
            // into seen, so the cells of smaller groups stay unseen and get their own call.
            const int size = mField.GetGroupSize(col, row, false);
            if (size < 3)
                continue;
            Figures& figures = mField.GetFigures();
            for (int c = 0; c < kFieldCols; ++c)
                for (int r = 0; r < kFieldRows; ++r)
                    if (figures.GetMark(c, r))
                        seen[FieldIndex(c, r)] = true;
            // Past capacity, a group is left off the list, but its cells stay seen.
            if (count < capacity)
                moves[count++] = {static_cast<int8_t>(col), static_cast<int8_t>(row), static_cast<int16_t>(size)};
        }
    }
    // Clears the marks so the board is left unmarked.
    mField.GetFigures().ClearMarks();
    // Sizes 3, 5, 3 found in that order come out as 5, 3, 3, with the two threes still in scan
    // order.
    std::stable_sort(moves, moves + count, [](const Move& a, const Move& b) { return a.size > b.size; });
    return count;
}

ScriptedPlayer::Result ScriptedPlayer::Play(float think, float maxSeconds, Chooser choose, void* context)
{
    Result result;
    const float start = mSeconds;
    Move moves[kMaxMoves];
    // start was taken before this Settle, so its frames count towards maxSeconds and
    // result.seconds.
    Settle();
    for (;;) {
        // The goal is checked before the clock, so a goal reached as time runs out counts as won.
        if (mField.IsGoalReached()) {
            result.outcome = Outcome::kWon;
            break;
        }
        if (mField.IsTimeUp()) {
            result.outcome = Outcome::kTimeUp;
            break;
        }
        if (mField.GetEffects()->GetMoveSearch() == MoveSearch::kNoMoves) {
            result.outcome = Outcome::kNoMoves;
            break;
        }
        // Leaving here keeps the default outcome, kGaveUp.
        if (mSeconds - start > maxSeconds)
            break;
        // The player looks before each click; the clock runs meanwhile.
        for (float waited = 0.0f; waited < think; waited += mFrame)
            Frame(Vector2(), false);
        if (!IsStill(false)) {
            Settle(30.0f, false);
            continue;
        }
        const int count = FindMoves(moves, kMaxMoves);
        if (count == 0) {
            // The board sees it has no move after a second: it reshuffles,
            // or a level without refill is over.
            Settle(1.5f);
            continue;
        }
        // The chooser's index is clamped: 7 with 3 moves picks index 2. Without a chooser, index 0
        // is taken, which is the largest group after the sort.
        const int pick = choose ? std::clamp(choose(moves, count, context), 0, count - 1) : 0;
        Click(moves[pick].col, moves[pick].row);
        ++result.clicks;
        Settle(30.0f, false);
    }
    result.seconds = mSeconds - start;
    return result;
}
