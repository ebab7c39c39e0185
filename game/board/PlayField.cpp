#include "game/board/PlayField.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/CellScores.h"
#include "game/hud/TopPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const Vector2 kFieldOriginRest{22.0f, 70.0f};
constexpr float kShakeAmplitude = 2.0f;
constexpr float kShakeFrequency = 50.0f;
const Vector2 kComboTextShift{-60.0f, 0.0f};
const Vector2 kSecondLineShift{0.0f, 30.0f};
constexpr float kPopupRise = 20.0f; // units a second
constexpr float kPopupFade = 0.5f;  // life a second

constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

Colour PopupColour(int type)
{
    switch (type) {
    case 1:
        return {0.5f, 0.43f, 0.81f, 1.0f};
    case 2:
        return {0.93f, 0.92f, 0.12f, 1.0f};
    case 3:
        return {0.24f, 0.74f, 0.14f, 1.0f};
    case 4:
        return {0.73f, 0.25f, 0.54f, 1.0f};
    case 5:
        return {0.96f, 0.61f, 0.1f, 1.0f};
    default:
        return {0.29f, 0.73f, 0.7f, 1.0f};
    }
}

// A bonus roll of chance 1/counter.
bool RollHits(int counter) { return Rand() % counter == counter - 1; }

} // namespace

PlayField::PlayField() { mPopups.reserve(kMaxPopups); }

PlayField::~PlayField() = default;

void PlayField::Init(TopPanel& panel)
{
    mPanel = &panel;
    mShowWarning = 0;
    mDrawable = SpriteManager::GetSingletonPtr() != nullptr;
    if (mDrawable) {
        mField.Init();
        mFigures.Init();
    } else {
        mFigures.ClearGrid();
    }
    mBoardEffects.Init(mField, mFigures, *this);
    if (ParticleManager* particles = ParticleManager::GetSingletonPtr())
        mCollectEffect = particles->CreateParticleSystem("colorfig.particle", "colorfig");
    if (SoundManager* sounds = SoundManager::GetSingletonPtr())
        mDestroySound = sounds->GetByName("destroy_item", false);
    if (FontManager* fonts = FontManager::GetSingletonPtr())
        mPopupFont = fonts->GetFont("font10.fnt");
    mComboCount = 0;
    mComboTimer = 0.0f;
}

// ---- The frame ----

void PlayField::Update(float dt, const Vector2& pointer, bool clicked)
{
    // A blast settling or a panel holding the mouse: the board sees no mouse.
    Vector2 mouse = mSettleDelay == 0.0f && !mInputBlocked ? pointer : Vector2();

    if (mActive) {
        mAlpha += kFadeRate * dt;
        if (mAlpha >= 1.0f)
            mAlpha = 1.0f;
        else
            mouse = Vector2(); // no clicks on a board still fading in
    } else {
        mAlpha = std::max(0.0f, mAlpha - kFadeRate * dt);
    }

    mShakeTimer -= dt;
    float shake = 0.0f;
    if (mShakeTimer < 0.0f)
        mShakeTimer = 0.0f;
    else
        shake = kShakeAmplitude * Sin(kShakeFrequency * mShakeTimer);
    gFieldOrigin = {kFieldOriginRest.x + shake, kFieldOriginRest.y + shake};

    // Nothing moves while the effects update; their searches share one look.
    FindMoving();
    mMovingKnown = true;
    mBoardEffects.Update(dt);
    mMovingKnown = false;
    if (!mActive)
        return;

    // Rounded down, so that a point above or left of the board by less than
    // a cell (the top panel's buttons) is on no cell, like the point (0, 0).
    const int col = static_cast<int>(std::floor((mouse.x - gFieldOrigin.x) / gCellSize.x));
    const int row = static_cast<int>(std::floor((mouse.y - gFieldOrigin.y) / gCellSize.y));

    mComboTimer += dt * kComboRate;
    if (mComboTimer > static_cast<float>(mComboCount)) {
        mComboTimer = 0.0f;
        mComboCount = 0;
    }

    const int size = GetGroupSize(col, row, false);
    mRemoved = 0;
    Click(col, row, clicked ? size : 0);
    if (size <= 2)
        mFigures.ClearMarks(); // only groups that can go stay highlighted

    UpdateGravity(dt);
    mFigures.Update(dt);
}

