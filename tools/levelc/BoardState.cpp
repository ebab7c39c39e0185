/*
 * Copies a still play field and its top panel into plain values and back, so a player can try a
 * click and then undo it. Save reads every figure cell of the grid, the spawn blocks, the field
 * cells, the play field's counters and the panel's goal, progress, score and clock state. Restore
 * first clears the running effects and then writes the same values back. Hash gives a saved board
 * a fingerprint that duplicate detection can compare.
 */
#include "tools/levelc/BoardState.h"

#include "engine/Particle/ParticleSystem.h"
#include "game/hud/TopPanel.h"

#include <memory>

namespace levelc {

void BoardState::Save(PlayField& field, TopPanel& panel)
{
    Figures& figures = field.GetFigures();
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const FigureCell& from = *figures.GetCell(x, y);
            Cell& to = mCells[GridIndex(x, y)];
            // Cell effects are kept only as whether one exists, because their particles are not
            // copied.
            to = {from.mType,
                  from.mState,
                  from.mDestroyed,
                  from.mSpreadFlags,
                  from.mUnderEffect != nullptr,
                  from.mOverEffect != nullptr,
                  from.mOffsetX,
                  from.mOffsetY,
                  from.mRestTime,
                  from.mFade};
            mBlocked[GridIndex(x, y)] = figures.IsBlocked(x, y);
        }
    }
    for (int col = 0; col < kFieldCols; ++col)
        for (int row = 0; row < kFieldRows; ++row)
            mField[FieldIndex(col, row)] = field.GetField().GetCell(col, row);
    mCounters = field.GetCounters();
    mGoal = panel.GetGauge().GetGoal();
    // Progress is cut to a whole number here; Restore adds it back as that many single steps.
    mProgress = static_cast<int>(panel.GetGauge().GetProgress());
    mScore = panel.GetLevelScore();
    mSettledTime = field.GetEffects()->GetSettledTime();
    mMoveSearch = field.GetEffects()->GetMoveSearch();
    mClockRunning = panel.IsClockRunning();
}

void BoardState::Restore(PlayField& field, TopPanel& panel) const
{
    // Clearing first drops the pieces still in flight from a tried click, so they cannot land on
    // the restored board.
    field.GetEffects()->Clear();
    Figures& figures = field.GetFigures();
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const Cell& from = mCells[GridIndex(x, y)];
            FigureCell& to = *figures.GetCell(x, y);
            to.mType = from.type;
            to.mState = from.state;
            to.mDestroyed = from.destroyed;
            to.mSpreadFlags = from.spreadFlags;
            to.mOffsetX = from.offsetX;
            to.mOffsetY = from.offsetY;
            to.mRestTime = from.restTime;
            to.mFade = from.fade;
            // Without effect templates a cell's effect is an empty copy; only
            // whether it has one matters to the rules.
            if (from.underEffect != (to.mUnderEffect != nullptr))
                to.mUnderEffect = from.underEffect ? std::make_unique<ParticleSystem>() : nullptr;
            if (from.overEffect != (to.mOverEffect != nullptr))
                to.mOverEffect = from.overEffect ? std::make_unique<ParticleSystem>() : nullptr;
            figures.SetBlocked(x, y, mBlocked[GridIndex(x, y)]);
        }
    }
    for (int col = 0; col < kFieldCols; ++col)
        for (int row = 0; row < kFieldRows; ++row)
            field.GetField().SetCell(col, row, mField[FieldIndex(col, row)]);
    field.SetCounters(mCounters);
    panel.SetGoal(static_cast<int>(mGoal));
    // Progress is rebuilt with one AddProgress call per saved unit, so a saved progress of 5 makes
    // five calls.
    for (int i = 0; i < mProgress; ++i)
        panel.AddProgress();
    panel.SetLevelScore(mScore);
    panel.StartClock(mClockRunning);
    field.GetEffects()->SetSettledTime(mSettledTime);
    field.GetEffects()->SetMoveSearch(mMoveSearch);
}

uint64_t BoardState::Hash() const
{
    // These are the FNV-1a offset basis and prime, applied here to whole values rather than to
    // single bytes.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Only each cell's type and state and the field values enter the hash. Offsets, rest times,
    // counters and score do not, so boards that differ only in those hash alike.
    for (const Cell& cell : mCells) {
        mix(cell.type);
        mix(cell.state);
    }
    for (uint8_t value : mField)
        mix(value);
    return h;
}

} // namespace levelc
