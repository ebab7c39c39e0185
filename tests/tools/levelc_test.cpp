/*
 * Tests the level compiler: the encoded level record and its column-major layout, the level text
 * parser and printer with their error messages, the playability checker, puzzle centring and the
 * rules game's save and restore. Helpers build level texts from a header, 14 field rows and
 * optional space-separated figure tokens, so each case changes only a cell or a line. Parse
 * expects success but still returns the record, so a parse failure is reported with the parser's
 * message while the test goes on.
 */
#include "game/hud/TopPanel.h"
#include "tools/levelc/LevelCheck.h"
#include "tools/levelc/LevelRecord.h"
#include "tools/levelc/LevelText.h"
#include "tools/levelc/PuzzleLayout.h"
#include "tools/levelc/RulesGame.h"

#include <gtest/gtest.h>

using namespace levelc;

namespace {

// A level text from a header and 14 field rows; `figures` rows are optional.
std::string Text(const std::string& header, const std::vector<std::string>& field,
                 const std::vector<std::string>& figures = {})
{
    // Section order is header lines, a 'field' line with its rows, then optionally a 'figures'
    // line with its rows; parser line numbers count from the header's first line.
    std::string t = header + "\nfield\n";
    for (const auto& row : field)
        t += row + "\n";
    if (!figures.empty()) {
        t += "figures\n";
        for (const auto& row : figures)
            t += row + "\n";
    }
    return t;
}

std::vector<std::string> Rows(const std::string& fill, int rows = kRows)
{
    return std::vector<std::string>(rows, fill);
}

LevelRecord Parse(const std::string& text)
{
    LevelRecord level;
    std::string error;
    // EXPECT rather than ASSERT: a failed parse is reported with its message and the partly filled
    // record is still returned.
    EXPECT_TRUE(ParseLevelText(text, level, error)) << error;
    return level;
}

// A figures grid of '.' with some tokens placed: {col, row, token}.
std::vector<std::string> FigureRows(std::initializer_list<std::tuple<int, int, std::string>> placed,
                                    const std::string& fill = "?")
{
    // Indexed row first, so a placed {col, row} lands at grid[row][col]; every token, placed or
    // fill, is followed by one space, leaving a trailing space on each line.
    std::vector<std::vector<std::string>> grid(kRows, std::vector<std::string>(kCols, fill));
    for (const auto& [c, r, t] : placed)
        grid[r][c] = t;
    std::vector<std::string> rows;
    for (const auto& r : grid) {
        std::string line;
        for (const auto& t : r)
            line += t + " ";
        rows.push_back(line);
    }
    return rows;
}

// One row with a cell in each of the 19 columns.
const std::string kFull = "...................";
const std::string kHeader = "time 400\ncolours 3\nwallstyle 0\nrefill yes";

} // namespace

TEST(LevelRecord, LaysOutTheFieldsColumnAfterColumn)
{
    LevelRecord level;
    level.time = 420;
    level.coloursPlus2 = 6;
    level.wallStyle = 2;
    level.field[CellIndex(0, 0)] = 7;
    level.field[CellIndex(18, 13)] = 8;
    level.figures[CellIndex(0, 0)] = 9;
    level.figures[CellIndex(18, 13)] = 10;
    level.overlay[CellIndex(0, 0)] = 1;
    level.overlay[CellIndex(18, 13)] = 2;
    level.noRefill = 1;
    auto bytes = Encode(level);
    // 12 header bytes, then field, figures and overlay of 266 cells each, then one refill byte: 12
    // + 3 * 266 + 1 = 811.
    ASSERT_EQ(bytes.size(), 811u);
    EXPECT_EQ(bytes[0], 420 & 0xff);
    EXPECT_EQ(bytes[1], 420 >> 8);
    EXPECT_EQ(bytes[4], 6);
    EXPECT_EQ(bytes[8], 2);
    // Column-major: CellIndex(18, 13) is 18 * 14 + 13 = 265, so the last field cell sits at 12 +
    // 265 = 277 and the figures begin at 278.
    EXPECT_EQ(bytes[12], 7);
    EXPECT_EQ(bytes[277], 8);
    EXPECT_EQ(bytes[278], 9);
    EXPECT_EQ(bytes[543], 10);
    EXPECT_EQ(bytes[544], 1);
    EXPECT_EQ(bytes[809], 2);
    EXPECT_EQ(bytes[810], 1);
    LevelRecord back;
    std::string error;
    ASSERT_TRUE(Decode(bytes, back, error)) << error;
    EXPECT_EQ(back, level);
    bytes.pop_back();
    // One byte short makes Decode fail.
    EXPECT_FALSE(Decode(bytes, back, error));
    // World first, then the number padded to three digits.
    EXPECT_EQ(LevelFileName(2, 7), "2level007.lev");
}

