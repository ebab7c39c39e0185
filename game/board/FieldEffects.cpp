/*
 * Turns a removal on the board into scores, sounds, particle effects and follow-on hits, and each
 * frame moves the flyers, colour bomb beams, hint arrows, bonus glows and ice spread that removals
 * and idle time start. Init must run first, since most methods use the stored field, figures and
 * sink without a check. A removal enters at DestroyCell, goes to BreakCover or RemoveFigure, and
 * can come back through DestroyNeighbours, BlastSquare, BlastLines or a beam's arrival. Board
 * column and row map to the figures' grid at col + 1, row + 1. Every effect goes out through the
 * sink, which hands it back to AddEffect.
 */
#include "game/board/FieldEffects.h"

#include "engine/App/InputManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/Bezier.h"
#include "game/board/CellScores.h"
#include "game/board/Field.h"
#include "game/board/FieldEffectsSink.h"
#include "game/board/Figures.h"

#include <string>

namespace {

// Bits of a cell's mSpreadFlags; UpdateFreeze clears them all on every cell when a new wave
// starts, so each limits a cell to one such change per wave.
constexpr uint8_t kSpread = 1;   // the source has spread in this wave
constexpr uint8_t kAttached = 2; // its "freeze" was attached in this wave
constexpr uint8_t kAdvanced = 4; // its ice grew in this wave
// Seconds mSettledTime must pass before SearchMoves looks for a move; while it is below this,
// hints and arrows stay hidden.
constexpr float kIdleWait = 1.0f;
// Seconds between the passes that put an arrow hint over bottom items.
constexpr float kItemHintPeriod = 5.0f;
constexpr float kBeamSpeed = 300.0f; // units a second
// Scales the Bezier control offset of a beam; with Sin and Cos in -1..1 each offset lies in
// -150..150.
constexpr float kBeamBend = 150.0f;
// Read only in debug mode, by UpdateBeams.
constexpr uint8_t kDebugBeamKey = 0x51; // Q
// Screen point where the time-bonus flyers end.
const Vector2 kClockPoint{392.0f, 10.0f};
const Vector2 kDebugBeamStart{14.0f, 50.0f};
// Added to the cell's type to pick the frame: type 3 gives frame 50.
constexpr int kTimeBonusFrameShift = 47; // the figure's time-bonus picture
// Seconds added to the clock by each delivered time flyer.
constexpr float kTimeBonusSeconds = 20.0f;

} // namespace

FieldEffects::FieldEffects() = default;

FieldEffects::~FieldEffects() = default;

void FieldEffects::Init(Field& field, Figures& figures, FieldEffectsSink& sink)
{
    mField = &field;
    mFigures = &figures;
    mSink = &sink;
    // Clears the four clocks; mIdleSearchCount and mMoveSearch are left as they are.
    mSettledTime = mItemHintTimer = mGlowTimer = mFreezeTimer = 0.0f;
    if (ParticleManager* particles = ParticleManager::GetSingletonPtr()) {
        // One template per BoardEffect value, loaded from "<name>.particle"; without a particle
        // manager every slot stays null and GetTemplate returns null.
        for (int i = 0; i < kBoardEffectCount; ++i) {
            const std::string name = GetBoardEffectName(static_cast<BoardEffect>(i));
            mTemplates[i] = particles->CreateParticleSystem(name + ".particle", name);
        }
    }
    // The no-moves effect starts hidden; NoMoves activates and restarts it.
    if (ParticleSystem* noMoves = GetTemplate(BoardEffect::kNoMoves))
        noMoves->SetActive(false);
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        mFiguresSprite = sprites->CreateAnimSpriteFromFile("figures.lua", "figures");
}

void FieldEffects::Update(float dt)
{
    // kReshuffled is set by NoMoves inside SearchMoves below, so callers between two updates see
    // it for exactly one frame.
    if (mMoveSearch == MoveSearch::kReshuffled)
        mMoveSearch = MoveSearch::kGoesOn;
    // The no-moves effect and the sound queue run before the visibility check, so they go on while
    // the board is hidden.
    if (ParticleSystem* noMoves = GetTemplate(BoardEffect::kNoMoves))
        noMoves->Update(dt);
    // The voice queue advances only here, while the game screen runs.
    gSoundPlayer.Update();
    if (!mSink->IsBoardShown())
        return;
    mAfterEffects.Update(dt);
    mFigureEffects.Update(dt);
    mBlastEffects.Update(dt);
    mHintArrows.Update(dt);
    // SearchMoves sees the flyer lists after this frame's deliveries and the beams before this
    // frame's arrivals.
    UpdateBonusGlow();
    UpdateFlyingParticles(kToCapsule, dt);
    UpdateFlyingParticles(kToClock, dt);
    SearchMoves(dt);
    UpdateBeams(dt);
    UpdateFreeze(dt);
}

