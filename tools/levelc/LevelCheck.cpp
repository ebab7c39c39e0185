/*
 * Checks a level record in two stages: fixed rules on the record itself, then play on the game's
 * own play field through RulesGame. CheckRules collects each rule breach as a message, and
 * CheckLevel plays only when no problem was found and playing is asked for. Boards without refill
 * go to a depth-first search over saved states and to greedy and random playouts. Boards with
 * refill are played by a scripted player whose click choice tries each group on a saved board and
 * then restores it. Problems and play results come back together in one CheckReport.
 */
#include "tools/levelc/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "game/GameGlobals.h"
#include "game/board/PlayField.h"
#include "tools/levelc/FloodFill.h"
#include "tools/levelc/RulesGame.h"

namespace levelc {

namespace {

// Formats a field position as "(col, row)" for the problem messages.
std::string At(int col, int row) { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

bool IsCellOf(const LevelRecord& level, int col, int row)
{
    // Bounds are tested before indexing, so positions off the record count as no cell.
    return col >= 0 && col < kCols && row >= 0 && row < kRows && level.field[CellIndex(col, row)] != 0;
}

// The colour a code places, or 0.
int PlacedColour(const FigureCode& fc)
{
    // Kinds not listed here, such as random figures, walls and items, carry no colour to check
    // against the level's count.
    switch (fc.kind) {
    case CodeKind::Plain:
    case CodeKind::Blast3x3:
    case CodeKind::Line:
    case CodeKind::Bomb:
    case CodeKind::Time:
    case CodeKind::Light:
        return fc.value;
    default:
        return 0;
    }
}

// Cells joined left, right, up and down, leaving out cells held by fixed
// items (which never move): the areas in which figures can form groups.
std::array<int, kCells> Areas(const LevelRecord& level, std::vector<int>& sizes)
{
    // Each open cell gets the index of its area in sizes, and -1 marks non-cells and fixed items.
    // Sizes grows by one entry per area, so two separate open regions of 5 and 2 cells give sizes
    // {5, 2}.
    std::array<int, kCells> area;
    area.fill(-1);
    auto open = [&](int c, int r) { return IsCellOf(level, c, r) && level.figures[CellIndex(c, r)] != 143; };
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            // A cell already labelled was reached by an earlier fill, so each area is filled only
            // once.
            if (area[CellIndex(col, row)] >= 0 || !open(col, row))
                continue;
            auto cells = FloodFill(col, row, open);
            for (auto [c, r] : cells)
                area[CellIndex(c, r)] = static_cast<int>(sizes.size());
            sizes.push_back(static_cast<int>(cells.size()));
        }
    }
    return area;
}

void CheckRules(const LevelRecord& level, const CheckOptions& options, std::vector<std::string>& problems)
{
    auto problem = [&](const std::string& text) { problems.push_back(text); };
    // The clock gives time minus 100 seconds (see ClockSeconds), so a time of 100 or less leaves
    // none; a time of 0 is read as 500.
    if (level.time != 0 && level.time <= 100)
        problem("time " + std::to_string(level.time) + " leaves no time to play (it must be above 100, or 0 for 500)");
    int colours = level.Colours();
    if (colours < 1 || colours > 6)
        problem("colours " + std::to_string(colours) + " is not 1..6");
    if (level.wallStyle < 0 || level.wallStyle >= options.wallStyles)
        problem("wall style " + std::to_string(level.wallStyle) + " is not one of the " +
                std::to_string(options.wallStyles) + " wall looks");
    bool noRefill = level.noRefill != 0;
    bool anySpawn = false;
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            int i = CellIndex(col, row);
            uint8_t field = level.field[i], code = level.figures[i], overlay = level.overlay[i];
            FigureCode fc = ClassifyCode(code);
            // A field value of n marks a cell to be cleared n - 1 times: 1 is a plain cell and 3
            // is the most the board can show.
            if (field > 3)
                problem("cell " + At(col, row) + " must be cleared " + std::to_string(field - 1) +
                        " times; at most 2 can be shown");
            if (fc.kind == CodeKind::Nothing)
                problem("figure code " + std::to_string(code) + " at " + At(col, row) + " places nothing");
            if (code != 0 && !field)
                problem("a figure at " + At(col, row) + " lies outside the board's cells");
            int colour = PlacedColour(fc);
            // Colours above 6 are reported on their own. The level's colour count is compared only
            // when that count is itself at least 1.
            if (colour > 6)
                problem("colour " + std::to_string(colour) + " at " + At(col, row) + " cannot be drawn (1..6)");
            else if (colour > colours && colours >= 1)
                problem("colour " + std::to_string(colour) + " at " + At(col, row) + " is not among the level's " +
                        std::to_string(colours) + " colours");
            if (overlay > 2)
                problem("overlay " + std::to_string(overlay) + " at " + At(col, row) + " is not a chain (1 or 2)");
            if ((overlay == 1 || overlay == 2) && fc.kind != CodeKind::Plain && fc.kind != CodeKind::Random &&
                fc.kind != CodeKind::Wall)
                problem("a chain at " + At(col, row) + " must hold a plain figure or a wall");
            if (fc.kind == CodeKind::Bottom && noRefill)
                problem("the bottom item at " + At(col, row) + " can never leave a board without refill");
            if (noRefill && fc.kind == CodeKind::Random)
                problem("a random figure at " + At(col, row) + " makes a puzzle without refill a matter of luck");
            if (noRefill && fc.kind == CodeKind::Fixed)
                problem("the fixed item at " + At(col, row) +
                        " spreads ice over time, which a puzzle without refill "
                        "cannot be checked for");
            if (noRefill && fc.kind == CodeKind::Bomb)
                problem("the colour bomb at " + At(col, row) + " has beams whose timing a puzzle check cannot follow");
            if (fc.kind == CodeKind::Bottom) {
                // Only the run of cells straight below, up to the first non-cell, is checked for a
                // fixed item.
                for (int r = row + 1; r < kRows && IsCellOf(level, col, r); ++r)
                    if (level.figures[CellIndex(col, r)] == 143)
                        problem("the bottom item at " + At(col, row) + " cannot fall past the fixed item at " +
                                At(col, r));
            }
            // A spawn position sits above this cell.
            bool above = row > 0 && IsCellOf(level, col, row - 1);
            bool aboveLeft = row > 0 && IsCellOf(level, col - 1, row - 1);
            bool aboveRight = row > 0 && IsCellOf(level, col + 1, row - 1);
            // A cell with no cell above it, above-left or above-right is a column top where new
            // figures enter; any cell in row 0 is one.
            if (field && !above && !aboveLeft && !aboveRight) {
                anySpawn = true;
                if (noRefill) {
                    // Without refill nothing fills a gap, so every cell from the top down to the
                    // column's first non-cell must start with a figure. Only the first gap in each
                    // column is reported.
                    for (int r = row; r < kRows && IsCellOf(level, col, r); ++r)
                        if (level.figures[CellIndex(col, r)] == 0) {
                            problem("column " + std::to_string(col) +
                                    " of a board without refill must start full "
                                    "below its top (the empty cell " +
                                    At(col, r) + ")");
                            break;
                        }
                }
            }
        }
    }
    // With refill, at least one column top must exist, or emptied cells would never fill again.
    if (!noRefill && !anySpawn)
        problem("no column has a top from which new figures can enter");

    std::vector<int> sizes;
    auto area = Areas(level, sizes);
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            int i = CellIndex(col, row);
            // A pocket smaller than three cells can never hold a group, so each of its cells is
            // reported.
            if (area[i] >= 0 && sizes[area[i]] < 3)
                problem("the cell " + At(col, row) + " lies in a pocket of " + std::to_string(sizes[area[i]]) +
                        " cells where no group of three can form");
            if (level.figures[i] == 143) {
                bool touches = false;
                const int dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    int c = col + dc[k], r = row + dr[k];
                    // A fixed item counts as reachable only when one of its side neighbours
                    // belongs to an area of at least three cells.
                    if (IsCellOf(level, c, r) && area[CellIndex(c, r)] >= 0 && sizes[area[CellIndex(c, r)]] >= 3)
                        touches = true;
                }
                if (!touches)
                    problem("the fixed item at " + At(col, row) + " has no neighbour where a group can be cleared");
            }
        }
    }
    // This check runs only when the level is known to be world 1, number 1; unknown values stay 0
    // and skip it.
    if (options.world == 1 && options.number == 1) {
        bool hint = false;
        for (auto [c, r] : {std::pair{13, 6}, {14, 8}, {15, 10}})
            hint = hint || level.field[CellIndex(c, r)] >= 2;
        if (!hint)
            problem("the first level needs a cell to clear at (13, 6), (14, 8) or (15, 10), where its hint points");
    }
}

