/*
 * Keeps the figure grid, moves it and paints it: setters fill types, marks, spawn blocks and
 * hints, Update moves the figures and then their effects, and Draw paints effects, figures, walls
 * and overlays. Motion has two modes chosen by mAnimKind. In a board animation every cell follows
 * a Bezier curve with mRestTime as its parameter; otherwise fall and slide offsets shrink toward
 * zero at kMoveSpeed. A finished fly-out reshuffles the colours and starts a drop-in, and a
 * finished drop-in returns to ordinary motion. Effects are updated only on settled frames and
 * drawn only at full alpha on a still board.
 */
#include "game/board/Figures.h"

#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Script/PictureName.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/Bezier.h"
#include "game/board/FigureFrames.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWallWigglePeriod = 6.0f; // seconds of the walls' cycle
constexpr float kWallWiggleStart = 5.0f;  // the walls shake in its last second

// The offsets that draw a figure at screen point p during a board
// animation, when figures are drawn from the screen's origin.
Vector2 Negated(const Vector2& p) { return p * -1.0f; }

// One step of an offset toward 0; true when a positive offset reached it.
bool StepOffset(float& offset, float& restTime, float speed)
{
    // A positive offset is a fall and reports true on the step that zeroes it; a negative one
    // clamps at zero without reporting. Example: offset 3 with a step of 4 gives -1, which is
    // clamped to 0, and the result is true.
    if (offset > 0.0f) {
        restTime = 0.0f;
        offset -= speed;
        if (offset <= 0.0f) {
            offset = 0.0f;
            return true;
        }
    } else if (offset < 0.0f) {
        restTime = 0.0f;
        offset += speed;
        if (offset > 0.0f)
            offset = 0.0f;
    }
    return false;
}

// The drop-in's start point on the screen is (400, -100), the fly-out's end (400, 900).
const Vector2 kDropStart{-400.0f, 100.0f};
// Figures are drawn at base minus offset, and the base is the origin during an animation, so an
// offset of -p shows at screen point p: kDropPull pulls toward (500, 200), and kFlyPull toward
// (500, 600).
const Vector2 kDropPull{-500.0f, -200.0f};
const Vector2 kFlyPull{-500.0f, -600.0f};
const Vector2 kFlyEnd{-400.0f, -900.0f};
const Vector2 kCellPull{-100.0f, -50.0f}; // toward a point 100 right and 50 below the cell
// The fly-out's waits count down from here: even the bottom-right cell waits two steps.
constexpr int kFlyOutSweep = 37;

} // namespace

Figures::Figures() = default;
Figures::~Figures() = default;

// ClearGrid runs before the sprites exist; while either sprite pointer is null, Draw paints
// nothing.
void Figures::Init()
{
    ClearGrid();
    SpriteManager* sprites = SpriteManager::GetSingleton();
    mFiguresSprite = sprites->CreateAnimSpriteFromFile("figures.lua", "figures");
    mWallsSprite = sprites->CreateAnimSpriteFromFile("walls.lua", "walls");
    ReadWallImages();
}

void Figures::ClearGrid()
{
    mWallWiggle = 0;
    ClearBlocked();
    for (FigureCell& cell : mCells)
        cell.Clear();
    mColourCount = 0;
    StartAnimation(kAnimDropIn);
}

void Figures::ReadWallImages()
{
    // The list is emptied first, so each read starts from nothing; SetWallStyle indexes the
    // pictures in the order they were read.
    mWallImages.clear();
    ReadTableFromFile("walls_list.lua", "walls_list", [this](const LuaObject& list) {
        // A look that names no picture is reported and skipped.
        int index = 0;
        ForEachElement(list, [this, &list, &index](const LuaObject&) {
            if (std::optional<std::string> image = ReadPictureName(list, ++index))
                mWallImages.push_back(*image);
        });
    });
}

void Figures::SetNumColours(int count)
{
    // Example: a count of 0 is kept as 1 and 9 as 6, each with a log line; 4 passes unchanged.
    const int kept = std::clamp(count, 1, kMaxColours);
    if (kept != count)
        LogManager::Print("Colour count %d is outside 1..%d; using %d", count, kMaxColours, kept);
    mColourCount = kept;
}

void Figures::SetType(int x, int y, uint8_t type, bool keepBlocked)
{
    if (!IsGridPosition(x, y) || (keepBlocked && mBlocked[GridIndex(x, y)]))
        return;
    FigureCell& cell = mCells[GridIndex(x, y)];
    // Any other type leaves the cell's state and effects in place, so a chain or ice state carries
    // over to the new figure.
    if (type == kFigureEmpty) {
        cell.mState = kFigurePlain;
        cell.DeleteEffects();
    }
    cell.mType = type;
}

