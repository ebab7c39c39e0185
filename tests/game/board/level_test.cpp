// Level files: the record's decoding, the header rules, what each figure
// code and overlay places, the goal, the spawn positions, and damaged files.
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "game/GameGlobals.h"
#include "game/board/Field.h"
#include "game/board/FieldEffects.h"
#include "game/board/Figures.h"
#include "game/board/Level.h"
#include "game/board/LevelTarget.h"
#include "game/hud/TopPanel.h"
#include "platform/clock/fake/FakeClock.h"
#include "support/CapturedStderr.h"
#include "support/RenderHarness.h"
#include "support/Reports.h"
#include "support/TestFiles.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

// A plain board to load levels into, recording what the play field is told.
struct TestBoard : LevelTarget {
    Field field;
    Figures figures;
    TopPanel panel;
    FieldEffects effects;
    ParticleSystem collect; // an empty "colorfig"
    // One entry per colour index that can flash. ClearFlashEnabled resets all six, and
    // SetFlashEnabled fails the test on any index outside 0..5.
    bool flash[6] = {};
    // Counts ResetForLevel calls; a load must make exactly one.
    int resets = 0;

    Field& GetField() override { return field; }
    Figures& GetFigures() override { return figures; }
    TopPanel* GetTopPanel() override { return &panel; }
    FieldEffects* GetEffects() override { return &effects; }
    void ResetForLevel() override { ++resets; }
    void ClearFlashEnabled() override { std::fill(std::begin(flash), std::end(flash), false); }
    void SetFlashEnabled(int index, bool value) override
    {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 6);
        flash[index] = value;
    }
    // Light figures take their over effect from this empty system, so the tests only check whether
    // a cell got one.
    const ParticleSystem* GetCollectEffect() override { return &collect; }

    // Field positions sit one cell in from the grid's border, hence the +1 on both axes.
    const FigureCell& At(int col, int row) { return *figures.GetCell(col + 1, row + 1); }
    // The gauge's goal is the number of clears the level still needs.
    int Goal() const { return static_cast<int>(panel.GetGauge().GetGoal()); }
    float Time() const { return panel.GetClock().GetLevelTime(); }
};

// A level of plain cells everywhere, four colours, 300 seconds.
LevelRecord FullLevel()
{
    // A coloursPlus2 of 6 means four colours. A field value of 1 adds nothing to the goal, and no
    // figures are placed, since every code is 0.
    LevelRecord level;
    level.time = 300;
    level.coloursPlus2 = 6;
    level.field.fill(1);
    return level;
}

class LevelTest : public testing::Test {
protected:
    // The fake clock replaces the platform clock so that a test sets the moment a load seeds from.
    // The destructor unsets it before the globals are reset.
    LevelTest()
    {
        ResetGameGlobals();
        platform::SetClock(&clock);
    }
    ~LevelTest() override
    {
        platform::SetClock(nullptr);
        ResetGameGlobals();
    }
    static void WriteLevel(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Written under media/, the directory that loading tests add to the file system.
        WriteTestFile("media/" + name, std::string(bytes.begin(), bytes.end()));
    }
    int CountCells() const
    {
        int cells = 0;
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row)
                cells += board.field.IsCell(col, row);
        return cells;
    }

    // The header test counts the lines logged here to see whether a clamp was reported.
    LogManager log{kLogFile};
    FileSysManager files;
    platform::FakeClock clock;
    TestBoard board;
};

} // namespace