void FieldEffects::Draw()
{
    // The board lists draw only while the board is shown, in call order: after-effects, blasts,
    // figure effects, arrows, capsule flyers, time flyers, beams.
    if (mSink && mSink->IsBoardShown()) {
        mAfterEffects.Render();
        mBlastEffects.Render();
        mFigureEffects.Render();
        mHintArrows.Render();
        for (auto& flyer : mCapsuleFlyers)
            flyer->Render();
        for (auto& flyer : mTimeFlyers)
            flyer->Render();
        for (auto& shot : mBeams)
            shot.mBeam->Draw();
    }
    // Drawn last and even with the board hidden, matching Update.
    if (ParticleSystem* noMoves = GetTemplate(BoardEffect::kNoMoves))
        noMoves->Render();
}

void FieldEffects::Clear()
{
    mFigureEffects.Clear();
    mBlastEffects.Clear();
    mAfterEffects.Clear();
    mHintArrows.Clear();
    // Flyers in the air are dropped without DeliverPiece or AddTime, and beams without hitting
    // their targets; the clocks and idle count are not reset.
    mCapsuleFlyers.clear();
    mTimeFlyers.clear();
    mBeams.clear(); // each beam hands its mesh back
    mMoveSearch = MoveSearch::kGoesOn;
}

Vector2 FieldEffects::CellCentre(int col, int row)
{
    // Half a cell is truncated to whole units: with a cell 45 wide, column 2 is centred at 90 + 22
    // + origin x.
    return {static_cast<float>(col) * gCellSize.x + static_cast<float>(static_cast<int>(gCellSize.x / 2.0f)) +
                gFieldOrigin.x,
            static_cast<float>(row) * gCellSize.y + static_cast<float>(static_cast<int>(gCellSize.y / 2.0f)) +
                gFieldOrigin.y};
}

FigureCell* FieldEffects::BoardCell(int col, int row) const
{
    // Null for any position off the board, including the figures' border ring.
    return IsFieldPosition(col, row) ? mFigures->GetCell(col + 1, row + 1) : nullptr;
}

void FieldEffects::Effect(BoardEffect effect, const Vector2& at, int figureType)
{
    // Removal effects do not go straight to AddEffect; the sink decides and calls it.
    mSink->StartEffect(effect, at, figureType);
}

void FieldEffects::AddEffect(BoardEffect effect, const Vector2& at, int figureType)
{
    // A missing template makes the effect a no-op.
    ParticleSystem* source = GetTemplate(effect);
    if (!source)
        return;
    // Emitter 1 of "clearfigure" draws the removed figure itself.
    if (effect == BoardEffect::kClearFigure && mFiguresSprite && source->GetEmitterCount() > 1 && figureType > 0) {
        // The template itself is changed, frame and position, before it is copied, so the copy
        // carries them and the template keeps the last ones; type 3 shows frame 2, type 0 is
        // skipped.
        if (AnimSprite* sprite = source->GetBaseParticleSystem(1)->GetSprite())
            sprite->SetSrcRect(mFiguresSprite->GetFrame(static_cast<uint16_t>(figureType - 1)));
    }
    source->SetPosition(at);
    // The layer picks the list, and so where the copy falls in Draw's order.
    switch (GetEffectLayer(effect)) {
    case EffectLayer::kFigures:
        mFigureEffects.AddCopy(source);
        break;
    case EffectLayer::kAfter:
        mAfterEffects.AddCopy(source);
        break;
    case EffectLayer::kBlasts:
        mBlastEffects.AddCopy(source);
        break;
    }
}

std::unique_ptr<ParticleSystem> FieldEffects::NewCopy(BoardEffect effect) const
{
    // Never null: without a template the caller gets a default ParticleSystem.
    auto copy = std::make_unique<ParticleSystem>();
    if (const ParticleSystem* source = GetTemplate(effect))
        copy->CopyFrom(*source);
    return copy;
}

