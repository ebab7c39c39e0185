/*
 * Simulates a tile-clearing board for the level compiler. The constructor turns a level's figure,
 * overlay and field codes into cells, with grid position (col + 1, row + 1) for board cell (col,
 * row). Click destroys a group of three or more, and DestroyCell chains through blasts, lines,
 * bombs and neighbours while counting mProgress toward mGoal. Frame advances one time step by
 * running Freeze, Gravity and Motion in that order, and Settle and Wait repeat it. All randomness
 * comes from one seeded generator, so the same seed and the same calls give the same board, which
 * Hash condenses.
 */
#include "tools/levelc/Board.h"

#include "tools/levelc/FloodFill.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace levelc {

namespace {

constexpr float kCell = 36.0f;

} // namespace

// The seed goes through one generator step before use, so seed 0 starts from the increment rather
// than from zero.
Board::Board(const LevelRecord& level, const BoardOptions& options, uint64_t seed)
    : mOptions(options), mRng(seed * 6364136223846793005ull + 1442695040888963407ull)
{
    mNoRefill = level.noRefill != 0;
    mColours = std::clamp(level.Colours(), 1, 6);
    mField = level.field;
    // Each field value above 1 adds value − 1 to the goal (a field of 3 adds 2), one for each
    // decrement DestroyCell will later score.
    for (int i = 0; i < kCells; ++i)
        if (mField[i] > 0)
            mGoal += mField[i] - 1;
    // Fixed items get types 91, 92, … in column-major scan order, capped at 255.
    int nextItem = 91;
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            Cell& c = *Get(col + 1, row + 1);
            uint8_t code = level.figures[CellIndex(col, row)];
            FigureCode fc = ClassifyCode(code);
            switch (fc.kind) {
            case CodeKind::Random:
                // Colours run from 1 to mColours. Under no-refill, each plain figure also adds one
                // to the goal, because DestroyCell scores such figures only then.
                c.type = static_cast<uint8_t>(RandInt() % mColours + 1);
                mGoal += mNoRefill;
                break;
            case CodeKind::Plain:
                c.type = static_cast<uint8_t>(fc.value);
                mGoal += mNoRefill;
                break;
            case CodeKind::Blast3x3:
            case CodeKind::Line:
            case CodeKind::Bomb:
            case CodeKind::Time:
                c.type = static_cast<uint8_t>(fc.value);
                // These are the bonus states DestroyCell acts on: 2 blasts 3×3, 3 fires lines, 4
                // adds time and 5 is a colour bomb.
                c.state = fc.kind == CodeKind::Blast3x3 ? 2
                          : fc.kind == CodeKind::Line   ? 3
                          : fc.kind == CodeKind::Bomb   ? 5
                                                        : 4;
                // A flag is kept for each colour with a bomb on it, and Gravity makes no second
                // bomb of a flagged colour.
                if (fc.kind == CodeKind::Bomb && fc.value <= 6)
                    mBombOfColour[fc.value - 1] = true;
                break;
            case CodeKind::Wall:
                c.type = static_cast<uint8_t>(41 + fc.value);
                ++mGoal;
                break;
            case CodeKind::Light:
                c.type = static_cast<uint8_t>(fc.value);
                c.state = 1;
                ++mGoal;
                break;
            case CodeKind::Bottom:
                c.type = 40;
                ++mGoal;
                break;
            case CodeKind::Fixed:
                c.type = static_cast<uint8_t>(nextItem);
                nextItem = std::min(nextItem + 1, 255);
                ++mGoal;
                break;
            case CodeKind::Empty:
            case CodeKind::Nothing:
                break;
            }
            uint8_t overlay = level.overlay[CellIndex(col, row)];
            // Overlay 2 becomes state 9, which takes two hits: DestroyCell turns 9 into 8 and 8
            // into 0 while the figure stays.
            if (overlay == 1)
                c.state = 8;
            else if (overlay == 2)
                c.state = 9;
        }
    }
    // Spawn positions: above a cell whose own position and both sides are no cells.
    for (int col = 0; col < kCols; ++col) {
        // The loop starts at row −1, so a cell in the top row can have a spawn position above it
        // in the grid's first row (y = row + 1 = 0).
        for (int row = -1; row < kRows; ++row) {
            bool here = row >= 0 && IsCell(col, row);
            bool left = row >= 0 && col > 0 && IsCell(col - 1, row);
            bool right = row >= 0 && col + 1 < kCols && IsCell(col + 1, row);
            if (!here && !left && !right && IsCell(col, row + 1))
                mBlocked[(col + 1) * kGridH + row + 1] = 1;
        }
    }
    // With refill on, spawn positions hold figures from the start; under no-refill they stay
    // empty.
    if (!mNoRefill) {
        for (int x = 0; x < kGridW; ++x)
            for (int y = 0; y < kGridH; ++y)
                if (IsBlocked(x, y))
                    RandomFigure(*Get(x, y));
    }
}