TEST(LevelRecordFormat, EveryFieldHasItsPlaceInTheFile)
{
    // A byte at each edge of each part lands in its field; the numbers are little-endian.
    std::vector<uint8_t> bytes(kLevelRecordSize, 0);
    // Three little-endian 32-bit numbers: the time, the colours plus two and the wall style, which
    // is negative here.
    const uint8_t header[12] = {0xA4, 0x01, 0, 0, 6, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    // Bytes 12..277 hold the field's 266 cells, 278..543 the figures and 544..809 the overlay.
    // Byte 810 is the no-refill flag, for 811 bytes in all.
    bytes[12] = 7;
    bytes[277] = 8;
    bytes[278] = 9;
    bytes[543] = 10;
    bytes[544] = 1;
    bytes[809] = 2;
    bytes[810] = 1;
    LevelRecord level;
    EXPECT_EQ(level.Decode(bytes.data(), bytes.size()), kLevelRecordSize);
    EXPECT_EQ(level.time, 420);
    EXPECT_EQ(level.coloursPlus2, 6);
    EXPECT_EQ(level.wallStyle, -2);
    // FieldIndex(18, 13) is 265, the last of the 266 cells.
    EXPECT_EQ(level.field[FieldIndex(0, 0)], 7);
    EXPECT_EQ(level.field[FieldIndex(18, 13)], 8);
    EXPECT_EQ(level.figures[FieldIndex(0, 0)], 9);
    EXPECT_EQ(level.figures[FieldIndex(18, 13)], 10);
    EXPECT_EQ(level.overlay[FieldIndex(0, 0)], 1);
    EXPECT_EQ(level.overlay[FieldIndex(18, 13)], 2);
    EXPECT_EQ(level.noRefill, 1);
    // Encode writes back exactly the bytes that were decoded.
    EXPECT_EQ(level.Encode(), bytes);
    // The world digit comes first, then the level number in three digits.
    EXPECT_EQ(LevelFileName(2, 7), "2level007.lev");
}

TEST(LevelRecordFormat, ShortDataReadsAsZerosPastItsEnd)
{
    LevelRecord whole = FullLevel();
    whole.time = 0x01020304;
    whole.figures.fill(5);
    whole.overlay.fill(2);
    whole.noRefill = 1;
    const std::vector<uint8_t> bytes = whole.Encode();
    const struct {
        size_t size;
        int32_t time;
        int fieldHeld, figuresHeld, overlayHeld;
        uint8_t noRefill;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {2, 0x0304, 0, 0, 0, 0}, // half a number
        {12, 0x01020304, 0, 0, 0, 0},
        {100, 0x01020304, 88, 0, 0, 0},
        {400, 0x01020304, kFieldSize, 122, 0, 0},
        {810, 0x01020304, kFieldSize, kFieldSize, kFieldSize, 0},
        {811, 0x01020304, kFieldSize, kFieldSize, kFieldSize, 1},
    };
    // Decode returns the number of bytes it read. Two bytes give only the time's low half, 0x0304.
    // 100 bytes hold 88 field cells (100 − 12), and 400 bytes hold all 266 field cells and 122
    // figures (400 − 278).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        LevelRecord level = whole; // every field is overwritten
        // A copy of exactly the held bytes, so that a read past them is caught by the sanitizer.
        std::vector<uint8_t> held(bytes.begin(), bytes.begin() + static_cast<long>(c.size));
        EXPECT_EQ(level.Decode(held.data(), held.size()), c.size);
        EXPECT_EQ(level.time, c.time);
        for (int i = 0; i < kFieldSize; ++i) {
            ASSERT_EQ(level.field[i], i < c.fieldHeld ? 1 : 0) << i;
            ASSERT_EQ(level.figures[i], i < c.figuresHeld ? 5 : 0) << i;
            ASSERT_EQ(level.overlay[i], i < c.overlayHeld ? 2 : 0) << i;
        }
        EXPECT_EQ(level.noRefill, c.noRefill);
    }
    // Longer data: the record is its first 811 bytes.
    std::vector<uint8_t> longer = bytes;
    longer.resize(900, 0xFF);
    LevelRecord level;
    // Anything past 811 bytes is ignored: Decode reports 811, and the record equals the original.
    EXPECT_EQ(level.Decode(longer.data(), longer.size()), kLevelRecordSize);
    EXPECT_EQ(level, whole);
}