TEST(LevelText, PrintsWhatItParses)
{
    auto figures = FigureRows({{0, 0, "1+"},
                               {1, 0, "2++"},
                               {2, 0, "X3"},
                               {3, 0, "L4"},
                               {4, 0, "B5"},
                               {5, 0, "T6"},
                               {6, 0, "W30"},
                               {7, 0, "G1"},
                               {8, 0, "D"},
                               {9, 0, "I"},
                               {10, 0, "."},
                               {11, 0, "#77"},
                               {12, 0, "13"},
                               {13, 0, "W0+"}});
    std::vector<std::string> field = Rows(kFull);
    field[1] = "-.123456789-.......";
    LevelRecord level = Parse(Text("time 0\ncolours 6\nwallstyle 4\nrefill no", field, figures));
    // The test expects '1+' as figure 2 with overlay 1, and '2++' with overlay 2.
    EXPECT_EQ(level.figures[CellIndex(0, 0)], 2);
    EXPECT_EQ(level.overlay[CellIndex(0, 0)], 1);
    EXPECT_EQ(level.overlay[CellIndex(1, 0)], 2);
    // 'W30' is expected as 130 and '#77' as the plain value 77.
    EXPECT_EQ(level.figures[CellIndex(6, 0)], 130);
    EXPECT_EQ(level.figures[CellIndex(11, 0)], 77);
    // Field digits are expected one higher: '2' at column 3 gives 3 and '9' at column 10 gives 10.
    EXPECT_EQ(level.field[CellIndex(3, 1)], 3);
    EXPECT_EQ(level.field[CellIndex(10, 1)], 10);
    EXPECT_EQ(level.noRefill, 1);
    std::string text, error;
    ASSERT_TRUE(PrintLevelText(level, text, error)) << error;
    EXPECT_EQ(Parse(text), level);

    // Without a figures section every cell gets a random figure.
    field[0] = "-..................";
    LevelRecord plain = Parse(Text(kHeader, field));
    // (0, 0) is now a no-cell and expects 0, unlike the cell beside it.
    EXPECT_EQ(plain.figures[CellIndex(0, 0)], 0);
    EXPECT_EQ(plain.figures[CellIndex(1, 0)], 1);
}