int Board::RandInt()
{
    // This is the same step as the seeding; bits 33–47 give a value from 0 to 32767.
    mRng = mRng * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((mRng >> 33) & 0x7fff);
}

Board::Cell* Board::Get(int x, int y)
{
    // Callers that dereference the result without a check rely on coordinates already being inside
    // the grid.
    if (x < 0 || x >= kGridW || y < 0 || y >= kGridH)
        return nullptr;
    return &mCells[x * kGridH + y];
}

uint8_t Board::FieldAt(int col, int row) const
{
    if (col < 0 || col >= kCols || row < 0 || row >= kRows)
        return 0;
    return mField[CellIndex(col, row)];
}

bool Board::IsBlocked(int x, int y) const
{
    if (x < 0 || x >= kGridW || y < 0 || y >= kGridH)
        return false;
    return mBlocked[x * kGridH + y] != 0;
}

uint8_t Board::TypeAt(int x, int y) const
{
    // Spawn positions read as empty, so figures waiting there never count or group.
    if (x < 0 || x >= kGridW || y < 0 || y >= kGridH || IsBlocked(x, y))
        return 0;
    return At(x, y).type;
}

void Board::SetEmpty(Cell& c)
{
    c.type = 0;
    c.state = 0;
    // A freezeEnd of −1 means no freeze effect is running.
    c.freezeEnd = -1.0;
}

void Board::RandomFigure(Cell& c)
{
    c.state = 0;
    c.type = static_cast<uint8_t>(RandInt() % mColours + 1);
}

int Board::FiguresLeft() const
{
    int n = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row)
            if (TypeAt(col + 1, row + 1) != 0)
                ++n;
    return n;
}

std::vector<std::pair<int, int>> Board::Group(int col, int row) const
{
    if (!IsCell(col, row))
        return {};
    uint8_t t = TypeAt(col + 1, row + 1);
    // Types 40 and up (the bottom item, walls and fixed items) never form groups.
    if (t == 0 || t >= 40)
        return {};
    // Frozen figures are never part of a group, not even the clicked one.
    return FloodFill(col, row, [&](int c, int r) {
        return IsCell(c, r) && TypeAt(c + 1, r + 1) == t && At(c + 1, r + 1).state != 10;
    });
}