TEST_F(LevelTest, TheHeaderSetsTheClockTheColoursAndTheRefill)
{
    const struct {
        int32_t time, coloursPlus2;
        uint8_t noRefill;
        float seconds;
        int colours;
        uint8_t refillFlag;
        bool logged; // the colour count was out of range
    } cases[] = {
        {420, 6, 0, 420.0f, 4, 0, false},      {0, 3, 1, 500.0f, 1, 1, false}, // time 0 runs 500 seconds
        {-5, 8, 255, 500.0f, 6, 1, false},                                     // a damaged time as well
        {300, 2, 0, 300.0f, 1, 0, true},                                       // no colours: one
        {300, 9, 0, 300.0f, 6, 0, true},                                       // seven: six
        {300, INT_MIN, 0, 300.0f, 1, 0, true}, {300, INT_MAX, 0, 300.0f, 6, 0, true},
    };
    // A time of 0 or below runs 500 s. The colour count is coloursPlus2 − 2, clamped to 1..6 and
    // logged when clamped, even at INT_MIN and INT_MAX. Any nonzero no-refill byte sets the flag
    // to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.coloursPlus2);
        LevelRecord level = FullLevel();
        level.time = c.time;
        level.coloursPlus2 = c.coloursPlus2;
        level.noRefill = c.noRefill;
        // Log lines are counted before Apply so that a new line shows the clamp was logged.
        const int loggedBefore = static_cast<int>(ReadLogLines().size());
        Level::Apply(level, board);
        // For example, 420 s puts the hand at 100·π/420 ≈ 0.748 less kClockEnd.
        EXPECT_EQ(board.Time(), c.seconds);
        // The first 100 seconds of the dial are used up at the start.
        EXPECT_FLOAT_EQ(board.panel.GetHandAngle(), 100.0f * 3.14159265f / c.seconds - kClockEnd);
        EXPECT_EQ(board.figures.GetNumColours(), c.colours);
        EXPECT_EQ(gLevelNoRefill, c.refillFlag);
        EXPECT_EQ(static_cast<int>(ReadLogLines().size()) > loggedBefore, c.logged);
    }
}

TEST_F(LevelTest, ALoadStartsTheLevelAfresh)
{
    board.panel.StartClock(true);
    board.panel.SetLevelScore(700);
    board.figures.SetHint(3, 3, 1);
    board.figures.SetBlocked(5, 5, 1);
    board.figures.StartAnimation(Figures::kAnimNone);
    board.flash[2] = true;
    board.figures.GetCell(4, 4)->mType = 3;
    // Apply calls ResetForLevel once, stops the clock and zeroes the level score. It clears hints,
    // spawn blocks and flashes, empties cells the level leaves empty and starts the drop-in.
    Level::Apply(FullLevel(), board);
    EXPECT_EQ(board.resets, 1);
    EXPECT_FALSE(board.panel.IsClockRunning());
    EXPECT_EQ(board.panel.GetLevelScore(), 0);
    EXPECT_EQ(board.figures.GetHint(3, 3), 0);
    EXPECT_EQ(board.figures.IsBlocked(5, 5), 0);
    EXPECT_EQ(board.figures.GetAnimKind(), Figures::kAnimDropIn);
    EXPECT_FALSE(board.flash[2]);
    EXPECT_EQ(board.figures.GetCell(4, 4)->mType, kFigureEmpty);
}

