#include "tools/levelc/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "tools/levelc/Board.h"
#include "tools/levelc/FloodFill.h"

namespace levelc {

namespace {

std::string At(int col, int row) { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

bool IsCellOf(const LevelRecord& level, int col, int row)
{
    return col >= 0 && col < kCols && row >= 0 && row < kRows && level.field[CellIndex(col, row)] != 0;
}

// The colour a code places, or 0.
int PlacedColour(const FigureCode& fc)
{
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
    std::array<int, kCells> area;
    area.fill(-1);
    auto open = [&](int c, int r) { return IsCellOf(level, c, r) && level.figures[CellIndex(c, r)] != 143; };
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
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
            if (field > 3)
                problem("cell " + At(col, row) + " must be cleared " + std::to_string(field - 1) +
                        " times; at most 2 can be shown");
            if (fc.kind == CodeKind::Nothing)
                problem("figure code " + std::to_string(code) + " at " + At(col, row) + " places nothing");
            if (code != 0 && !field)
                problem("a figure at " + At(col, row) + " lies outside the board's cells");
            int colour = PlacedColour(fc);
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
                for (int r = row + 1; r < kRows && IsCellOf(level, col, r); ++r)
                    if (level.figures[CellIndex(col, r)] == 143)
                        problem("the bottom item at " + At(col, row) + " cannot fall past the fixed item at " +
                                At(col, r));
            }
            // A spawn position sits above this cell.
            bool above = row > 0 && IsCellOf(level, col, row - 1);
            bool aboveLeft = row > 0 && IsCellOf(level, col - 1, row - 1);
            bool aboveRight = row > 0 && IsCellOf(level, col + 1, row - 1);
            if (field && !above && !aboveLeft && !aboveRight) {
                anySpawn = true;
                if (noRefill) {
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
    if (!noRefill && !anySpawn)
        problem("no column has a top from which new figures can enter");

    std::vector<int> sizes;
    auto area = Areas(level, sizes);
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            int i = CellIndex(col, row);
            if (area[i] >= 0 && sizes[area[i]] < 3)
                problem("the cell " + At(col, row) + " lies in a pocket of " + std::to_string(sizes[area[i]]) +
                        " cells where no group of three can form");
            if (level.figures[i] == 143) {
                bool touches = false;
                const int dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    int c = col + dc[k], r = row + dr[k];
                    if (IsCellOf(level, c, r) && area[CellIndex(c, r)] >= 0 && sizes[area[CellIndex(c, r)]] >= 3)
                        touches = true;
                }
                if (!touches)
                    problem("the fixed item at " + At(col, row) + " has no neighbour where a group can be cleared");
            }
        }
    }
    if (options.world == 1 && options.number == 1) {
        bool hint = false;
        for (auto [c, r] : {std::pair{13, 6}, {14, 8}, {15, 10}})
            hint = hint || level.field[CellIndex(c, r)] >= 2;
        if (!hint)
            problem("the first level needs a cell to clear at (13, 6), (14, 8) or (15, 10), where its hint points");
    }
}

BoardOptions BoardFor(const CheckOptions& options)
{
    BoardOptions b;
    b.world = std::max(1, options.world);
    b.levelIndex = std::max(0, options.number - 1);
    return b;
}

// Any colour left with one or two figures and nothing that blasts can never be cleared.
bool Stuck(const Board& board)
{
    std::array<int, 40> count{};
    bool blasts = false;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) {
            const auto& c = board.At(col + 1, row + 1);
            if (c.type >= 1 && c.type < 40) {
                ++count[c.type];
                if (c.state == 2 || c.state == 3 || c.state == 5)
                    blasts = true;
            }
        }
    if (blasts)
        return false;
    for (int n : count)
        if (n == 1 || n == 2)
            return true;
    return false;
}

bool Solve(const Board& board, std::unordered_set<uint64_t>& seen, long& budget, int& clicks)
{
    if (board.Won())
        return true;
    if (--budget < 0 || Stuck(board))
        return false;
    for (auto [col, row] : board.Moves()) {
        Board next = board;
        next.Click(col, row);
        next.Settle();
        if (!seen.insert(next.Hash()).second)
            continue;
        if (Solve(next, seen, budget, clicks)) {
            ++clicks;
            return true;
        }
    }
    return false;
}