// ---- Removal ----

void FieldEffects::DestroyCell(int col, int row, int kind)
{
    // The field is asked first: outside the board the figures' grid has a
    // border ring, where the figures waiting to fall in live.
    if (!mField->IsCell(col, row))
        return;
    // Blocked cells take no hit at all.
    if (mFigures->IsBlocked(col + 1, row + 1))
        return;
    FigureCell* cell = mFigures->GetCell(col + 1, row + 1);
    // The destroyed mark makes a second hit on a cell in the same chain return here; BlastSquare's
    // call on its own centre cell ends this way.
    if (!cell || cell->mDestroyed || cell->mType == kFigureEmpty)
        return;
    // Set before any effect, so recursion reaching this cell again stops at the check above.
    cell->mDestroyed = 1;
    const Vector2 centre = CellCentre(col, row);
    // A covered figure stays in place: only one layer of its cover goes, with no neighbour hits
    // and no change to the field's count.
    if (BreakCover(*cell, centre))
        return;
    RemoveFigure(col, row, kind, *cell, centre);
}

bool FieldEffects::BreakCover(FigureCell& cell, const Vector2& centre)
{
    // Double chain becomes chain, chain becomes plain, and every ice level or frozen goes straight
    // to plain in one hit.
    switch (cell.mState) {
    case kFigureDoubleChain:
        mSink->PlaySound("break_chain");
        mSink->AddScore(CellScore::kDoubleChain);
        Effect(BoardEffect::kBlastChain2, centre);
        Effect(BoardEffect::kBlastChainA, centre);
        Effect(BoardEffect::kBlastChainA, centre);
        cell.mState = kFigureChain;
        return true;
    case kFigureChain:
        mSink->PlaySound("break_chain");
        mSink->AddScore(CellScore::kChain);
        Effect(BoardEffect::kBlastChain1, centre);
        Effect(BoardEffect::kBlastChainA, centre);
        cell.mState = kFigurePlain;
        return true;
    case kFigureIce1:
    case kFigureIce2:
    case kFigureFrozen:
        mSink->PlaySound("destroy_ice");
        mSink->AddScore(cell.mState == kFigureIce1   ? CellScore::kIce1
                        : cell.mState == kFigureIce2 ? CellScore::kIce2
                                                     : CellScore::kFrozen);
        Effect(BoardEffect::kBlastFreeze1, centre);
        Effect(BoardEffect::kBlastFreeze1A, centre);
        cell.mState = kFigurePlain;
        return true;
    default:
        return false;
    }
}