std::vector<std::pair<int, int>> Board::Moves() const
{
    // Each group is recorded once, from its first cell in column-major order. The stable sort
    // keeps that order among groups of equal size, e.g. a group of 3 at (0, 0) and one of 5 at (2,
    // 1) give moves (2, 1), then (0, 0).
    std::array<bool, kCells> seen{};
    std::vector<std::pair<size_t, std::pair<int, int>>> found;
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            if (seen[CellIndex(col, row)])
                continue;
            auto group = Group(col, row);
            for (auto [c, r] : group)
                seen[CellIndex(c, r)] = true;
            if (group.size() >= 3)
                found.push_back({group.size(), {col, row}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<int, int>> moves;
    for (const auto& f : found)
        moves.push_back(f.second);
    return moves;
}

bool Board::Click(int col, int row)
{
    auto group = Group(col, row);
    if (group.size() < 3)
        return false;
    // Clearing the flags lets DestroyCell hit each cell at most once during this click's chain.
    for (Cell& c : mCells)
        c.destroyed = false;
    std::array<bool, kCells> marked{};
    // The group is marked before anything is destroyed, because blasts, lines and beams can empty
    // group cells early; DestroyCell then skips those cells as empty or already destroyed.
    for (auto [c, r] : group)
        marked[CellIndex(c, r)] = true;
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            if (marked[CellIndex(c, r)])
                DestroyCell(c, r, 0);
    int n = static_cast<int>(group.size());
    // Every click lowers the bonus counters, and large groups lower them more: a group of 5 takes
    // mCounter2 from 1000 to 870. Gravity grants a bonus with chance 1 in counter, and the floor
    // of 2 keeps that modulo from ever being by zero.
    mCounter4 -= 10;
    mCounter2 -= 30;
    mCounter3 -= 20;
    mCounter5 -= 10;
    if (n >= 7)
        mCounter5 -= 100;
    if (n >= 6)
        mCounter3 -= 200;
    if (n >= 5)
        mCounter2 -= 100;
    for (int* k : {&mCounter2, &mCounter3, &mCounter4, &mCounter5})
        *k = std::max(*k, 2);
    return true;
}

void Board::DestroyNeighbours(int col, int row)
{
    const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        int c = col + dc[k], r = row + dr[k];
        Cell* n = Get(c + 1, r + 1);
        if (!n || !IsCell(c, r))
            continue;
        // Clicks and blasts also break adjacent walls (41 and up) and cells in the chilled states
        // 6 and 7 or the frozen state 10.
        if (n->type >= 41 || n->state == 6 || n->state == 7 || n->state == 10)
            DestroyCell(c, r, 1);
    }
}

void Board::DestroyCell(int col, int row, int kind)
{
    // kind 1 does not hit neighbours, while kinds 0 and 2 (click or blast, and bomb beam) do.
    if (!IsCell(col, row) || IsBlocked(col + 1, row + 1))
        return;
    Cell& cell = *Get(col + 1, row + 1);
    if (cell.destroyed || cell.type == 0)
        return;
    cell.destroyed = true;
    // Overlay and ice states lose one layer per hit, and the figure stays in place.
    switch (cell.state) {
    case 9:
        cell.state = 8;
        return;
    case 8:
    case 6:
    case 7:
    case 10:
        cell.state = 0;
        return;
    default:
        break;
    }
    uint8_t type = cell.type, state = cell.state;
    // Walls, items and the bottom item always score; plain figures score only under no-refill,
    // which matches the goal counted in the constructor.
    if (type >= 40 || (type >= 1 && state == 0 && mNoRefill))
        ++mProgress; // walls, items, the bottom item, and plain figures without refill
    uint8_t& field = mField[CellIndex(col, row)];
    // A field above 1 drops by one per hit and scores each time, so a field of 3 takes two hits to
    // reach 1.
    if (field > 1) {
        ++mProgress;
        --field;
    }
    if (kind != 1)
        DestroyNeighbours(col, row);
    if (type < 40) {
        switch (state) {
        case 1:
            ++mProgress;
            break;
        case 2:
            SetEmpty(cell);
            // The blast cell is emptied first so its own recursive hit stops at once. The bottom
            // item (40) is spared.
            for (int c = col - 1; c <= col + 1; ++c)
                for (int r = row - 1; r <= row + 1; ++r)
                    if (TypeAt(c + 1, r + 1) != 40)
                        DestroyCell(c, r, 0);
            break;
        case 3: {
            SetEmpty(cell);
            const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                // Each ray runs until it leaves the board cells or meets the bottom item, and uses
                // kind 1 so the ray itself does not crack neighbours.
                for (int c = col + dc[k], r = row + dr[k]; IsCell(c, r) && TypeAt(c + 1, r + 1) != 40;
                     c += dc[k], r += dr[k])
                    DestroyCell(c, r, 1);
            }
            break;
        }
        case 4:
            mTimeAdded += 20.0;
            break;
        case 5: {
            if (type <= 6)
                mBombOfColour[type - 1] = false;
            // The beams: every other figure of the bomb's colour is hit (kind 2).
            std::vector<std::pair<int, int>> targets;
            // Targets are collected before any are hit, because each hit can empty or change cells
            // that the scan would otherwise see mid-change.
            for (int c = 0; c < kCols; ++c)
                for (int r = 0; r < kRows; ++r)
                    if ((c != col || r != row) && IsCell(c, r) && TypeAt(c + 1, r + 1) == type)
                        targets.push_back({c, r});
            SetEmpty(cell);
            for (auto [c, r] : targets)
                DestroyCell(c, r, 2);
            break;
        }
        default:
            break;
        }
    }
    SetEmpty(cell);
}