TEST(LevelText, ReportsWhatIsWrongAndWhere)
{
    struct Case {
        std::string text;
        std::string message;
    };
    std::vector<std::string> shortRow = Rows(kFull);
    shortRow[3] = "..";
    const Case cases[] = {
        {Text(kHeader + "\nspeed 3", Rows(kFull)), "line 5: unknown line"},
        {Text(kHeader, shortRow), "line 9: a field row has 19 cells"},
        {Text(kHeader, Rows(kFull), FigureRows({{4, 2, "Q"}})), "'Q' is not a figure"},
        {Text(kHeader, Rows(kFull), FigureRows({{4, 2, "W31"}})), "'W31' is not a figure"},
        {Text("colours 3", Rows(kFull)), "no 'time'"},
        {Text("time 300\ncolours 3\nrefill maybe", Rows(kFull)), "'refill' is yes or no"},
        {Text(kHeader, Rows(kFull, 13)), "'field' needs 14 rows"},
        {Text(kHeader, Rows("....x..............")), "'x' is not a field cell"},
    };
    for (const Case& c : cases) {
        LevelRecord level;
        std::string error;
        // Each case must fail, and its error must contain the expected text, not equal it.
        EXPECT_FALSE(ParseLevelText(c.text, level, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(LevelCheck, RejectsLevelsThatCannotBePlayed)
{
    auto field = Rows(kFull);
    auto notch = Rows(kFull);
    notch[5] = "-..................";
    notch[6] = ".-.................";
    notch[7] = "-..................";
    // Rows 5 and 7 close column 0 above and below, and row 6's '-' at column 1 closes the right.
    notch[6][0] = '.'; // a pocket: (0, 6) alone between no-cells
    auto noTop = Rows(kFull);
    for (int col = 0; col < kCols; ++col)
        noTop[0][col] = '-';
    for (int col = 0; col < kCols; ++col)
        noTop[1][col] = col % 2 ? '.' : '-';
    noTop[1][0] = '.';
    struct Case {
        std::string text;
        CheckOptions options;
        std::string message;
    };
    CheckOptions plain;
    plain.play = false;
    CheckOptions first = plain;
    // World 1, number 1 is the first level, which the cases below hold to its own rule about a
    // cell to clear.
    first.world = 1;
    first.number = 1;
    // Each case breaks one rule and is matched by a fragment of one message; other problems in the
    // same report are allowed.
    const Case cases[] = {
        {Text("time 100\ncolours 3\nwallstyle 0", field), plain, "leaves no time"},
        {Text("time 300\ncolours 7\nwallstyle 0", field), plain, "colours 7 is not 1..6"},
        {Text("time 300\ncolours 3\nwallstyle 5", field), plain, "wall style 5"},
        {Text(kHeader, Rows("3..................")), plain, "at most 2 can be shown"},
        {Text(kHeader, Rows("-.................."), FigureRows({{0, 4, "1"}})), plain, "outside the board's cells"},
        {Text(kHeader, field, FigureRows({{2, 2, "5"}})), plain, "not among the level's 3 colours"},
        {Text(kHeader, field, FigureRows({{2, 2, "#70"}})), plain, "places nothing"},
        {Text(kHeader, field, FigureRows({{2, 2, "G1+"}})), plain, "must hold a plain figure"},
        {Text("time 300\ncolours 3\nrefill no", field, FigureRows({{2, 2, "D"}}, "1")), plain, "can never leave"},
        {Text("time 300\ncolours 3\nrefill no", field, FigureRows({{2, 13, "."}}, "1")), plain, "must start full"},
        {Text("time 300\ncolours 3\nrefill no", field, FigureRows({{2, 13, "?"}}, "1")), plain, "matter of luck"},
        {Text(kHeader, notch), plain, "pocket of 1 cells"},
        {Text(kHeader, field, FigureRows({{0, 0, "I"}, {1, 0, "I"}, {0, 1, "I"}})), plain, "no neighbour"},
        {Text(kHeader, field, FigureRows({{4, 3, "D"}, {4, 9, "I"}})), plain, "cannot fall past the fixed item"},
        {Text(kHeader, field), first, "the first level needs a cell to clear"},
        {Text(kHeader, field), plain, "the goal is 0"},
    };
    for (const Case& c : cases) {
        CheckReport report = CheckLevel(Parse(c.text), c.options);
        std::string all;
        for (const auto& p : report.problems)
            all += p + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << "expected '" << c.message << "', got:\n" << all;
    }
    // The first level's hint cell, walls and a bottom item make a good level.
    auto good = Rows(kFull);
    // Row 6, column 13 of the field gets '1', the cell the first level needs.
    good[6][13] = '1';
    CheckReport report = CheckLevel(Parse(Text(kHeader, good, FigureRows({{3, 3, "W2"}, {5, 2, "D"}}))), first);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.goal, 3);
}

namespace {

// A small puzzle without refill: four rows of six figures of three colours,
// cleared in four clicks or more; the bottom row can be given.
std::string Puzzle(const std::string& bottom = ". . . 3 3 3 2 1 1 . . . . . . . . . .")
{
    // Only columns 3..8 of rows 10..13 are cells: three '-', six '.', then ten '-' per row.
    auto field = Rows("-------------------");
    for (int r = 10; r < 14; ++r)
        field[r] = "---......----------";
    auto fig = FigureRows({}, ".");
    fig[10] = ". . . 1 1 2 2 3 3 . . . . . . . . . .";
    fig[11] = ". . . 2 2 1 1 3 3 . . . . . . . . . .";
    fig[12] = ". . . 1 1 2 2 1 3 . . . . . . . . . .";
    // The default bottom row has three 3s together, which the stuck variant in
    // SolvesBoardsWithoutRefill cuts to two.
    fig[13] = bottom;
    return Text("time 500\ncolours 3\nrefill no", field, fig);
}

} // namespace

TEST(LevelCheck, SolvesBoardsWithoutRefill)
{
    CheckOptions options;
    CheckReport report = CheckLevel(Parse(Puzzle()), options);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_TRUE(report.play.solved);
    EXPECT_GE(report.play.clicks, 4);

    // Swapping one 3 for a 2 in the bottom row leaves a board that cannot be cleared, reported as
    // the first problem.
    CheckReport stuck = CheckLevel(Parse(Puzzle(". . . 3 3 2 2 1 1 . . . . . . . . . .")), options);
    ASSERT_FALSE(stuck.problems.empty());
    EXPECT_NE(stuck.problems.front().find("cannot be cleared"), std::string::npos);
}

TEST(PuzzleLayout, APuzzleIsCentredOnTheBoardAndPlaysTheSame)
{
    // Columns 3..8 and rows 10..13: six by four, moved to columns 6..11 and rows 5..8.
    const LevelRecord written = Parse(Puzzle());
    LevelRecord level = written;
    level.overlay[CellIndex(4, 11)] = 1;
    LevelRecord expected = level;
    // The six-by-four block goes to left (19 - 6) / 2 = 6 and top (14 - 4) / 2 = 5: a shift of +3
    // columns and -5 rows.
    const Shift shift = CentrePuzzle(level);
    EXPECT_EQ(shift.cols, 3);
    EXPECT_EQ(shift.rows, -5);
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            SCOPED_TRACE(testing::Message() << col << "," << row);
            // Cell (col, row) must now hold what (col - 3, row + 5) held; cells with no source
            // must be 0 in every layer.
            const int from = col - 3 >= 0 && row + 5 < kRows ? CellIndex(col - 3, row + 5) : -1;
            const auto was = [&](const auto& layer) { return from >= 0 ? layer[from] : 0; };
            EXPECT_EQ(level.field[CellIndex(col, row)], was(expected.field));
            EXPECT_EQ(level.figures[CellIndex(col, row)], was(expected.figures));
            EXPECT_EQ(level.overlay[CellIndex(col, row)], was(expected.overlay));
        }
    }
    CheckOptions options;
    // Moving the puzzle must not change what the checker finds: same goal, same outcome, same
    // click count.
    const CheckReport before = CheckLevel(written, options);
    LevelRecord centred = written;
    CentrePuzzle(centred);
    const CheckReport after = CheckLevel(centred, options);
    EXPECT_TRUE(after.problems.empty()) << after.problems.front();
    EXPECT_EQ(after.goal, before.goal);
    EXPECT_EQ(after.play.solved, before.play.solved);
    EXPECT_EQ(after.play.clicks, before.play.clicks);
}

TEST(PuzzleLayout, OnlyAPuzzleOffCentreMoves)
{
    struct Case {
        const char* what;
        std::string text;
        int cols, rows;
    };
    // Rows of no-cells with a width x height rectangle of cells whose top-left is (left, top).
    auto block = [](int left, int top, int width, int height) {
        auto field = Rows("-------------------");
        for (int r = top; r < top + height; ++r)
            field[r].replace(static_cast<size_t>(left), static_cast<size_t>(width), std::string(width, '.'));
        return field;
    };
    const std::string puzzle = "time 400\ncolours 3\nrefill no";
    // For block(0, 0, 6, 5): left (19 - 6) / 2 = 6 and top (14 - 5) / 2 = 4, the rounded-down
    // halves that leave the odd cell right and below.
    const Case cases[] = {
        {"a level that refills stays", Text(kHeader, block(0, 9, 5, 5)), 0, 0},
        {"a centred puzzle stays", Text(puzzle, block(7, 5, 5, 4)), 0, 0},
        {"the odd cell left over goes right and below", Text(puzzle, block(0, 0, 6, 5)), 6, 4},
        {"a whole board stays", Text(puzzle, Rows(kFull)), 0, 0},
        {"no cells at all", Text(puzzle, Rows("-------------------")), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRecord level = Parse(c.text);
        const LevelRecord before = level;
        const Shift shift = CentrePuzzle(level);
        EXPECT_EQ(shift.cols, c.cols);
        EXPECT_EQ(shift.rows, c.rows);
        // An unmoved level must come back byte for byte.
        if (c.cols == 0 && c.rows == 0) {
            EXPECT_EQ(level.Encode(), before.Encode());
        }
    }
}

TEST(RulesGame, ATriedClickIsTakenBackWhole)
{
    RulesGame game;
    game.Start(Parse(Puzzle()), 1, 4, 1, false);
    EXPECT_EQ(game.Goal(), 24);
    BoardState start, after, again;
    // The untouched board is saved before the first legal click so Restore can be checked against
    // it by hash.
    game.Save(start);
    const auto moves = game.Moves();
    ASSERT_FALSE(moves.empty());
    game.Play(moves.front());
    game.Save(after);
    EXPECT_NE(after.Hash(), start.Hash());
    // The click must also show on the top panel's gauge, so Restore is checked for undoing the
    // panel's state as well.
    EXPECT_GT(game.Panel().GetGauge().GetProgress(), 0.0f);

    game.Restore(start);
    BoardState back;
    game.Save(back);
    EXPECT_EQ(back.Hash(), start.Hash());
    EXPECT_EQ(game.Panel().GetGauge().GetProgress(), 0.0f);
    game.Play(moves.front()); // the same click gives the same board
    game.Save(again);
    EXPECT_EQ(again.Hash(), after.Hash());
}