TEST_F(LevelTest, EachFigureCodePlacesItsFigureAndCountsAsTheTableSays)
{
    const struct {
        uint8_t code;
        uint8_t type, state;
        bool counted, countedWithoutRefill;
        int flash; // the colour index flagged, -1 none
        bool collectEffect;
    } cases[] = {
        {0, 0, kFigurePlain, false, false, -1, false},
        {2, 1, kFigurePlain, false, true, -1, false},
        {14, 13, kFigurePlain, false, true, -1, false},
        {15, 1, kFigureBlast, false, false, -1, false},
        {25, 11, kFigureBlast, false, false, -1, false},
        {26, 1, kFigureLineBlast, false, false, -1, false},
        {37, 1, kFigureColourBomb, false, false, 0, false},
        {42, 6, kFigureColourBomb, false, false, 5, false},
        {43, 7, kFigureColourBomb, false, false, -1, false}, // no flag past six colours
        {48, 1, kFigureTimeBonus, false, false, -1, false},
        {58, 11, kFigureTimeBonus, false, false, -1, false},
        {59, 0, kFigurePlain, false, false, -1, false},
        {99, 0, kFigurePlain, false, false, -1, false},
        {100, 41, kFigurePlain, true, true, -1, false},
        {130, 71, kFigurePlain, true, true, -1, false},
        {131, 1, kFigureLight, true, true, -1, true},
        {141, 11, kFigureLight, true, true, -1, true},
        {142, kFigureBottomItem, kFigurePlain, true, true, -1, false},
        {143, 91, kFigurePlain, true, true, -1, false},
        {144, 0, kFigurePlain, false, false, -1, false},
        {255, 0, kFigurePlain, false, false, -1, false},
    };
    // Codes 2..14 place plain types code − 1, and 15..25 place blasts of type code − 14. Code 26
    // places a line blast of type 1, and 37..42 place colour bombs of type code − 36 that flag
    // colour index type − 1. Codes 48..58 place time bonuses of type code − 47, and 100..130 place
    // walls of type code − 59. Codes 131..141 place light figures of type code − 130 with the
    // collect effect, 142 the bottom item and 143 fixed items. Codes 59..99 and 144..255 place
    // nothing.
    for (const auto& c : cases) {
        for (uint8_t noRefill : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " no refill " << int(noRefill));
            LevelRecord level; // one cell, at (7, 5)
            // Six colours, so colour bombs of types 1..6 each have a flash slot.
            level.coloursPlus2 = 8;
            // Only this cell is in the field; every other field value stays 0, which holds no
            // cell.
            level.field[FieldIndex(7, 5)] = 1;
            level.figures[FieldIndex(7, 5)] = c.code;
            level.noRefill = noRefill;
            Level::Apply(level, board);
            const FigureCell& cell = board.At(7, 5);
            EXPECT_EQ(cell.mType, c.type);
            EXPECT_EQ(cell.mState, c.state);
            // Walls, light figures and bottom items count toward the goal either way. Plain colour
            // figures count only when the board never refills.
            EXPECT_EQ(board.Goal(), (noRefill ? c.countedWithoutRefill : c.counted) ? 1 : 0);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(board.flash[i], i == c.flash) << i;
            EXPECT_EQ(cell.mOverEffect != nullptr, c.collectEffect);
        }
    }
}

TEST_F(LevelTest, ARandomFigureTakesOneOfTheLevelsColours)
{
    LevelRecord level = FullLevel();
    // Three colours.
    level.coloursPlus2 = 5;
    level.figures.fill(1);
    level.noRefill = 1;
    // With no refill every random figure counts, so the goal equals the number of field cells.
    Level::Apply(level, board);
    bool seen[4] = {};
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            const FigureCell& cell = board.At(col, row);
            ASSERT_GE(cell.mType, 1);
            ASSERT_LE(cell.mType, 3);
            // seen is indexed by type; index 0 goes unused.
            seen[cell.mType] = true;
        }
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
    EXPECT_EQ(board.Goal(), kFieldSize);
}