void PlayField::Click(int col, int row, int size)
{
    if (size >= 3)
        Remove(col, row);
    else if (size > 0)
        Misclick();
}

void PlayField::Misclick()
{
    mComboTimer = 0.0f;
    mComboCount = 0;
    PlaySound("noclick");
    ++mMisclicks;
    const int limit = gHardMode == 1 ? 1 : 4;
    if (mMisclicks <= limit)
        return;
    mMisclicks = 0;
    if (gTipsEnabled && !gMisclickWarningShown) {
        // The warning panel explains misclicks; its button applies the penalty.
        mShowWarning = 1;
        gMisclickWarningShown = 1;
    } else {
        PlaySound("time_down");
        AddTime(kMisclickPenalty);
    }
}

void PlayField::Remove(int col, int row)
{
    const int type = mFigures.GetType(col + 1, row + 1);
    int removed = 0;
    for (int c = 0; c < kFieldCols; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            if (mFigures.GetMark(c, r) != 1)
                continue;
            // A blast may already have taken it; it still counts.
            mBoardEffects.DestroyCell(c, r, FieldEffects::kByClick);
            mRemoved = 1;
            mBoardEffects.SetSettledTime(0.0f);
            ++removed;
        }
    }
    if (removed > 0) {
        mPanel->StartClock(true);
        if (mDestroySound)
            mDestroySound->Play(false);
    }
    StepBonusCounters(removed);

    const Colour colour = PopupColour(type);
    const Vector2 at = FieldCorner(gFieldOrigin, gCellSize, col, row);
    const int combo = ++mComboCount;
    char text[24];
    if (combo <= 2) {
        const int points = CellScore::kGroupFigure * removed;
        std::snprintf(text, sizeof text, "+%d", points);
        AddPopup(at, colour, text);
        AddScore(points);
    } else if (combo < kSuperCombo) {
        std::snprintf(text, sizeof text, "COMBO x%d", combo - 1);
        AddPopup(at + kComboTextShift, colour, text);
        AddScore(CellScore::kGroupFigure * combo * removed - 1);
        std::snprintf(text, sizeof text, "combo%d", combo - 2);
        PlaySound(text);
    } else {
        AddPopup(at + kComboTextShift, colour, "SUPER");
        AddPopup(at + kComboTextShift + kSecondLineShift, colour, "COMBO");
        PlaySound("time_up");
        AddTime(kSuperComboTime);
        AddScore(CellScore::kGroupFigure * combo * removed - 1);
        PlaySound("combo8");
        mComboCount = 0;
    }
}

void PlayField::StepBonusCounters(int removed)
{
    const int fast = gDebugFastBonus ? 3 : 1;
    mBonusCounter4 -= 10 * fast;
    mBonusCounter2 -= 30 * fast;
    mBonusCounter3 -= 20 * fast;
    mBonusCounter5 -= 10 * fast;
    // Time bonuses come sooner as the clock runs out.
    const float hand = mPanel->GetHandAngle();
    if (hand > 1.0f)
        mBonusCounter4 -= 100;
    else if (hand > 0.6f)
        mBonusCounter4 -= 50;
    // Large groups bring the bigger bonuses closer.
    if (removed >= 7)
        mBonusCounter5 -= 100;
    if (removed >= 6)
        mBonusCounter3 -= 200;
    if (removed >= 5)
        mBonusCounter2 -= 100;
    for (int* counter : {&mBonusCounter4, &mBonusCounter2, &mBonusCounter3, &mBonusCounter5})
        *counter = std::max(*counter, kBonusCounterFloor);
}