void FieldEffects::RemoveFigure(int col, int row, int kind, FigureCell& cell, const Vector2& centre)
{
    // Type and state are read once, before recursion and SetType can change the cell.
    const int type = cell.mType;
    const int state = cell.mState;
    // Only the first matching type branch runs; the plain-figure branch runs only for types that
    // are none of wall, fixed item or bottom item.
    if (IsWall(type)) {
        mSink->PlaySound("destroy_wall");
        mSink->AddScore(CellScore::kWall);
        LaunchToCapsule(centre);
        Effect(BoardEffect::kBlastWall, centre);
        mSink->SetSettleDelay(kSettleDelay);
    } else if (IsFixedItem(type)) {
        mSink->PlaySound("destroy_f");
        mSink->AddScore(CellScore::kFixedItem);
        LaunchToCapsule(centre);
        Effect(BoardEffect::kBlastFreeze2, centre);
        mSink->SetSettleDelay(kSettleDelay);
    } else if (type == kFigureBottomItem) {
        mSink->PlaySound("destroy_d");
        mSink->AddScore(CellScore::kBottomItem);
        LaunchToCapsule(centre);
        Effect(BoardEffect::kBlastDown, centre);
    } else if (state == kFigurePlain) {
        // The clear effect sits where the figure is drawn, centre minus its offset, and shows its
        // frame through AddEffect.
        Effect(BoardEffect::kClearFigure, {centre.x - cell.mOffsetX, centre.y - cell.mOffsetY}, type);
        if (kind == kByBeam)
            Effect(BoardEffect::kBlastFlashL, centre);
        // Without refill, plain figures count toward the goal.
        if (gLevelNoRefill)
            LaunchToCapsule(centre);
    }

    // A field value of 3 becomes 2 and 2 becomes 1, a plain cell; each step sends a piece to the
    // capsule. Values 0 and 1 are left alone.
    const uint8_t clears = mField->GetCell(col, row);
    if (clears > 1) {
        mSink->PlaySound("fill_field");
        mSink->AddScore(CellScore::kFillCell);
        Effect(BoardEffect::kFillField, centre);
        LaunchToCapsule(centre);
        mField->SetCell(col, row, static_cast<uint8_t>(clears - 1));
    }
    // Removals by line never hit neighbours, which stops a wall or ice hit from spreading further.
    if (kind != kByLine)
        DestroyNeighbours(col, row);

    // The bonus action follows the state read above, whatever the kind of removal, so a ray or
    // beam that reaches a bonus figure fires it.
    switch (state) {
    case kFigureLight:
        mSink->AddScore(CellScore::kLight);
        LaunchToCapsule(centre);
        Effect(BoardEffect::kBlastLight, centre);
        mSink->SetSettleDelay(kSettleDelay);
        mSink->PlaySound("destroy_l");
        break;
    case kFigureBlast:
        mSink->AddScore(CellScore::kBlast);
        mSink->SetSettleDelay(kBlastDelay);
        mSink->SetShakeTimer(0.25f);
        Effect(BoardEffect::kBlast, centre);
        // Emptied before the square blast, so the centre is already empty when BlastSquare reaches
        // it.
        mFigures->SetType(col + 1, row + 1, kFigureEmpty, true);
        BlastSquare(col, row);
        mSink->PlaySound("blast2");
        break;
    case kFigureLineBlast:
        mSink->AddScore(CellScore::kLineBlast);
        mSink->SetSettleDelay(kBlastDelay);
        mFigures->SetType(col + 1, row + 1, kFigureEmpty, true);
        Effect(BoardEffect::kCrossC, centre);
        BlastLines(col, row);
        mSink->PlaySound("blast");
        break;
    case kFigureTimeBonus:
        mSink->AddScore(CellScore::kTimeBonus);
        LaunchTimeBonus(centre, cell);
        break;
    case kFigureColourBomb:
        mSink->PlaySound("blast1");
        mSink->AddScore(CellScore::kColourBomb);
        // Flash indices run from 0, so colour type 1 is flash 0.
        mSink->SetFlashEnabled(type - 1, false);
        Effect(BoardEffect::kBlastFlash, centre);
        Effect(BoardEffect::kBlastFlashA, centre);
        mSink->SetSettleDelay(kBombDelay);
        FireBombBeams(col, row, type, centre);
        break;
    default:
        break;
    }
    // Every path ends with the cell empty; the blast cases empty it a second time.
    mFigures->SetType(col + 1, row + 1, kFigureEmpty, true);
}

void FieldEffects::BlastSquare(int col, int row)
{
    // The 3 x 3 square includes the centre; off-board cells are null and skipped, bottom items
    // spared, and each hit is by click so it hits its own walls and ice.
    for (int c = col - 1; c <= col + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) {
            const FigureCell* cell = BoardCell(c, r);
            if (cell && cell->mType != kFigureBottomItem)
                DestroyCell(c, r, kByClick);
        }
    }
}

void FieldEffects::BlastLines(int col, int row)
{
    const Vector2 centre = CellCentre(col, row);
    // A ray stops at the board's edge, at a hole and at a bottom item, which it spares.
    auto open = [this](int c, int r) {
        const FigureCell* cell = BoardCell(c, r);
        return mField->IsCell(c, r) && cell && cell->mType != kFigureBottomItem;
    };
    for (int c = col + 1; open(c, row); ++c) {
        // Horizontal ray effects keep the blast's row height; vertical ones below keep its column.
        Effect(BoardEffect::kCrossH, {CellCentre(c, row).x, centre.y});
        DestroyCell(c, row, kByLine);
    }
    for (int c = col - 1; open(c, row); --c) {
        Effect(BoardEffect::kCrossH, {CellCentre(c, row).x, centre.y});
        DestroyCell(c, row, kByLine);
    }
    for (int r = row + 1; open(col, r); ++r) {
        Effect(BoardEffect::kCrossV, {centre.x, CellCentre(col, r).y});
        DestroyCell(col, r, kByLine);
    }
    for (int r = row - 1; open(col, r); --r) {
        Effect(BoardEffect::kCrossV, {centre.x, CellCentre(col, r).y});
        DestroyCell(col, r, kByLine);
    }
}