TEST_F(LevelTest, TheOverlayChainsWhateverTheCodePlaced)
{
    const struct {
        uint8_t code, overlay;
        uint8_t type, state;
        int goal;
    } cases[] = {
        {3, 1, 2, kFigureChain, 0},
        {3, 2, 2, kFigureDoubleChain, 0},
        {3, 3, 2, kFigurePlain, 0},                  // not an overlay
        {131, 1, 1, kFigureChain, 1},                // a light figure stays counted
        {0, 1, kFigureEmpty, kFigureChain, 0},       // a chained empty cell
        {20, 2, 6, kFigureDoubleChain, 0},           // the bonus is gone
        {100, 1, kFigureWallFirst, kFigureChain, 1}, // a chained wall
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " overlay " << int(c.overlay));
        LevelRecord level = FullLevel();
        level.figures[FieldIndex(4, 9)] = c.code;
        level.overlay[FieldIndex(4, 9)] = c.overlay;
        // Overlay 1 chains and overlay 2 double-chains whatever the code placed, empty cells and
        // walls included. It replaces any bonus state but keeps the type, and other overlay values
        // change nothing. With refill on, only the light figure and the wall count.
        Level::Apply(level, board);
        EXPECT_EQ(board.At(4, 9).mType, c.type);
        EXPECT_EQ(board.At(4, 9).mState, c.state);
        EXPECT_EQ(board.Goal(), c.goal);
    }
}

TEST_F(LevelTest, TheGoalCountsTheClearsTheFieldStillNeeds)
{
    LevelRecord level = FullLevel();
    level.field[FieldIndex(0, 0)] = 2;
    level.field[FieldIndex(18, 13)] = 3;
    level.field[FieldIndex(9, 7)] = 0;
    level.figures[FieldIndex(3, 3)] = 142;
    Level::Apply(level, board);
    // Each cell adds its field value minus one, so 2 adds 1 and 3 adds 2. The bottom item at (3,
    // 3) adds 1 more. A field value of 0 is no cell at all.
    EXPECT_EQ(board.Goal(), 1 + 2 + 1);
    // GetCell answers the cell's field value.
    EXPECT_EQ(board.field.GetCell(18, 13), 3);
    EXPECT_FALSE(board.field.IsCell(9, 7));
}

TEST_F(LevelTest, FixedItemsAreNumberedInFileOrderAndNeverWrapToEmpty)
{
    // 200 items, column after column: the 165th is 255 and so is every later one.
    LevelRecord level = FullLevel();
    // Indices run column after column, 14 rows to a column, so index i is column i / 14, row i %
    // 14.
    for (int i = 0; i < 200; ++i)
        level.figures[i] = 143;
    level.figures[FieldIndex(0, 0)] = 3; // not an item: the first is at (0, 1)
    Level::Apply(level, board);
    // Items are numbered from 91 in file order, and the cell that is not an item gets no number.
    EXPECT_EQ(board.At(0, 1).mType, 91);
    EXPECT_EQ(board.At(0, 2).mType, 92);
    // (1, 0) is index 14, the thirteenth item after the first: 91 + 13.
    EXPECT_EQ(board.At(1, 0).mType, 91 + 13);
    int items = 0;
    for (int i = 1; i < 200; ++i) {
        const uint8_t type = board.At(i / kFieldRows, i % kFieldRows).mType;
        // Index 165 reaches 255, and later items stay at 255 instead of wrapping to 0. So all 199
        // stay fixed items and count toward the goal.
        EXPECT_EQ(type, std::min(90 + i, 255)) << i;
        items += IsFixedItem(type);
    }
    EXPECT_EQ(items, 199);
    EXPECT_EQ(board.Goal(), 199);
}