int PlayField::GetBonusCounter(int kind) const
{
    switch (kind) {
    case kFigureBlast:
        return mBonusCounter2;
    case kFigureLineBlast:
        return mBonusCounter3;
    case kFigureTimeBonus:
        return mBonusCounter4;
    case kFigureColourBomb:
        return mBonusCounter5;
    default:
        return 0;
    }
}

void PlayField::SetBonusCounter(int kind, int value)
{
    value = std::max(value, 1); // a chance of 1/value
    switch (kind) {
    case kFigureBlast:
        mBonusCounter2 = value;
        break;
    case kFigureLineBlast:
        mBonusCounter3 = value;
        break;
    case kFigureTimeBonus:
        mBonusCounter4 = value;
        break;
    case kFigureColourBomb:
        mBonusCounter5 = value;
        break;
    default:
        break;
    }
}

PlayField::Counters PlayField::GetCounters() const
{
    Counters counters{mBonusCounter4, mBonusCounter2, mBonusCounter3, mBonusCounter5, {},
                      mMisclicks,     mComboCount,    mComboTimer,    mSettleDelay,   mShakeTimer};
    std::copy(std::begin(mFlashEnabled), std::end(mFlashEnabled), counters.mFlashEnabled);
    return counters;
}

void PlayField::SetCounters(const Counters& counters)
{
    mBonusCounter4 = counters.mBonus4;
    mBonusCounter2 = counters.mBonus2;
    mBonusCounter3 = counters.mBonus3;
    mBonusCounter5 = counters.mBonus5;
    std::copy(std::begin(counters.mFlashEnabled), std::end(counters.mFlashEnabled), mFlashEnabled);
    mMisclicks = counters.mMisclicks;
    mComboCount = counters.mComboCount;
    mComboTimer = counters.mComboTimer;
    mSettleDelay = counters.mSettleDelay;
    mShakeTimer = counters.mShakeTimer;
}

void PlayField::AddPopup(const Vector2& at, const Colour& colour, const char* text)
{
    // A board that is never drawn never ages its texts; the oldest go.
    if (mPopups.size() >= kMaxPopups)
        mPopups.erase(mPopups.begin());
    PopupText& popup = mPopups.emplace_back();
    popup.mPos = at;
    popup.mLife = 1.0f;
    popup.mColour = colour;
    popup.mText = text;
}

bool PlayField::IsTimeUp() const { return mPanel && mPanel->GetClock().IsTimeUp(); }

// ---- The board effects' requests ----

void PlayField::PlaySound(const char* name) { gSoundPlayer.Play(name); }

void PlayField::StartEffect(BoardEffect effect, const Vector2& at, int figureType)
{
    mBoardEffects.AddEffect(effect, at, figureType);
}

void PlayField::AddScore(int points) { mPanel->AddScore(points); }

Vector2 PlayField::GetCapsulePos() { return mPanel->GetCapsulePos(); }

void PlayField::DeliverPiece()
{
    mPanel->FlashCapsule();
    mPanel->AddProgress();
}

void PlayField::AddTime(float seconds) { mPanel->AddTime(seconds); }

bool PlayField::IsGoalReached() { return mPanel->IsGoalReached(); }

// ---- Colour bombs on the board ----

void PlayField::ClearFlashEnabled() { std::fill(std::begin(mFlashEnabled), std::end(mFlashEnabled), 0); }

void PlayField::SetFlashEnabled(int index, bool value)
{
    if (index >= 0 && index < kColourCount)
        mFlashEnabled[index] = value;
}

bool PlayField::GetFlashEnabled(int index) const
{
    // Colours beyond the six that can be drawn never carry a bomb.
    return index >= 0 && index < kColourCount && mFlashEnabled[index];
}

// ---- The group under the mouse ----