void FieldEffects::DestroyNeighbours(int col, int row)
{
    // Only walls and higher types or iced cells next to the removed one are hit, by line so the
    // hit stops there; plain figures beside it stay.
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        const int c = col + step[0], r = row + step[1];
        const FigureCell* cell = BoardCell(c, r);
        if (!cell || !mField->IsCell(c, r))
            continue;
        const bool hard = cell->mType >= kFigureWallFirst;
        const bool iced = cell->mState == kFigureIce1 || cell->mState == kFigureIce2 || cell->mState == kFigureFrozen;
        if (hard || iced)
            DestroyCell(c, r, kByLine);
    }
}

// ---- Colour bomb beams ----

void FieldEffects::FireBombBeams(int col, int row, int type, const Vector2& centre)
{
    // Every other on-board cell with the bomb's colour gets a beam; the bend comes from Sin(col)
    // and Cos(row), so column 0, row 0 bends by (0, 150).
    for (int c = 0; c < kFieldCols; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            const FigureCell* cell = BoardCell(c, r);
            if ((c == col && r == row) || !mField->IsCell(c, r) || !cell || cell->mType != type)
                continue;
            LaunchBeam(centre, c, r, static_cast<int>(Sin(static_cast<float>(c)) * kBeamBend),
                       static_cast<int>(Cos(static_cast<float>(r)) * kBeamBend));
        }
    }
}

void FieldEffects::LaunchBeam(const Vector2& start, int col, int row, int offsetX, int offsetY)
{
    BeamShot shot;
    shot.mBeam = std::make_unique<Beam>();
    shot.mBeam->Init("line01.png", 20, 2.0f, 0, 20);
    shot.mStart = start;
    // The top middle of the target cell.
    shot.mEnd = {static_cast<float>(col) * gCellSize.x + gFieldOrigin.x + gCellSize.x / 2.0f,
                 static_cast<float>(row) * gCellSize.y + gFieldOrigin.y};
    shot.mOffsetX = offsetX;
    shot.mOffsetY = offsetY;
    shot.mCol = col;
    shot.mRow = row;
    const Vector2 bend{static_cast<float>(offsetX), static_cast<float>(offsetY)};
    // Both control points are shifted by the same bend, so the curve bows sideways between start
    // and end.
    const float length = BezierLength(start, start + bend, shot.mEnd + bend, shot.mEnd);
    // A beam that starts on its target arrives at once.
    shot.mSpeed = length > 0.0f ? kBeamSpeed / length : kBeamSpeed;
    mBeams.push_back(std::move(shot));
}

void FieldEffects::UpdateBeams(float dt)
{
    InputManager* input = InputManager::GetSingletonPtr();
    // In debug mode the key fires beams from a fixed point at every cell of a random colour 1..5.
    if (gDebugMode && input && input->IsKeyPressed(kDebugBeamKey)) {
        const int colour = Rand() % 5 + 1;
        for (int r = 0; r < kFieldRows; ++r) {
            for (int c = 0; c < kFieldCols; ++c) {
                const FigureCell* cell = BoardCell(c, r);
                if (!mField->IsCell(c, r) || !cell || cell->mType != colour)
                    continue;
                const float angle = static_cast<float>(c + r + 2);
                LaunchBeam(kDebugBeamStart, c, r, static_cast<int>(Sin(angle) * kBeamBend),
                           static_cast<int>(Cos(angle) * kBeamBend));
            }
        }
    }
    for (size_t i = 0; i < mBeams.size();) {
        BeamShot& shot = mBeams[i];
        // A beam is removed only once its head has arrived and its trail has emptied.
        if (!shot.mBeam->HasPoints() && shot.mT >= 1.0f) {
            // The target goes once the trail has faded.
            const int col = shot.mCol, row = shot.mRow;
            mBeams.erase(mBeams.begin() + static_cast<long>(i));
            mSink->SetSettleDelay(kBlastDelay);
            // Beams this pushes are appended and moved in this same pass.
            DestroyCell(col, row, kByBeam); // may launch beams of its own
            continue;
        }
        // Clamped at 1 so the head waits on the target while the trail fades.
        shot.mT += dt * shot.mSpeed;
        if (shot.mT > 1.0f)
            shot.mT = 1.0f;
        const Vector2 bend{static_cast<float>(shot.mOffsetX), static_cast<float>(shot.mOffsetY)};
        Vector2 head;
        BezierPoint(shot.mStart, shot.mStart + bend, shot.mEnd + bend, shot.mEnd, shot.mT, head);
        shot.mBeam->Update(dt, static_cast<int>(head.x), static_cast<int>(head.y));
        ++i;
    }
}

