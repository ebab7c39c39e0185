/*
 * Carries a figure and the particle effects it owns from one cell to another, and resets cells:
 * MoveFrom takes over another cell's figure, and Clear empties a cell by way of DeleteEffects.
 */
#include "game/board/FigureCell.h"

#include "engine/Particle/ParticleSystem.h"

FigureCell::FigureCell() = default;
FigureCell::~FigureCell() = default;

void FigureCell::MoveFrom(FigureCell& source)
{
    if (&source == this)
        return;
    mType = source.mType;
    mState = source.mState;
    // Moving the pointers leaves the source's effects null and destroys the effects this cell held
    // before.
    mUnderEffect = std::move(source.mUnderEffect);
    mOverEffect = std::move(source.mOverEffect);
    mDestroyed = source.mDestroyed;
    mSpreadFlags = source.mSpreadFlags;
    mFade = source.mFade;
}

void FigureCell::DeleteEffects()
{
    mUnderEffect.reset();
    mOverEffect.reset();
}

void FigureCell::Clear()
{
    mType = kFigureEmpty;
    mState = kFigurePlain;
    DeleteEffects();
    mDestroyed = 0;
    mSpreadFlags = 0;
    mFade = 0.0f;
    mOffsetX = 0.0f;
    mOffsetY = 0.0f;
    mRestTime = 0.0f;
}