// How much thought a board without refill takes: does always taking the
// largest group win, and how often do random clicks win?
void PlayPuzzle(const Board& start, const CheckOptions& options, PlayStats& stats)
{
    auto play = [](Board board, auto choose) {
        for (auto moves = board.Moves(); !moves.empty() && !board.Won(); moves = board.Moves()) {
            auto [col, row] = choose(moves);
            board.Click(col, row);
            board.Settle();
        }
        return board.Won();
    };
    stats.greedyWins = play(start, [](const auto& moves) { return moves.front(); });
    uint64_t seed = 12345;
    for (int game = 0; game < options.plays * 4; ++game) {
        stats.randomWins += play(start, [&](const auto& moves) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return moves[(seed >> 33) % moves.size()];
        });
    }
}

// The test player: each turn it tries every group and takes the one that
// gains the most toward the goal, takes most figures from under bottom items, or
// at least stirs the figures over what is still to do, and is largest.
// The colours of the board once the figures above a removal have fallen
// straight down (what falls in from outside is not known yet: 0). Figures
// that never move (chained, frozen, fixed) and cells that are none stay.
std::array<uint8_t, kCells> AfterFalls(const Board& board, const std::vector<std::pair<int, int>>& group)
{
    std::array<bool, kCells> removed{};
    for (auto [c, r] : group)
        removed[CellIndex(c, r)] = true;
    std::array<uint8_t, kCells> out{};
    for (int col = 0; col < kCols; ++col) {
        // Walk up the column; a run of falling figures ends at a fixed one or a hole.
        std::vector<uint8_t> falling;
        int bottom = kRows - 1;
        auto flush = [&](int top) {
            int r = bottom;
            for (uint8_t t : falling)
                out[CellIndex(col, r--)] = t;
            for (; r > top; --r)
                out[CellIndex(col, r)] = 0;
            falling.clear();
        };
        for (int row = kRows - 1; row >= -1; --row) {
            const auto& c = board.At(col + 1, row + 1);
            bool cell = row >= 0 && board.FieldAt(col, row);
            bool stays = cell && c.type != 0 && (c.type > 90 || c.state > 7);
            if (!cell || stays) {
                flush(row);
                if (stays)
                    out[CellIndex(col, row)] = c.state == 10 ? 0 : c.type;
                bottom = row - 1;
                continue;
            }
            if (c.type != 0 && !removed[CellIndex(col, row)])
                falling.push_back(c.type < 40 && c.state != 10 ? c.type : 0);
        }
    }
    return out;
}

// The size of the group of one colour at a cell of such a board.
int GroupSizeIn(const std::array<uint8_t, kCells>& types, int col, int row)
{
    uint8_t t = types[CellIndex(col, row)];
    if (t == 0 || t >= 40)
        return 0;
    return static_cast<int>(FloodFill(col, row, [&](int c, int r) { return types[CellIndex(c, r)] == t; }).size());
}

double Score(const Board& before, const Board& after, const std::vector<std::pair<int, int>>& group)
{
    auto depth = [](const Board& b) {
        int sum = 0;
        for (int col = 0; col < kCols; ++col)
            for (int row = 0; row < kRows; ++row)
                if (b.At(col + 1, row + 1).type == 40)
                    for (int r = row + 1; r < kRows && b.FieldAt(col, r); ++r)
                        sum += b.At(col + 1, r + 1).type != 0;
        return sum;
    };
    // The cells whose figures must change for what is left to do (chains and
    // ice do not count): cells to clear, the cells under bottom items, and
    // the neighbours of walls, items and light figures.
    std::array<bool, kCells> wanted{};
    auto want = [&](int col, int row) {
        if (before.FieldAt(col, row))
            wanted[CellIndex(col, row)] = true;
    };
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row) {
            const auto& c = before.At(col + 1, row + 1);
            if (before.FieldAt(col, row) > 1)
                want(col, row);
            if (c.type == 40)
                for (int r = row + 1; r < kRows && before.FieldAt(col, r); ++r)
                    want(col, r);
            if (c.type > 40 || c.state == 1) {
                want(col - 1, row);
                want(col + 1, row);
                want(col, row - 1);
                want(col, row + 1);
            }
        }
    // A removal changes every cell of a column from its lowest removed cell
    // up (those figures fall). A wanted cell is stirred when it or one of its
    // neighbours changes: a new group may then take it.
    std::array<int, kCols> lowest;
    lowest.fill(-1);
    for (auto [gc, gr] : group)
        lowest[gc] = std::max(lowest[gc], gr);
    auto changed = [&](int col, int row) { return col >= 0 && col < kCols && row <= lowest[col]; };
    int stir = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row)
            if (wanted[CellIndex(col, row)] &&
                (changed(col, row) || changed(col - 1, row) || changed(col + 1, row) || changed(col, row + 1)))
                ++stir;
    // Best of all: after the figures fall, a wanted cell stands in a group.
    auto fallen = AfterFalls(after, {});
    int ready = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row)
            if (wanted[CellIndex(col, row)] && GroupSizeIn(fallen, col, row) >= 3)
                ++ready;
    return 100.0 * (after.Progress() - before.Progress()) + 20.0 * (depth(before) - depth(after)) + 6.0 * stir +
           30.0 * ready + double(group.size());
}