// ---- Pieces flying to the panel ----

void FieldEffects::LaunchFlyer(std::vector<std::unique_ptr<MovingParticle>>& flyers, ParticleSystem* source,
                               const Vector2& start, const Vector2& end)
{
    auto flyer = std::make_unique<MovingParticle>();
    // Without a template the flyer is a default particle that still flies and delivers.
    if (source) {
        source->SetPosition(start);
        flyer->CopyFrom(*source);
    }
    flyer->mFlight = Flight{start, end, 0.0f, 1.0f, false};
    flyers.push_back(std::move(flyer));
}

void FieldEffects::LaunchToCapsule(const Vector2& from)
{
    // The capsule position is asked for at launch, so a flyer keeps its end point if the panel
    // moves.
    LaunchFlyer(mCapsuleFlyers, GetTemplate(BoardEffect::kToCaps), from, mSink->GetCapsulePos());
}

void FieldEffects::LaunchTimeBonus(const Vector2& from, const FigureCell& cell)
{
    // Only time-bonus figures launch; other cells are ignored.
    if (cell.mState != kFigureTimeBonus)
        return;
    ParticleSystem* source = GetTemplate(BoardEffect::kMoveFigure);
    if (source && mFiguresSprite && source->GetEmitterCount() > 0) {
        if (AnimSprite* sprite = source->GetBaseParticleSystem(0)->GetSprite())
            sprite->SetSrcRect(mFiguresSprite->GetFrame(static_cast<uint16_t>(cell.mType + kTimeBonusFrameShift)));
    }
    LaunchFlyer(mTimeFlyers, source, from, kClockPoint);
}

void FieldEffects::UpdateFlyingParticles(Flyers which, float dt)
{
    const bool toClock = which == kToClock;
    auto& flyers = toClock ? mTimeFlyers : mCapsuleFlyers;
    auto deliver = [&] {
        if (toClock) {
            mSink->AddTime(kTimeBonusSeconds);
            mSink->PlaySound("time_up");
        } else {
            mSink->DeliverPiece();
        }
    };
    for (size_t i = 0; i < flyers.size();) {
        MovingParticle& flyer = *flyers[i];
        if (!flyer.IsAlive()) {
            // A piece whose effect ended early still counts: a lost piece
            // would leave the goal out of reach.
            if (flyer.mFlight.Deliver())
                deliver();
            flyers.erase(flyers.begin() + static_cast<long>(i));
            continue;
        }
        // On arrival the piece is delivered and the loop stops, so the effect dies out and the
        // flyer is erased on a later frame.
        if (flyer.mFlight.Advance(dt)) {
            deliver();
            flyer.SetLoop(false);
        }
        flyer.SetPosition(flyer.mFlight.GetPosition());
        flyer.Update(dt);
        ++i;
    }
}

// ---- Bonus glow ----

void FieldEffects::UpdateBonusGlow()
{
    // Runs once mGlowTimer, fed by AddGlowTime, passes a second, and restarts it.
    if (mGlowTimer <= 1.0f)
        return;
    mGlowTimer = 0.0f;
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            FigureCell* cell = BoardCell(col, row);
            // Only the states from kFigureLight to kFigureColourBomb glow.
            if (!cell || cell->mState < kFigureLight || cell->mState > kFigureColourBomb)
                continue;
            // A bonus figure loses its glow when its group is below 3 and gets one, once, when it
            // is 3 or more; light figures use their own glow.
            if (mSink->GetGroupSize(col, row, true) < 3) {
                cell->mUnderEffect.reset();
            } else if (!cell->mUnderEffect) {
                cell->mUnderEffect =
                    NewCopy(cell->mState == kFigureLight ? BoardEffect::kBonusLight1 : BoardEffect::kBonusLight);
                cell->mUnderEffect->SetPosition(CellCentre(col, row));
            }
        }
    }
    // Clears the marks the group searches left.
    mFigures->ClearMarks();
}