void Board::MoveFigure(int fx, int fy, int tx, int ty, float offsetX, float offsetY)
{
    // Offsets are not copied; the caller sets them so the figure starts drawn at its old place and
    // Motion slides it home, e.g. a fall sets offsetY to 36 (kCell).
    Cell& from = *Get(fx, fy);
    Cell& to = *Get(tx, ty);
    to.type = from.type;
    to.state = from.state;
    to.destroyed = from.destroyed;
    to.spreadFlags = from.spreadFlags;
    to.freezeEnd = from.freezeEnd;
    to.offsetX = offsetX;
    to.offsetY = offsetY;
    from.type = 0;
    from.state = 0;
    from.destroyed = false;
    from.spreadFlags = 0;
    from.freezeEnd = -1.0;
    mMoved = true;
}

void Board::Gravity()
{
    bool slid = false;
    // Straight falls: a whole column drops one cell in one frame.
    for (int x = 0; x < kGridW; ++x) {
        // IsCell(x − 1, y) tests the target, since grid (x, y + 1) is board cell (x − 1, y).
        // Scanning bottom-up lets each figure follow the one below it in the same frame.
        for (int y = kGridH - 2; y >= 0; --y) {
            const Cell& src = At(x, y);
            const Cell& dst = At(x, y + 1);
            if (MayMove(src) && dst.type == 0 && IsCell(x - 1, y) && src.offsetY == 0 && dst.offsetY == 0) {
                MoveFigure(x, y, x, y + 1, 0.0f, kCell);
                slid = true;
            }
        }
    }
    // A slide is wanted when nothing can fall into the gap from above.
    auto favoursSlide = [&](int tx, int y) {
        // The walk goes up from the target row in column tx. A frozen or overlay state (above 7),
        // a fixed item or a non-cell means nothing can fall in, while the first figure found will
        // fall, so no slide is needed.
        for (int n = y + 1; n >= 1; --n) {
            const Cell& c = At(tx, n);
            if (c.state > 7 || c.type >= 91 || !IsCell(tx - 1, n - 1))
                return true;
            if (TypeAt(tx, n) != 0)
                return false;
        }
        return true;
    };
    auto candidate = [&](int x, int y) {
        if (y + 1 >= kGridH || IsBlocked(x, y) || !MayMove(At(x, y)))
            return false;
        const Cell& q = At(x, y + 1);
        bool qCell = IsCell(x - 1, y);
        // A figure may slide only off something: the cell below is either an occupied board cell
        // or not a board cell at all.
        bool ok = (q.type != 0 && qCell) || (q.type == 0 && !qCell);
        return ok && At(x, y).offsetY == 0 && q.offsetY == 0;
    };
    auto trySlide = [&](int x, int y, int tx, float offsetX) {
        if (tx < 0 || tx >= kGridW || !candidate(x, y) || !favoursSlide(tx, y))
            return false;
        const Cell& r = At(tx, y + 1);
        if (r.type != 0 || !IsCell(tx - 1, y) || r.offsetY != 0)
            return false;
        MoveFigure(x, y, tx, y + 1, offsetX, kCell);
        return true;
    };
    bool moved = slid;
    // At most one slide down-left per frame...
    for (int x = 0, done = 0; x < kGridW && !done; ++x)
        for (int y = kGridH - 1; y >= 0 && !done; --y)
            if (trySlide(x, y, x - 1, -kCell))
                done = moved = true;
    // ... and one down-right, scanned from the right; this scan also lets
    // figures fall into cells that the first slide emptied.
    for (int x = kGridW - 1, done = 0; x >= 0 && !done; --x) {
        for (int y = kGridH - 1; y >= 0 && !done; --y) {
            // Straight falls are repeated here so figures can drop into a cell that the down-left
            // slide emptied.
            if (y + 1 < kGridH && !IsBlocked(x, y) && MayMove(At(x, y)) && At(x, y + 1).type == 0 && IsCell(x - 1, y) &&
                At(x, y).offsetY == 0 && At(x, y + 1).offsetY == 0) {
                MoveFigure(x, y, x, y + 1, 0.0f, kCell);
                continue;
            }
            if (trySlide(x, y, x + 1, kCell))
                done = moved = true;
        }
    }
    // Under no-refill, spawn positions are cleared each frame, so nothing enters the board.
    if (mNoRefill) {
        for (int x = 0; x < kGridW; ++x)
            for (int y = 0; y < kGridH; ++y)
                if (IsBlocked(x, y))
                    SetEmpty(*Get(x, y));
        return;
    }
    // Refill runs only when a first-pass fall or a slide happened this frame.
    if (!moved)
        return;
    for (int x = 0; x < kGridW; ++x) {
        for (int y = 0; y < kGridH; ++y) {
            Cell& c = *Get(x, y);
            if (IsBlocked(x, y) && c.type == 0) {
                RandomFigure(c);
                if (!mOptions.bonuses)
                    continue;
                int level = mOptions.levelIndex, world = mOptions.world;
                // A roll succeeds with chance 1 in counter, after which the counter resets to
                // 1000. Later rolls overwrite the state, so when several succeed the last one wins
                // (time bonus over bomb over line over blast).
                auto roll = [&](int& counter) { return RandInt() % counter == counter - 1; };
                if ((level >= 1 || world >= 2) && roll(mCounter2)) {
                    c.state = 2;
                    mCounter2 = 1000;
                }
                if ((level >= 2 || world >= 2) && roll(mCounter3)) {
                    c.state = 3;
                    mCounter3 = 1000;
                }
                if ((level >= 11 || world >= 2) && roll(mCounter5) && !mBombOfColour[c.type - 1]) {
                    mBombOfColour[c.type - 1] = true;
                    c.state = 5;
                    mCounter5 = 1000;
                }
                if ((level >= 8 || world >= 2) && roll(mCounter4)) {
                    c.state = 4;
                    mCounter4 = 1000;
                }
            } else if (TypeAt(x, y) == 40 && x >= 1 && y >= 1 && !IsCell(x - 1, y)) {
                DestroyCell(x - 1, y - 1, 0);
            }
        }
    }
}