void Figures::RandomizeCell(int x, int y)
{
    if (!IsGridPosition(x, y))
        return;
    FigureCell& cell = mCells[GridIndex(x, y)];
    cell.mState = kFigurePlain;
    // A board without a level yet has no colour count; one colour then.
    cell.mType = static_cast<uint8_t>(Rand() % std::max(mColourCount, 1) + 1);
}

void Figures::ClearMarks() { std::fill(std::begin(mMarks), std::end(mMarks), 0); }

bool Figures::SetMark(int col, int row, uint8_t value)
{
    if (!IsFieldPosition(col, row) || mCells[GridIndex(col + 1, row + 1)].mState == kFigureFrozen)
        return false;
    mMarks[FieldIndex(col, row)] = value;
    return true;
}

void Figures::ClearBlocked() { std::fill(std::begin(mBlocked), std::end(mBlocked), 0); }

void Figures::SetBlocked(int x, int y, uint8_t value)
{
    if (IsGridPosition(x, y))
        mBlocked[GridIndex(x, y)] = value;
}

uint8_t Figures::IsBlocked(int x, int y) const { return IsGridPosition(x, y) ? mBlocked[GridIndex(x, y)] : 0; }

void Figures::ClearHints() { std::fill(std::begin(mHints), std::end(mHints), 0); }

void Figures::SetHint(int col, int row, uint8_t value)
{
    if (IsFieldPosition(col, row))
        mHints[FieldIndex(col, row)] = value;
}

uint8_t Figures::GetHint(int col, int row) const
{
    return IsFieldPosition(col, row) ? mHints[FieldIndex(col, row)] : 0;
}

void Figures::SetWallStyle(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < mWallImages.size() && mWallsSprite)
        mWallsSprite->SetImage(mWallImages[index]);
}

void Figures::StartAnimation(int kind)
{
    mAnimKind = kind;
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            FigureCell& cell = mCells[GridIndex(x, y)];
            // A negative parameter is the wait before the figure's flight:
            // the drop-in sweeps from the top-left, the fly-out from the bottom-right.
            if (kind == kAnimDropIn) {
                cell.mOffsetX = kDropStart.x;
                cell.mOffsetY = kDropStart.y;
                // Example: cell (3, 2) waits 5 staggers, -5 × 10/67 ≈ -0.75, which Move's growth
                // of 2 a second uses up in about 0.37 s.
                cell.mRestTime = -static_cast<float>(x + y) * kAnimStagger;
            } else {
                cell.mOffsetX = 0.0f;
                cell.mOffsetY = 0.0f;
                // Example: the top-left cell waits 37 staggers, about -5.5, or 2.8 s, while the
                // bottom-right cell waits only two.
                if (kind == kAnimFlyOut)
                    cell.mRestTime = -static_cast<float>(kFlyOutSweep - x - y) * kAnimStagger;
            }
        }
    }
}

void Figures::Reshuffle()
{
    for (int i = 0; i < kGridSize; ++i) {
        FigureCell& cell = mCells[i];
        if (IsColourFigure(cell.mType) && cell.mState == kFigurePlain && !mBlocked[i])
            cell.mType = static_cast<uint8_t>(Rand() % std::max(mColourCount, 1) + 1);
    }
}