int PlayField::GetGroupSize(int col, int row, bool checkMoving)
{
    mFigures.ClearMarks();
    if (!mField.IsCell(col, row))
        return 0;
    const bool marked = mFigures.SetMark(col, row, 1); // refused for a frozen figure
    const uint8_t type = mFigures.GetType(col + 1, row + 1);
    if (type == kFigureEmpty || type >= kFigureBottomItem)
        return 0;
    int reach = 0;
    const int size = marked ? SearchGroup(col, row, type, reach) : 1;
    if (!checkMoving)
        return size;
    // The careful search looks for figures still moving in squares growing
    // around the cell for as long as the group grows. The squares reach at
    // least the group's farthest cell, so the common cases need no rings.
    const int nearestMoving = NearestMoving(col, row);
    if (nearestMoving == kNoneMoving)
        return size;
    if (nearestMoving <= reach)
        return -1;
    mFigures.ClearMarks();
    mFigures.SetMark(col, row, 1);
    return SearchGroupInRings(col, row, type);
}

void PlayField::FindMoving()
{
    mMovingCount = 0;
    for (int i = 0; i < kGridSize; ++i) {
        const FigureCell& cell = *mFigures.GetCell(i / kGridRows, i % kGridRows);
        if (cell.mOffsetX != 0.0f || cell.mOffsetY != 0.0f)
            mMoving[mMovingCount++] = static_cast<int16_t>(i);
    }
}

int PlayField::NearestMoving(int col, int row)
{
    if (!mMovingKnown)
        FindMoving();
    int nearest = kNoneMoving;
    for (int i = 0; i < mMovingCount; ++i) {
        const int x = mMoving[i] / kGridRows, y = mMoving[i] % kGridRows;
        nearest = std::min(nearest, std::max(std::abs(x - 1 - col), std::abs(y - 1 - row)));
    }
    return nearest;
}

int PlayField::SearchGroup(int col, int row, uint8_t type, int& reach)
{
    // Every cell of the group is marked once and pushed once.
    int stack[kFieldSize];
    int top = 0;
    stack[top++] = FieldIndex(col, row);
    int count = 1;
    while (top > 0) {
        const int index = stack[--top];
        const int c = index / kFieldRows, r = index % kFieldRows;
        for (const auto& step : kSteps) {
            const int nc = c + step[0], nr = r + step[1];
            if (mField.IsCell(nc, nr) && mFigures.GetType(nc + 1, nr + 1) == type && !mFigures.GetMark(nc, nr) &&
                mFigures.SetMark(nc, nr, 1)) {
                stack[top++] = FieldIndex(nc, nr);
                ++count;
                reach = std::max(reach, std::max(std::abs(nc - col), std::abs(nr - row)));
            }
        }
    }
    return count;
}

int PlayField::SearchGroupInRings(int col, int row, uint8_t type)
{
    // The marks grow in squares around the cell, so that a figure still
    // moving near it is seen before the group is trusted. The squares go on
    // until one marks nothing new, however far the group winds.
    int count = mFigures.GetMark(col, row) ? 1 : 0;
    for (int i = 0;; ++i) {
        bool grew = false;
        const int firstCol = std::max(col - i, -1), lastCol = std::min(col + i, kFieldCols);
        const int firstRow = std::max(row - i, -1), lastRow = std::min(row + i, kFieldRows);
        for (int c = firstCol; c <= lastCol; ++c) {
            for (int r = firstRow; r <= lastRow; ++r) {
                const FigureCell* cell = mFigures.GetCell(c + 1, r + 1);
                if (cell->mOffsetX != 0.0f || cell->mOffsetY != 0.0f)
                    return -1;
                if (!mField.IsCell(c, r) || mFigures.GetType(c + 1, r + 1) != type)
                    continue;
                for (const auto& step : kSteps) {
                    const int nc = c + step[0], nr = r + step[1];
                    if (!mField.IsCell(nc, nr) || mFigures.GetType(nc + 1, nr + 1) != type)
                        continue;
                    if (!mFigures.GetMark(c, r) && !mFigures.GetMark(nc, nr))
                        continue;
                    for (const auto& [mc, mr] : {std::pair{c, r}, std::pair{nc, nr}}) {
                        if (!mFigures.GetMark(mc, mr) && mFigures.SetMark(mc, mr, 1)) {
                            ++count;
                            grew = true;
                        }
                    }
                }
            }
        }
        if (!grew)
            break;
    }
    // A frozen figure clicked has no group but is one figure.
    return std::max(count, 1);
}