void PlayWithRefill(const LevelRecord& level, const CheckOptions& options, PlayStats& stats)
{
    double budget = ClockSeconds(level);
    for (int game = 0; game < options.plays; ++game) {
        Board board(level, BoardFor(options), 1000u + game);
        board.Settle();
        double start = -1.0, used = 0.0;
        while (!board.Won()) {
            auto moves = board.Moves();
            if (moves.empty()) {
                board.Reshuffle();
                board.Wait(3.5); // the figures fly out and drop in again
                board.Settle();
                continue;
            }
            double best = -1e9;
            std::pair<int, int> choice = moves[0];
            for (auto [col, row] : moves) {
                Board trial = board;
                auto group = trial.Group(col, row);
                trial.Click(col, row); // judged before the figures fall: what it removed
                double s = Score(board, trial, group);
                if (s > best) {
                    best = s;
                    choice = {col, row};
                }
            }
            board.Wait(options.think);
            if (start < 0.0)
                start = board.Time(); // the clock starts with the first removal
            board.Click(choice.first, choice.second);
            board.Settle(10.0);
            used = (board.Time() - start) * 1.5 - board.TimeAdded();
            if (used > budget || board.Time() > 3600.0)
                break;
        }
        used = start < 0.0 ? 0.0 : (board.Time() - start) * 1.5 - board.TimeAdded();
        stats.clock.push_back(used);
        if (board.Won() && used <= budget)
            ++stats.wins;
    }
}

} // namespace

double ClockSeconds(const LevelRecord& level)
{
    double t = level.time == 0 ? 500.0 : level.time;
    return t - 100.0;
}

CheckReport CheckLevel(const LevelRecord& level, const CheckOptions& options)
{
    CheckReport report;
    CheckRules(level, options, report.problems);
    {
        Board board(level, BoardFor(options), 1);
        report.goal = board.Goal();
    }
    if (report.goal <= 0)
        report.problems.push_back("the goal is 0: the level would be won before it starts");
    if (!report.problems.empty() || !options.play)
        return report;

    if (level.noRefill) {
        BoardOptions bo = BoardFor(options);
        bo.freezeSeconds = 0.0;
        Board board(level, bo, 1);
        board.Settle();
        std::unordered_set<uint64_t> seen;
        long budget = 200000;
        int clicks = 0;
        report.play.solved = Solve(board, seen, budget, clicks);
        report.play.clicks = clicks;
        PlayPuzzle(board, options, report.play);
        if (!report.play.solved)
            report.problems.push_back(budget < 0 ? "no way to clear the board was found within the search limit"
                                                 : "the board cannot be cleared");
        else if (clicks * (options.think + 1.5) * 1.5 > ClockSeconds(level))
            report.problems.push_back("clearing takes " + std::to_string(clicks) +
                                      " clicks, too many for the clock in hard mode");
    } else {
        PlayWithRefill(level, options, report.play);
        int needed = (options.plays * 3 + 3) / 4;
        if (report.play.wins < needed)
            report.problems.push_back("the test player won only " + std::to_string(report.play.wins) + " of " +
                                      std::to_string(options.plays) + " games in hard mode's time");
    }
    return report;
}

} // namespace levelc