Figures::Motion Figures::Move(float dt)
{
    Motion motion;
    // While a board animation runs, Move returns early with settled false and steps no falls or
    // slides, until the frame in which a drop-in ends.
    if (mAnimKind != kAnimNone) {
        const bool dropIn = mAnimKind == kAnimDropIn;
        bool done = true;
        for (int x = 0; x < kGridCols; ++x) {
            for (int y = 0; y < kGridRows; ++y) {
                FigureCell& cell = mCells[GridIndex(x, y)];
                // A drop-in figure at 1 has already landed; skipping it keeps its landing from
                // being counted twice.
                if (dropIn && cell.mRestTime == 1.0f)
                    continue;
                // The parameter grows by 2 a second, so each flight takes half a second once its
                // wait runs out.
                cell.mRestTime += 2.0f * dt;
                // The cell's corner in offset form: drawn from the screen's origin, an offset of
                // minus the corner puts the figure in its cell.
                const Vector2 home = Negated(GridCorner(gFieldOrigin, gCellSize, x, y));
                if (cell.mRestTime < 0.0f) {
                    // Still waiting: in its cell for the fly-out, above the screen for the drop-in.
                    if (!dropIn) {
                        cell.mOffsetX = home.x;
                        cell.mOffsetY = home.y;
                    }
                    done = false;
                    continue;
                }
                if (cell.mRestTime > 1.0f) {
                    if (dropIn && cell.mType != kFigureEmpty)
                        ++motion.landings;
                    cell.mRestTime = 1.0f;
                } else {
                    done = false;
                }
                Vector2 point;
                // The drop-in arrives from above the screen and is pulled in last from 100 right
                // and 50 below its cell; the fly-out mirrors that route out to (400, 900).
                if (dropIn)
                    BezierPoint(kDropStart, kDropPull, home + kCellPull, home, cell.mRestTime, point);
                else
                    BezierPoint(home, home + kCellPull, kFlyPull, kFlyEnd, cell.mRestTime, point);
                cell.mOffsetX = point.x;
                cell.mOffsetY = point.y;
            }
        }
        if (!done)
            return motion;
        // A finished fly-out leads straight into a drop-in with fresh colours, so a fly-out always
        // ends in a drop-in.
        if (!dropIn) {
            // The board flew out: new colours drop in.
            Reshuffle();
            StartAnimation(kAnimDropIn);
            return motion;
        }
        StartAnimation(kAnimNone);
    }

    motion.settled = true;
    // Example: at 60 frames a second a step is 250 / 60 ≈ 4.2 units, so an offset of 50 closes in
    // 12 frames.
    const float speed = kMoveSpeed * dt;
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            FigureCell& cell = mCells[GridIndex(x, y)];
            // Rest time grows each frame and StepOffset zeroes it for a figure that moves, so it
            // counts only time spent still.
            cell.mRestTime += dt;
            // Rows are stepped top to bottom, so the cell below has not moved yet this frame: of
            // two figures landing together, only the lower one can knock.
            if (StepOffset(cell.mOffsetY, cell.mRestTime, speed) && y + 1 < kGridRows) {
                // Only a figure that lands on a resting one knocks.
                const FigureCell& below = mCells[GridIndex(x, y + 1)];
                if (below.mType != kFigureEmpty && below.mOffsetY == 0.0f)
                    ++motion.landings;
            }
            StepOffset(cell.mOffsetX, cell.mRestTime, speed);
        }
    }
    return motion;
}

void Figures::Update(float dt)
{
    const Motion motion = Move(dt);
    for (int i = 0; i < motion.landings; ++i)
        gSoundPlayer.PlayIfFree("piece");
    if (motion.settled)
        UpdateEffects(dt);
}

void Figures::UpdateEffects(float dt)
{
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            FigureCell& cell = mCells[GridIndex(x, y)];
            if (!cell.mUnderEffect && !cell.mOverEffect)
                continue;
            // The effect's centre is the figure as drawn: its cell's corner plus half a cell, less
            // the fall and slide offsets.
            const Vector2 centre =
                GridCorner(gFieldOrigin, gCellSize, x, y) + gCellSize * 0.5f - Vector2(cell.mOffsetX, cell.mOffsetY);
            for (ParticleSystem* effect : {cell.mUnderEffect.get(), cell.mOverEffect.get()}) {
                if (effect) {
                    effect->SetPosition(centre);
                    effect->Update(dt);
                }
            }
            // A bonus figure loses its glow while it falls, a bottom item its arrow.
            if (cell.mUnderEffect &&
                (!cell.mUnderEffect->IsAlive() || (IsBonusState(cell.mState) && cell.mOffsetY != 0.0f)))
                cell.mUnderEffect.reset();
            // A light's over effect is not dropped by a fall; it goes only once it is no longer
            // alive.
            if (cell.mOverEffect &&
                (!cell.mOverEffect->IsAlive() || (cell.mType == kFigureBottomItem && cell.mOffsetY != 0.0f)))
                cell.mOverEffect.reset();
        }
    }
}

void Figures::ForgetRemovals()
{
    for (int col = 0; col < kFieldCols; ++col)
        for (int row = 0; row < kFieldRows; ++row)
            mCells[GridIndex(col + 1, row + 1)].mDestroyed = 0;
}

Vector2 Figures::BasePoint(int x, int y) const
{
    return mAnimKind == kAnimNone ? GridCorner(gFieldOrigin, gCellSize, x, y) : Vector2();
}

void Figures::Draw(float alpha, float dt, float total)
{
    if (alpha == 0.0f)
        return;
    // Effects only show on the whole, still board; such a draw ends the
    // frame's removals, also where there are no pictures (a headless run).
    const bool effects = alpha == 1.0f && mAnimKind == kAnimNone;
    if (effects)
        ForgetRemovals();
    if (!mFiguresSprite || !mWallsSprite)
        return;
    // Both sprites take the fade; DrawOverlays varies the figures sprite's alpha for its fades and
    // sets it back to this value after each overlay.
    mFiguresSprite->SetColourRGBA(1, 1, 1, alpha);
    mWallsSprite->SetColourRGBA(1, 1, 1, alpha);
    // Only the field cells' effects are rendered here, although UpdateEffects also moves those on
    // the border.
    if (effects) {
        for (int col = 0; col < kFieldCols; ++col) {
            for (int row = 0; row < kFieldRows; ++row) {
                FigureCell& cell = mCells[GridIndex(col + 1, row + 1)];
                if (cell.mUnderEffect)
                    cell.mUnderEffect->Render();
            }
        }
    }
    DrawFigures();
    DrawWalls(dt, total);
    DrawOverlays(alpha, dt);
    if (effects) {
        for (int col = 0; col < kFieldCols; ++col) {
            for (int row = 0; row < kFieldRows; ++row) {
                FigureCell& cell = mCells[GridIndex(col + 1, row + 1)];
                if (cell.mOverEffect)
                    cell.mOverEffect->Render();
            }
        }
    }
}