// An unknown world 0 is played as world 1. A 1-based number becomes a 0-based index, and an
// unknown number 0 gives index 0.
int WorldOf(const CheckOptions& options) { return std::max(1, options.world); }
int LevelIndexOf(const CheckOptions& options) { return std::max(0, options.number - 1); }

// The figure grid is offset by one column and one row from field positions, so field (0, 0) is
// grid cell (1, 1).
FigureCell& BoardCell(PlayField& field, int col, int row) { return *field.GetFigures().GetCell(col + 1, row + 1); }

// Any colour left with one or two figures and nothing that blasts can never be cleared.
bool Stuck(PlayField& field)
{
    // Counts figures per type 1..39; index 0 is never counted.
    std::array<int, 40> count{};
    bool blasts = false;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) {
            const FigureCell& c = BoardCell(field, col, row);
            if (field.GetField().IsCell(col, row) && c.mType >= 1 && c.mType < 40) {
                ++count[c.mType];
                // A figure in the blast, line blast or colour bomb state rules out being stuck, so
                // the whole check returns false.
                if (c.mState == kFigureBlast || c.mState == kFigureLineBlast || c.mState == kFigureColourBomb)
                    blasts = true;
            }
        }
    if (blasts)
        return false;
    // For example, a colour with exactly two figures left and no blast can never form a group of
    // three, so the search prunes that board.
    for (int n : count)
        if (n == 1 || n == 2)
            return true;
    return false;
}