void Board::Motion()
{
    // Offsets move toward zero at 250 pixels per second without overshooting: at frame 0.02, a
    // step is 5, so an offset of 36 needs 8 frames.
    float speed = static_cast<float>(250.0 * mOptions.frame);
    for (Cell& c : mCells) {
        if (c.offsetY > 0)
            c.offsetY = std::max(0.0f, c.offsetY - speed);
        else if (c.offsetY < 0)
            c.offsetY = std::min(0.0f, c.offsetY + speed);
        if (c.offsetX > 0)
            c.offsetX = std::max(0.0f, c.offsetX - speed);
        else if (c.offsetX < 0)
            c.offsetX = std::min(0.0f, c.offsetX + speed);
        // This runs after Freeze in the same frame, so an expiring effect is still seen by Freeze
        // once before it is cleared.
        if (c.freezeEnd >= 0.0 && mTime >= c.freezeEnd)
            c.freezeEnd = -1.0; // the effect has died and is deleted
    }
}

void Board::Freeze()
{
    // A non-positive freezeSeconds turns freezing off entirely.
    if (mOptions.freezeSeconds <= 0.0)
        return;
    auto isSource = [](const Cell& c) { return c.type > 90 || c.state == 10; };
    mFreezeTimer += mOptions.frame;
    // About once per second, if no source has a running effect and there are fewer than 40
    // sources, every fixed item without an effect starts one, and all spread flags are cleared so
    // spreading can happen again.
    if (mFreezeTimer > 1.0) {
        mFreezeTimer = 0.0;
        int sources = 0;
        bool anyEffect = false;
        for (const Cell& c : mCells) {
            if (isSource(c)) {
                ++sources;
                anyEffect = anyEffect || c.freezeEnd >= 0.0;
            }
        }
        if (!anyEffect && sources < 40) {
            for (Cell& c : mCells) {
                c.spreadFlags = 0;
                if (c.type > 90 && c.freezeEnd < 0.0)
                    c.freezeEnd = mTime + mOptions.freezeSeconds;
            }
        }
    }
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            Cell& s = *Get(col + 1, row + 1);
            // A source spreads once, in the frame its effect expires (mTime has reached freezeEnd
            // but Motion has not yet cleared it), and flag 1 stops it from spreading again.
            if (!IsCell(col, row) || !isSource(s) || s.freezeEnd < 0.0 || mTime < s.freezeEnd || (s.spreadFlags & 1))
                continue;
            const int dc[] = {0, -1, 1, 0}, dr[] = {-1, 0, 0, 1}; // up, left, right, down
            for (int k = 0; k < 4; ++k) {
                int c = col + dc[k], r = row + dr[k];
                Cell* n = Get(c + 1, r + 1);
                if (!n || n->type >= 40 || !IsCell(c, r))
                    continue;
                // Each neighbour advances one step, 0 → 6 → 7 → 10, and flag 4 keeps it to one
                // step until the flags are cleared. A cell that just froze gets flag 1 so it
                // cannot spread yet, and an already-frozen neighbour with no effect starts its own
                // timer (flag 2).
                if (n->state == 0 && n->type != 0 && n->offsetX == 0 && n->offsetY == 0 && !(n->spreadFlags & 4)) {
                    n->state = 6;
                    n->spreadFlags |= 4;
                } else if (n->state == 6 && !(n->spreadFlags & 4)) {
                    n->state = 7;
                    n->spreadFlags |= 4;
                } else if (n->state == 7 && !(n->spreadFlags & 4)) {
                    n->state = 10;
                    n->spreadFlags |= 1 | 4;
                } else if (n->state == 10 && n->freezeEnd < 0.0 && !(n->spreadFlags & (2 | 4))) {
                    n->freezeEnd = mTime + mOptions.freezeSeconds;
                    n->spreadFlags |= 2;
                }
            }
            s.spreadFlags |= 1;
        }
    }
}