void Figures::DrawFigures()
{
    const bool still = mAnimKind == kAnimNone;
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const FigureCell& cell = mCells[GridIndex(x, y)];
            if (mBlocked[GridIndex(x, y)])
                continue;
            const int frame = ChooseFigureFrame(cell.mType, cell.mState, GetMark(x - 1, y - 1) != 0);
            if (frame == kFrameNone)
                continue;
            const Vector2 base = BasePoint(x, y);
            const Vector2 point = base - Vector2(cell.mOffsetX, cell.mOffsetY);
            // On a still board, a figure just below a spawn position is clipped to its own cell:
            // with mOffsetY at half a cell, only its lower half shows.
            if (still && IsBlocked(x, y - 1)) {
                // Leaving a spawn position: it slides out from behind the board's top edge.
                const Rect clip(base.x, base.y, base.x + gCellSize.x, base.y + gCellSize.y);
                mFiguresSprite->DrawFrameClip(point.x, point.y, static_cast<uint16_t>(frame), clip);
            } else {
                mFiguresSprite->DrawFrameAt(point, static_cast<uint16_t>(frame));
            }
        }
    }
}

void Figures::DrawWalls(float dt, float total)
{
    // The wiggle clock wraps after 6 s; walls shake only past 5 s, and only when the previous draw
    // counted fewer than kWallWiggleLimit walls.
    mWallWiggleTimer += dt;
    if (mWallWiggleTimer > kWallWigglePeriod)
        mWallWiggleTimer = 0.0f;
    const bool wiggle = mWallWiggle && mWallWiggleTimer > kWallWiggleStart;
    int count = 0;
    for (int x = 1; x <= kFieldCols; ++x) {
        for (int y = 1; y <= kFieldRows; ++y) {
            const FigureCell& cell = mCells[GridIndex(x, y)];
            if (!IsWall(cell.mType) || mBlocked[GridIndex(x, y)])
                continue;
            ++count;
            // The phase depends on x * y, so the walls swing out of step with each other, at most
            // 2 units sideways.
            const float w = wiggle ? 2.0f * std::sin(total * static_cast<float>(y * x) * 0.25f) : 0.0f;
            const Vector2 base = BasePoint(x, y);
            mWallsSprite->DrawFrameAt(Vector2(base.x - cell.mOffsetX + w, base.y - cell.mOffsetY),
                                      static_cast<uint16_t>(cell.mType - kFigureWallFirst));
        }
    }
    // The last few walls shake now and then.
    mWallWiggle = count < kWallWiggleLimit;
}

void Figures::DrawOverlays(float alpha, float dt)
{
    for (int x = 1; x <= kFieldCols; ++x) {
        for (int y = 1; y <= kFieldRows; ++y) {
            FigureCell& cell = mCells[GridIndex(x, y)];
            const StateOverlay overlay = ChooseStateOverlay(cell.mState);
            if (overlay.frame == kFrameNone)
                continue;
            const Vector2 point = BasePoint(x, y) - Vector2(cell.mOffsetX, cell.mOffsetY);
            // mFade grows by dt on each draw up to 1, while the replaced frame shows beneath at
            // the remaining alpha. Example: Ice2 at fade 0.25 draws Ice1 at 0.75 × alpha and Ice2
            // at 0.25 × alpha.
            if (overlay.fades && cell.mFade < 1.0f) {
                cell.mFade = std::min(cell.mFade + dt, 1.0f);
                if (overlay.fadesFrom != kFrameNone) {
                    mFiguresSprite->SetColourRGBA(1, 1, 1, alpha * (1.0f - cell.mFade));
                    mFiguresSprite->DrawFrameAt(point, static_cast<uint16_t>(overlay.fadesFrom));
                }
                mFiguresSprite->SetColourRGBA(1, 1, 1, alpha * cell.mFade);
            }
            mFiguresSprite->DrawFrameAt(point, static_cast<uint16_t>(overlay.frame));
            mFiguresSprite->SetColourRGBA(1, 1, 1, alpha);
        }
    }
}