bool Solve(RulesGame& game, std::unordered_set<uint64_t>& seen, long& budget, int& clicks)
{
    if (game.Won())
        return true;
    // The win check comes before the budget, so a won board is accepted even after the budget runs
    // out. Each call spends one unit.
    if (--budget < 0 || Stuck(game.Field()))
        return false;
    BoardState here;
    game.Save(here);
    const std::vector<ScriptedPlayer::Move> moves = game.Moves();
    for (const auto& move : moves) {
        // Every move starts from the same saved board, because Play changes the game.
        game.Restore(here);
        game.Play(move);
        BoardState next;
        game.Save(next);
        // A board already reached by any path is skipped; the board is identified by
        // BoardState::Hash of the state after the click.
        if (!seen.insert(next.Hash()).second)
            continue;
        if (Solve(game, seen, budget, clicks)) {
            // Clicks are counted while the recursion unwinds, one for each level of the winning
            // path, so clicks ends up as that path's length.
            ++clicks;
            return true;
        }
    }
    return false;
}

// How much thought a board without refill takes: does always taking the
// largest group win, and how often do random clicks win?
void PlayPuzzle(RulesGame& game, const BoardState& start, const CheckOptions& options, PlayStats& stats)
{
    // Each playout restores the start board and clicks until it wins or no move remains; it
    // returns whether it won.
    auto play = [&](auto choose) {
        game.Restore(start);
        for (;;) {
            if (game.Won())
                return true;
            const auto& moves = game.Moves();
            if (moves.empty())
                return false;
            game.Play(choose(moves));
        }
    };
    // The greedy playout always takes the first move of the list.
    stats.greedyWins = play([](const auto& moves) { return moves.front(); });
    // A fixed seed makes the random playouts repeat exactly from run to run.
    uint64_t seed = 12345;
    // There are four times options.plays random playouts, so 48 when plays is 12. Each one adds
    // one to randomWins when it wins.
    for (int round = 0; round < options.plays * 4; ++round) {
        stats.randomWins += play([&](const auto& moves) {
            // This is a 64-bit linear congruential step. The index is taken from the high bits,
            // which vary more than the low ones.
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return moves[(seed >> 33) % moves.size()];
        });
    }
}

// The cells whose figures must change for what is left to do (chains and
// ice do not count): cells to clear, the cells under bottom items, and the
// neighbours of walls, items and light figures.
std::array<bool, kCells> Wanted(PlayField& field)
{
    std::array<bool, kCells> wanted{};
    auto want = [&](int col, int row) {
        if (field.GetField().IsCell(col, row))
            wanted[CellIndex(col, row)] = true;
    };
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) {
            const FigureCell& c = BoardCell(field, col, row);
            // A field value above 1 means the cell still has to be cleared.
            if (field.GetField().GetCell(col, row) > 1)
                want(col, row);
            // Every cell below a bottom item, down to the first non-cell, is wanted, since those
            // figures must go.
            if (c.mType == kFigureBottomItem)
                for (int r = row + 1; r < kRows && field.GetField().IsCell(col, r); ++r)
                    want(col, r);
            // The four side neighbours of types above the bottom item's type, and of light
            // figures, are wanted. Want skips any neighbour that is not a board cell.
            if (c.mType > kFigureBottomItem || c.mState == kFigureLight) {
                want(col - 1, row);
                want(col + 1, row);
                want(col, row - 1);
                want(col, row + 1);
            }
        }
    return wanted;
}