TEST_F(LevelTest, SpawnPositionsSitAboveColumnsThatStartFree)
{
    // Columns 0..5: a full column; column 1 under a notch (the gap above its
    // top has cells beside it, in columns 0 and 2); column 2 starts at row 2
    // with nothing beside its gap; column 4 starts at row 6; columns 3 and 5
    // hold nothing. Columns 6..11: notches with a cell on one side only,
    // column 6 (top row 5) under column 7 (top row 3) on its right, column
    // 10 (top row 5) under column 9 (top row 3) on its left; 8 and 11 hold nothing.
    LevelRecord level;
    level.coloursPlus2 = 5;
    // Fills the column from row top down to the bottom.
    auto column = [&](int col, int top) {
        for (int row = top; row < kFieldRows; ++row)
            level.field[FieldIndex(col, row)] = 1;
    };
    column(0, 0);
    column(1, 3);
    column(2, 2);
    column(4, 6);
    column(6, 5);
    column(7, 3);
    column(9, 3);
    column(10, 5);
    const struct {
        int x, y; // grid position
        bool spawn;
    } cases[] = {
        {1, 0, true},  // above column 0, in the grid's border
        {2, 3, false}, // column 1: only slides fill it
        {3, 2, true},  {3, 1, false}, {5, 6, true},   {5, 5, false},
        {4, 1, false}, {6, 0, false}, {7, 5, false},  // column 6: a cell on the right of its gap
        {8, 3, true},  {10, 3, true}, {11, 5, false}, // column 10: a cell on the left of its gap
    };
    // Each spawn position sits in the grid cell just above a column's top field cell, unless a
    // neighbouring column has a cell in some row above that top. Columns with no cells get none.
    // The flags are set whether or not the board refills.
    for (uint8_t noRefill : {0, 1}) {
        level.noRefill = noRefill;
        Level::Apply(level, board);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " no refill " << int(noRefill));
            EXPECT_EQ(board.figures.IsBlocked(c.x, c.y) != 0, c.spawn);
            // New figures wait there, except on a board that never refills.
            const uint8_t waiting = board.figures.GetCell(c.x, c.y)->mType;
            // Waiting figures take one of the level's three colours.
            if (c.spawn && !noRefill) {
                EXPECT_GE(waiting, 1);
                EXPECT_LE(waiting, 3);
            } else {
                EXPECT_EQ(waiting, kFigureEmpty);
            }
        }
    }
}

TEST_F(LevelTest, LoadReadsTheLevelOfTheWorldFromTheDataDirectories)
{
    files.AddDirectory("media");
    LevelRecord level = FullLevel();
    level.time = 321;
    level.field[FieldIndex(2, 2)] = 4;
    WriteLevel("3level012.lev", level.Encode());
    gWorld = 3;
    // Load reads file number + 1 of gWorld, here 3level012.lev. The goal of 3 is the field value 4
    // at (2, 2) minus one.
    EXPECT_TRUE(Level::Load(11, board));
    EXPECT_EQ(board.Time(), 321.0f);
    EXPECT_EQ(board.Goal(), 3);
    EXPECT_EQ(CountCells(), kFieldSize);
}

TEST_F(LevelTest, EachLoadDealsTheFiguresOfItsMomentsSeed)
{
    files.AddDirectory("media");
    LevelRecord level = FullLevel();
    level.figures.fill(1);
    WriteLevel("1level001.lev", level.Encode());
    // Sets the fake clock, loads, and returns the type of every grid cell, column by column.
    auto deal = [&](int64_t millisecond) {
        clock.Set(millisecond);
        EXPECT_TRUE(Level::Load(0, board));
        std::vector<uint8_t> types;
        for (int x = 0; x < kGridCols; ++x)
            for (int y = 0; y < kGridRows; ++y)
                types.push_back(board.figures.GetCell(x, y)->mType);
        return types;
    };
    const auto first = deal(1000);
    // The random figures are seeded from the clock: another millisecond deals differently, and the
    // same one repeats the deal.
    EXPECT_NE(deal(2000), first);
    EXPECT_EQ(deal(1000), first);
}