// ---- Gravity, slides and the refill ----

bool PlayField::MayMove(int x, int y)
{
    const FigureCell* cell = mFigures.GetCell(x, y);
    return cell && CanMove(cell->mType, cell->mState);
}

void PlayField::MoveFigure(int fromX, int fromY, int toX, int toY, float offsetX, float offsetY)
{
    FigureCell& from = *mFigures.GetCell(fromX, fromY);
    FigureCell& to = *mFigures.GetCell(toX, toY);
    to.MoveFrom(from);
    // Drawn where it came from, it eases into its new cell.
    to.mOffsetX = offsetX;
    to.mOffsetY = offsetY;
    from.mType = kFigureEmpty;
    from.mState = kFigurePlain;
    from.mDestroyed = 0;
    from.mSpreadFlags = 0;
    from.mFade = 0.0f;
}

bool PlayField::SlideFavoured(int x, int y)
{
    // A figure slides only into a gap that nothing can fill from above: the
    // column over the gap is capped by a fixed figure or the board's edge,
    // or empty all the way up.
    for (int n = y; n >= 1; --n) {
        const FigureCell* cell = mFigures.GetCell(x, n);
        if (!mField.IsCell(x - 1, n - 1) || cell->mState > kFigureIce2 || cell->mType >= kFigureItemFirst)
            return true;
        if (mFigures.GetType(x, n) != kFigureEmpty)
            return false;
    }
    return true;
}

bool PlayField::Slide(int x, int y, int toX, float offsetX)
{
    if (mFigures.IsBlocked(x, y) || !MayMove(x, y))
        return false;
    const FigureCell* below = mFigures.GetCell(x, y + 1);
    const FigureCell* target = mFigures.GetCell(toX, y + 1);
    if (!below || !target)
        return false;
    // It rests on something, or on the board's edge.
    const bool belowIsCell = mField.IsCell(x - 1, y);
    if ((below->mType != kFigureEmpty) != belowIsCell)
        return false;
    if (mFigures.GetCell(x, y)->mOffsetY != 0.0f || below->mOffsetY != 0.0f)
        return false;
    if (!SlideFavoured(toX, y + 1))
        return false;
    if (target->mType != kFigureEmpty || !mField.IsCell(toX - 1, y) || target->mOffsetY != 0.0f)
        return false;
    MoveFigure(x, y, toX, y + 1, offsetX, gCellSize.y);
    return true;
}

void PlayField::UpdateGravity(float dt)
{
    mSettleDelay -= dt;
    if (mSettleDelay >= 0.0f) {
        mBoardEffects.SetSettledTime(0.0f);
        return;
    }
    mSettleDelay = 0.0f;
    mBoardEffects.SetSettledTime(mBoardEffects.GetSettledTime() + dt);
    mBoardEffects.AddGlowTime(dt);

    auto fallsInto = [this](int x, int y) {
        const FigureCell* below = mFigures.GetCell(x, y + 1);
        return below && below->mType == kFigureEmpty && mField.IsCell(x - 1, y) &&
               mFigures.GetCell(x, y)->mOffsetY == 0.0f && below->mOffsetY == 0.0f;
    };

    bool moved = false;
    // Straight falls: every figure with a gap under it drops one cell; the
    // spawn positions' waiting figures fall in like any other.
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = kGridRows - 1; y >= 0; --y) {
            if (MayMove(x, y) && fallsInto(x, y)) {
                MoveFigure(x, y, x, y + 1, 0.0f, gCellSize.y);
                moved = true;
            }
        }
    }

    // One slide down to the left a frame, scanned from the left.
    bool slid = false;
    for (int x = 0; x < kGridCols && !slid; ++x) {
        for (int y = kGridRows - 1; y >= 0; --y) {
            if (Slide(x, y, x - 1, -gCellSize.x)) {
                slid = true;
                break;
            }
        }
    }
    // One slide down to the right, scanned from the right.
    bool slidRight = false;
    for (int x = kGridCols - 1; x >= 0 && !slidRight; --x) {
        for (int y = kGridRows - 1; y >= 0; --y) {
            // The figures over a cell that the left slide emptied come down;
            // these falls alone do not count as movement.
            if (!mFigures.IsBlocked(x, y) && MayMove(x, y) && fallsInto(x, y)) {
                MoveFigure(x, y, x, y + 1, 0.0f, gCellSize.y);
                continue;
            }
            if (Slide(x, y, x + 1, gCellSize.x)) {
                slidRight = true;
                break;
            }
        }
    }
    Refill(moved || slid || slidRight);
}