// The figures lying under bottom items, which must all go for them to leave.
int Depth(PlayField& field)
{
    int sum = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row)
            if (BoardCell(field, col, row).mType == kFigureBottomItem)
                for (int r = row + 1; r < kRows && field.GetField().IsCell(col, r); ++r)
                    sum += BoardCell(field, col, r).mType != kFigureEmpty;
    return sum;
}

uint64_t TypesHash(PlayField& field)
{
    // Mixes the type of every grid cell, border included, FNV-1a style. Equal hashes before and
    // after a step are taken to mean that nothing moved.
    uint64_t h = 1469598103934665603ull;
    for (int x = 0; x < kGridCols; ++x)
        for (int y = 0; y < kGridRows; ++y)
            h = (h ^ field.GetFigures().GetCell(x, y)->mType) * 1099511628211ull;
    return h;
}

// The test player: it tries every group with the game's rules and takes the
// one that gains the most toward the goal, takes most figures from under
// bottom items, makes groups of what is still to do once the figures have
// fallen, or at least stirs the figures over it, and is largest.
int ChooseMove(const ScriptedPlayer::Move* moves, int count, void* context)
{
    RulesGame& game = *static_cast<RulesGame*>(context);
    PlayField& field = game.Field();
    // Tried clicks are taken back with the pieces they sent off: the pieces
    // of earlier clicks land first.
    game.Player().Settle(10.0f, true);
    BoardState before;
    game.Save(before);
    const std::array<bool, kCells> wanted = Wanted(field);
    // Depth is measured once on the unchanged board, and each try is compared against it.
    const int depthBefore = Depth(field);
    const uint8_t noRefill = gLevelNoRefill;
    double best = -1e9;
    int choice = 0;
    for (int i = 0; i < count; ++i) {
        const ScriptedPlayer::Move& move = moves[i];
        // A removal changes every cell of a column from its lowest removed
        // cell up (those figures fall). A wanted cell is stirred when it or
        // one of its neighbours changes: a new group may then take it.
        std::array<int, kCols> lowest;
        lowest.fill(-1);
        // This call marks the group, which is then read back through GetMark to find each column's
        // lowest removed row.
        field.GetGroupSize(move.col, move.row, false);
        for (int col = 0; col < kCols; ++col)
            for (int row = 0; row < kRows; ++row)
                if (field.GetFigures().GetMark(col, row))
                    lowest[col] = std::max(lowest[col], row);
        // Rows count down from the top, so changed covers a column from row 0 to its lowest
        // removed row. For example, a group reaching row 7 in column 4 changes (4, 0)..(4, 7).
        // That stirs a wanted cell at (5, 3) through its left neighbour, but not one at (4, 8).
        auto changed = [&](int col, int row) { return col >= 0 && col < kCols && row <= lowest[col]; };
        int stir = 0;
        for (int col = 0; col < kCols; ++col)
            for (int row = 0; row < kRows; ++row)
                if (wanted[CellIndex(col, row)] &&
                    (changed(col, row) || changed(col - 1, row) || changed(col + 1, row) || changed(col, row + 1)))
                    ++stir;

        // The click itself, in no time: what it takes toward the goal.
        const Vector2 centre = FieldCorner(gFieldOrigin, gCellSize, move.col, move.row) + gCellSize * 0.5f;
        // A click at the cell's centre with zero time runs the removal without advancing any
        // effect.
        field.Update(0.0f, centre, true);
        // The number of pieces this click sends off is the score's measure of gain toward the
        // goal.
        const int pieces = static_cast<int>(field.GetEffects()->GetCapsuleFlyerCount());
        const int depthAfter = Depth(field);
        // Clearing the effects keeps those pieces from landing while the fall is simulated.
        field.GetEffects()->Clear();

        // The figures fall and slide by the rules, with nothing new coming in.
        gLevelNoRefill = 1;
        // The fall runs at most 60 steps of 0.2 s, which is 12 s of game time. It ends early once
        // a step leaves every type in place and no settle delay is pending.
        for (int step = 0; step < 60; ++step) {
            const uint64_t types = TypesHash(field);
            field.UpdateGravity(0.2f);
            field.GetFigures().Move(0.2f);
            if (TypesHash(field) == types && field.GetSettleDelay() == 0.0f)
                break;
        }
        gLevelNoRefill = noRefill;
        int ready = 0;
        for (int col = 0; col < kCols; ++col)
            for (int row = 0; row < kRows; ++row)
                if (wanted[CellIndex(col, row)] && field.GetGroupSize(col, row, false) >= 3)
                    ++ready;
        // Restoring undoes the click and the fall before the next move is tried.
        game.Restore(before);

        // The weights put pieces gained first. For example, 2 pieces, 1 figure fewer under bottom
        // items, 3 stirred cells, 1 ready group and size 4 give 200 + 20 + 18 + 30 + 4 = 272.
        const double score = 100.0 * pieces + 20.0 * (depthBefore - depthAfter) + 6.0 * stir + 30.0 * ready + move.size;
        // The strict comparison keeps the earliest move when scores tie.
        if (score > best) {
            best = score;
            choice = i;
        }
    }
    return choice;
}