TEST_F(LevelTest, AMissingFileIsReportedAndLeavesAnEmptyBoard)
{
    // A full level is loaded first, and its time is changed, so the empty board, zero goal and 500
    // s afterwards show that the failed load reset them.
    Level::Apply(FullLevel(), board);
    board.panel.SetLevelTime(100.0f, 250.0f);
    gWorld = 2;
    ReportCatcher reports;
    EXPECT_FALSE(Level::Load(6, board));
    // Level 6 of world 2 is sought as file 7.
    EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"2level007.lev file not found! (Level::Load)"});
    EXPECT_EQ(CountCells(), 0);
    EXPECT_EQ(board.Goal(), 0);
    EXPECT_EQ(board.Time(), 500.0f);
    for (int x = 0; x < kGridCols; ++x)
        for (int y = 0; y < kGridRows; ++y)
            ASSERT_EQ(board.figures.GetCell(x, y)->mType, kFigureEmpty) << x << "," << y;
}

TEST_F(LevelTest, AWholeFileWithValuesNoLevelHasIsReportedOnStandardErrorAndLeavesAnEmptyBoard)
{
    files.AddDirectory("media");
    const struct {
        void (*damage)(LevelRecord&);
        const char* what;
    } cases[] = {
        {[](LevelRecord& r) { r.time = -1; }, "time -1"},
        {[](LevelRecord& r) { r.coloursPlus2 = 2; }, "colour count 0"},
        {[](LevelRecord& r) { r.coloursPlus2 = 9; }, "colour count 7"},
        {[](LevelRecord& r) { r.figures[FieldIndex(18, 13)] = 60; }, "figure code 60 at 265"},
    };
    // Apply would clamp these values, but Load rejects the whole file. It gives one report, the
    // same text on standard error, and an empty board.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRecord record = FullLevel();
        record.figures.fill(3);
        c.damage(record);
        // The board holds a full level before each load, so the empty board afterwards comes from
        // Load.
        Level::Apply(FullLevel(), board);
        WriteLevel("1level001.lev", record.Encode());
        ReportCatcher reports;
        CapturedStderr err;
        EXPECT_FALSE(Level::Load(0, board));
        const std::string expected = std::string("1level001.lev file is damaged: ") + c.what + "! (Level::Load)";
        EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{expected});
        EXPECT_EQ(err.CountLinesWith(expected), 1) << err.Text();
        EXPECT_EQ(CountCells(), 0);
        EXPECT_EQ(board.Goal(), 0);
    }
}

TEST_F(LevelTest, AShortFileIsReportedAndLeavesAnEmptyBoard)
{
    files.AddDirectory("media");
    LevelRecord whole = FullLevel();
    whole.figures.fill(3);
    whole.noRefill = 1;
    const std::vector<uint8_t> bytes = whole.Encode();
    // Sizes 0 to 810 are rejected with the number of bytes held out of 811; only the full record
    // loads.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{100}, size_t{810}, kLevelRecordSize}) {
        SCOPED_TRACE(size);
        Level::Apply(FullLevel(), board);
        WriteLevel("1level001.lev", std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
        ReportCatcher reports;
        const bool isWhole = size == kLevelRecordSize;
        EXPECT_EQ(Level::Load(0, board), isWhole);
        if (isWhole) {
            EXPECT_TRUE(reports.Descriptions().empty());
            EXPECT_EQ(CountCells(), kFieldSize);
            // The record's no-refill byte reaches the global flag.
            EXPECT_EQ(gLevelNoRefill, 1);
        } else {
            // An empty file is also reported by the file system; the level's own report comes last.
            ASSERT_FALSE(reports.Descriptions().empty());
            EXPECT_EQ(reports.Descriptions().back(),
                      "1level001.lev file is damaged: " + std::to_string(size) + " of 811 bytes! (Level::Load)");
            EXPECT_EQ(CountCells(), 0);
            EXPECT_EQ(board.Goal(), 0);
            // The flag stays at the 0 the preceding Apply left, although the short file's byte is
            // 1.
            EXPECT_EQ(gLevelNoRefill, 0);
        }
    }
}