// ---- Idle hints and a board without moves ----

void FieldEffects::SearchMoves(float dt)
{
    // Any of these stops the search and removes the arrows; a board without moves stays so until
    // Clear or SetMoveSearch.
    if (mFigures->GetAnimKind() != Figures::kAnimNone || !mSink->IsBoardShown() || mSink->IsGoalReached() ||
        !mMoveSearchAllowed || mMoveSearch == MoveSearch::kNoMoves) {
        mHintArrows.Clear();
        return;
    }
    mItemHintTimer += dt;
    // Every 5 seconds each bottom item without an over-effect gets an arrow hint.
    if (mItemHintTimer > kItemHintPeriod) {
        mItemHintTimer = 0.0f;
        for (int col = 0; col < kFieldCols; ++col) {
            for (int row = 0; row < kFieldRows; ++row) {
                FigureCell* cell = BoardCell(col, row);
                if (cell && cell->mType == kFigureBottomItem && !cell->mOverEffect) {
                    cell->mOverEffect = NewCopy(BoardEffect::kArrowHint);
                    cell->mOverEffect->SetPosition(CellCentre(col, row));
                }
            }
        }
    }
    // The search waits for a second of idle board, no arrows and no beams in flight.
    if (mSettledTime > kIdleWait && mHintArrows.GetCount() == 0 && mBeams.empty()) {
        // The largest group first: a threshold from 11 down to 2, each a scan
        // that stops at a larger group or at a figure still moving.
        int found = 0;
        // With a largest group of 5, thresholds 11 to 5 scan the whole field, then threshold 4
        // stops on the group and found is 5. With no group above 2, found ends as the last cell's
        // size, 2 or less.
        for (int threshold = 11; threshold >= 2; --threshold) {
            for (int col = 0; col < kFieldCols && !(found > threshold || found == -1); ++col) {
                for (int row = 0; row < kFieldRows; ++row) {
                    found = mSink->GetGroupSize(col, row, true);
                    if (found > threshold || found == -1)
                        break;
                }
            }
            if (found > threshold || found == -1)
                break;
        }
        if (found > 2) {
            // Each of the first two finds only restarts the idle wait; the third shows the arrows,
            // which resets the count.
            ++mIdleSearchCount;
            if (mIdleSearchCount <= 2)
                mSettledTime = 0.0f;
            else
                ShowHintArrows();
        } else if (found == -1 || !mCapsuleFlyers.empty()) {
            mSettledTime = 0.0f;
        } else {
            NoMoves();
        }
    }
    // mSettledTime is kept by the gravity step; until it passes the wait, hints and arrows stay
    // hidden.
    if (mSettledTime < kIdleWait) {
        mFigures->ClearHints();
        mHintArrows.SetActive(false);
    }
}

void FieldEffects::ShowHintArrows()
{
    const ParticleSystem* tips = GetTemplate(BoardEffect::kTips);
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            // Mark 1 is what the last group search left, the group that ended the scan.
            if (mFigures->GetMark(col, row) != 1)
                continue;
            ParticleSystem* arrow = mHintArrows.AddCopy(tips);
            arrow->SetLoop(true);
            arrow->SetPosition(FieldCorner(gFieldOrigin, gCellSize, col, row));
            // A hinted cell is not frozen by SpreadFreeze while the hint lasts.
            mFigures->SetHint(col, row, 1);
        }
    }
    mIdleSearchCount = 0;
}

void FieldEffects::NoMoves()
{
    // Without refill there is no reshuffle: kNoMoves stops all further searches.
    if (gLevelNoRefill) {
        mSink->PlaySound("time_is_up");
        mMoveSearch = MoveSearch::kNoMoves;
        return;
    }
    mMoveSearch = MoveSearch::kReshuffled;
    mSink->PlaySound("nomove");
    mFigures->StartAnimation(Figures::kAnimFlyOut);
    if (ParticleSystem* noMoves = GetTemplate(BoardEffect::kNoMoves)) {
        noMoves->SetActive(true);
        noMoves->Restart();
    }
}

// ---- Ice spreading from items ----