void PlayWithRefill(const LevelRecord& level, const CheckOptions& options, PlayStats& stats)
{
    RulesGame game(options.effectsDir);
    for (int round = 0; round < options.plays; ++round) {
        // Each round uses its own seed, 1000 plus the round number, so the games differ from each
        // other but repeat between runs.
        game.Start(level, WorldOf(options), LevelIndexOf(options), 1000u + static_cast<unsigned>(round), true);
        const ScriptedPlayer::Result result =
            game.Player().Play(static_cast<float>(options.think), 3600.0f, ChooseMove, &game);
        stats.clock.push_back(game.ClockUsed());
        if (result.outcome == ScriptedPlayer::Outcome::kWon)
            ++stats.wins;
    }
}

} // namespace

double ClockSeconds(const LevelRecord& level)
{
    // For example, time 0 gives 500 - 100 = 400 seconds, and time 250 gives 150.
    double t = level.time == 0 ? 500.0 : level.time;
    return t - 100.0;
}

CheckReport CheckLevel(const LevelRecord& level, const CheckOptions& options)
{
    CheckReport report;
    CheckRules(level, options, report.problems);
    RulesGame game(options.effectsDir);
    // This start reads the goal, and for boards without refill it also gives the search its first
    // board. Seed 1 makes it repeatable.
    game.Start(level, WorldOf(options), LevelIndexOf(options), 1, false);
    report.goal = game.Goal();
    if (report.goal <= 0)
        report.problems.push_back("the goal is 0: the level would be won before it starts");
    // Play is skipped whenever any rule problem exists.
    if (!report.problems.empty() || !options.play)
        return report;

    if (level.noRefill) {
        BoardState start;
        // The start board is saved before Solve, which leaves the game on some searched board, so
        // PlayPuzzle can still begin from the start.
        game.Save(start);
        std::unordered_set<uint64_t> seen;
        // Each Solve call costs one unit. A negative budget afterwards tells a search that was cut
        // off apart from a proven failure.
        long budget = 200000;
        int clicks = 0;
        report.play.solved = Solve(game, seen, budget, clicks);
        report.play.clicks = clicks;
        PlayPuzzle(game, start, options, report.play);
        // Clock test example: 20 clicks with think 1.5 need 20 × 3 × 1.5 = 90 seconds, the last
        // factor being hard mode's faster clock.
        if (!report.play.solved)
            report.problems.push_back(budget < 0 ? "no way to clear the board was found within the search limit"
                                                 : "the board cannot be cleared");
        else if (clicks * (options.think + 1.5) * 1.5 > ClockSeconds(level))
            report.problems.push_back("clearing takes " + std::to_string(clicks) +
                                      " clicks, too many for the clock in hard mode");
    } else {
        PlayWithRefill(level, options, report.play);
        // Three quarters of the games, rounded up, are needed: 12 plays need 9 wins and 10 plays
        // need 8.
        int needed = (options.plays * 3 + 3) / 4;
        if (report.play.wins < needed)
            report.problems.push_back("the test player won only " + std::to_string(report.play.wins) + " of " +
                                      std::to_string(options.plays) + " games in hard mode's time");
    }
    return report;
}

} // namespace levelc