void Board::Frame()
{
    mTime += mOptions.frame;
    // Destroyed flags are cleared so the bottom-item hits in Gravity start fresh. mMoved is reset
    // just before Gravity so that Moving reports this frame only.
    for (Cell& c : mCells)
        c.destroyed = false;
    Freeze();
    mMoved = false;
    Gravity();
    Motion();
}

bool Board::Moving() const
{
    if (mMoved)
        return true;
    for (const Cell& c : mCells)
        if (c.offsetX != 0 || c.offsetY != 0)
            return true;
    return false;
}

bool Board::Settle(double seconds)
{
    // Still means: a frame that starts with every figure at rest moves nothing.
    bool restedBefore = !Moving();
    // Success needs two rest checks in a row with a frame between them: a board already at rest
    // returns true after one frame. It returns false when the time runs out first.
    for (double t = 0; t < seconds; t += mOptions.frame) {
        Frame();
        bool rests = !Moving();
        if (rests && restedBefore)
            return true;
        restedBefore = rests;
    }
    return false;
}

void Board::Wait(double seconds)
{
    for (double t = 0; t < seconds; t += mOptions.frame)
        Frame();
}

void Board::Reshuffle()
{
    for (int x = 0; x < kGridW; ++x)
        for (int y = 0; y < kGridH; ++y) {
            Cell& c = *Get(x, y);
            // Only plain figures (types 1–39, state 0) off spawn positions are recoloured, and the
            // count of each colour is not kept.
            if (c.type >= 1 && c.type <= 39 && c.state == 0 && !IsBlocked(x, y))
                c.type = static_cast<uint8_t>(RandInt() % mColours + 1);
        }
}

uint64_t Board::Hash() const
{
    // These are the 64-bit FNV-1a offset basis and prime. Offsets, time and freeze timers are not
    // mixed in, so boards that differ only in motion hash alike.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const Cell& c : mCells) {
        mix(c.type);
        mix(c.state);
    }
    for (uint8_t f : mField)
        mix(f);
    return h;
}

} // namespace levelc