bool FieldEffects::IsFreezeSource(const FigureCell& cell) const
{
    // Items and frozen figures both spread ice.
    return cell.mType >= kFigureItemFirst || cell.mState == kFigureFrozen;
}

void FieldEffects::UpdateFreeze(float dt)
{
    // The whole spread, clock included, pauses while input is blocked.
    if (mSink->IsInputBlocked())
        return;
    mFreezeTimer += dt;
    if (mFreezeTimer > 1.0f) {
        mFreezeTimer = 0.0f;
        int sources = 0;
        bool spreading = false;
        for (int col = 0; col < kFieldCols; ++col) {
            for (int row = 0; row < kFieldRows; ++row) {
                const FigureCell* cell = BoardCell(col, row);
                if (cell && IsFreezeSource(*cell)) {
                    ++sources;
                    // A wave counts as running while any source still carries an over-effect.
                    spreading = spreading || cell->mOverEffect;
                }
            }
        }
        // A new wave once the last one has ended everywhere.
        if (!spreading && sources < kMaxFreezeSources) {
            // The flags are cleared on the whole grid, border ring included, before items get
            // their freeze effect.
            for (int x = 0; x < kGridCols; ++x) {
                for (int y = 0; y < kGridRows; ++y) {
                    if (FigureCell* cell = mFigures->GetCell(x, y))
                        cell->mSpreadFlags = 0;
                }
            }
            for (int col = 0; col < kFieldCols; ++col) {
                for (int row = 0; row < kFieldRows; ++row) {
                    FigureCell* cell = BoardCell(col, row);
                    if (cell && cell->mType >= kFigureItemFirst && !cell->mOverEffect) {
                        cell->mOverEffect = NewCopy(BoardEffect::kFreeze);
                        cell->mOverEffect->SetPosition(CellCentre(col, row));
                    }
                }
            }
        }
    }
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            FigureCell* cell = BoardCell(col, row);
            // A source spreads once per wave, after emitter 0 of its freeze effect has died.
            if (!cell || !mField->IsCell(col, row) || !IsFreezeSource(*cell) || !cell->mOverEffect ||
                cell->mOverEffect->IsEmitterAlive(0) || (cell->mSpreadFlags & kSpread))
                continue;
            SpreadFreeze(col, row);
            cell->mSpreadFlags |= kSpread;
        }
    }
}

void FieldEffects::SpreadFreeze(int col, int row)
{
    // Neighbours are visited up, left, right, down.
    const int steps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (const auto& step : steps) {
        const int c = col + step[0], r = row + step[1];
        FigureCell* cell = BoardCell(c, r);
        // Bottom items and all higher types, holes and off-board cells are never iced.
        if (!cell || cell->mType >= kFigureBottomItem || !mField->IsCell(c, r))
            continue;
        const bool advanced = cell->mSpreadFlags & kAdvanced;
        switch (cell->mState) {
        case kFigurePlain:
            // Only a resting figure ices over, so a plain figure beside an item takes three waves
            // to freeze: Ice1, Ice2, then frozen.
            if (cell->mType != kFigureEmpty && cell->mOffsetX == 0.0f && cell->mOffsetY == 0.0f && !advanced) {
                cell->mState = kFigureIce1;
                cell->mFade = 0.0f;
                cell->mSpreadFlags |= kAdvanced;
            }
            break;
        case kFigureIce1:
            if (!advanced) {
                cell->mState = kFigureIce2;
                cell->mFade = 0.0f;
                cell->mSpreadFlags |= kAdvanced;
            }
            break;
        case kFigureIce2:
            if (!advanced && !mFigures->GetHint(c, r)) {
                cell->mState = kFigureFrozen;
                cell->mFade = 0.0f;
                // kSpread keeps the new frozen cell from spreading again in the wave that froze
                // it.
                cell->mSpreadFlags |= kSpread | kAdvanced;
            }
            break;
        case kFigureFrozen:
            // A frozen neighbour that has not changed or taken an effect this wave gets a freeze
            // effect, so it spreads later in the same wave.
            if (!cell->mOverEffect && !(cell->mSpreadFlags & (kAttached | kAdvanced))) {
                cell->mOverEffect = NewCopy(BoardEffect::kFreeze);
                cell->mOverEffect->SetPosition(CellCentre(c, r));
                cell->mSpreadFlags |= kAttached;
            }
            break;
        default:
            break;
        }
    }
}