void PlayField::Refill(bool moved)
{
    if (gLevelNoRefill) {
        // No new figures: whatever waits at a spawn position goes.
        for (int x = 0; x < kGridCols; ++x)
            for (int y = 0; y < kGridRows; ++y)
                if (mFigures.IsBlocked(x, y))
                    mFigures.SetType(x, y, kFigureEmpty, false);
        return;
    }
    if (!moved)
        return;
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            FigureCell& cell = *mFigures.GetCell(x, y);
            if (mFigures.IsBlocked(x, y)) {
                if (cell.mType == kFigureEmpty) {
                    mFigures.RandomizeCell(x, y);
                    if (!gDebugNoBonus)
                        RollBonuses(cell);
                }
            } else if (mFigures.GetType(x, y) == kFigureBottomItem && !mField.IsCell(x - 1, y)) {
                // A bottom item on the floor of the board is collected.
                mBoardEffects.DestroyCell(x - 1, y - 1, FieldEffects::kByClick);
            }
        }
    }
}

void PlayField::RollBonuses(FigureCell& cell)
{
    // Each kind is unlocked at a level of world 1 and always from world 2
    // on; a later hit overrides an earlier one in the same cell.
    const bool laterWorld = gWorld >= 2;
    if ((gLevel >= 1 || laterWorld) && RollHits(mBonusCounter2)) {
        cell.mState = kFigureBlast;
        mBonusCounter2 = kBonusCounterStart;
    }
    if ((gLevel >= 2 || laterWorld) && RollHits(mBonusCounter3)) {
        cell.mState = kFigureLineBlast;
        mBonusCounter3 = kBonusCounterStart;
    }
    // One colour bomb of each colour on the board at a time.
    if ((gLevel >= 11 || laterWorld) && RollHits(mBonusCounter5) && !GetFlashEnabled(cell.mType - 1)) {
        SetFlashEnabled(cell.mType - 1, true);
        cell.mState = kFigureColourBomb;
        mBonusCounter5 = kBonusCounterStart;
    }
    if ((gLevel >= 8 || laterWorld) && RollHits(mBonusCounter4)) {
        cell.mState = kFigureTimeBonus;
        mBonusCounter4 = kBonusCounterStart;
    }
}

// ---- Drawing ----

void PlayField::Draw(float dt, float total)
{
    if (mDrawable)
        mField.Draw(mAlpha, dt);
    // Also without pictures: a draw of the whole board ends the frame's removals.
    mFigures.Draw(mAlpha, dt, total);
    mBoardEffects.Draw();
    DrawPopups(dt);
}

void PlayField::DrawPopups(float dt)
{
    for (size_t i = 0; i < mPopups.size();) {
        PopupText& popup = mPopups[i];
        popup.mLife -= dt * kPopupFade;
        if (popup.mLife < 0.0f) {
            mPopups.erase(mPopups.begin() + static_cast<long>(i));
            continue;
        }
        popup.mColour.a = popup.mLife;
        popup.mPos.y -= kPopupRise * dt;
        if (mPopupFont) {
            if (Sprite* image = mPopupFont->GetImage())
                image->SetColour(popup.mColour);
            mPopupFont->DrawText(popup.mPos, popup.mText);
        }
        ++i;
    }
}
