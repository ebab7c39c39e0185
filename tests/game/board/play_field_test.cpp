// The play field's rules on a real field, figures grid, board effects and top
// panel, without pictures or sound devices; the sounds it asks for are
// recorded. Boards are laid out from text: '-' no cell, '.' an empty cell,
// '1'..'6' a figure of that colour.
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/board/PlayField.h"
#include "game/hud/TopPanel.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the field with PlaySound overridden, so each sound the rules ask for is appended
// to sounds instead of reaching a device; tests read it back through Heard or by counting entries.
class RecordingField : public PlayField {
public:
    // The name is built into a std::string, so the record stays valid after the caller's buffer
    // goes.
    void PlaySound(const char* name) override { sounds.emplace_back(name); }
    // True if the name was recorded at least once since sounds was last cleared; repeats count
    // once here, so tests that need a count use std::count on sounds.
    bool Heard(const std::string& name) const { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); }
    std::vector<std::string> sounds;
};

// Each simulated frame is 0.01 s, so frame counts in the tests read as hundredths of a second: 55
// frames are 0.55 s.
constexpr float kFrame = 0.01f;

// The table-driven cases call SetUp again themselves before each row, because gtest runs it only
// once per test and the field, panel and globals keep state from click to click.
class PlayFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Globals go back to their defaults first; tips are then turned off so that only the
        // misclick cases that ask for tips get the warning.
        ResetGameGlobals();
        gTipsEnabled = 0;
        // The hand checks below divide by the 400 given here: a 20 s change moves the hand by 20 ×
        // 2 × gHalfPi / 400, about 0.157.
        panel.SetLevelTime(100.0f, 400.0f);
        panel.StartClock(false);
        // From here on the field reports score and time changes to this panel, which is where the
        // tests read them.
        field.Init(panel);
        // What carries over from level to level starts afresh for each case.
        for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
            field.SetBonusCounter(kind, PlayField::kBonusCounterStart);
        // With a settle delay above zero a click is ignored, as the click-acceptance test shows,
        // so each case starts from zero.
        field.SetSettleDelay(0.0f);
        field.SetShakeTimer(0.0f);
        field.SetMisclicks(0);
        field.SetInputBlocked(false);
        field.ClearFlashEnabled();
        field.GetFigures().StartAnimation(Figures::kAnimNone);
        // Every position on the board becomes an empty cell before the field is shown, so no
        // figures are left from an earlier case.
        Shape(std::vector<std::string>(kFieldRows, std::string(kFieldCols, '.')));
        field.SetActive(true);
        // 0.6 s of frames; the fade test shows a full fade-out takes 0.5 s, so the board is taken
        // as fully shown before any click.
        Frames(60); // faded in
        // The sounds of setup are dropped so that each case hears only what it caused itself.
        field.sounds.clear();
    }

    // The field's cells and figures from rows of text, row 0 first; rows and
    // columns not given are no cells.
    void Shape(const std::vector<std::string>& rows)
    {
        // Every board position is written, not only the ones given, so a smaller shape replaces a
        // larger one completely.
        for (int col = 0; col < kFieldCols; ++col) {
            for (int row = 0; row < kFieldRows; ++row) {
                // Missing rows and the ends of short rows read as '-': with 19 columns,
                // Shape({"11-1"}) makes cells only at columns 0, 1 and 3 of row 0.
                const char ch = row < static_cast<int>(rows.size()) && col < static_cast<int>(rows[row].size())
                                    ? rows[row][col]
                                    : '-';
                // A '-' takes the cell away, any other character leaves a cell there, empty or
                // holding a figure.
                field.GetField().SetCell(col, row, ch == '-' ? 0 : 1);
                // Clearing first resets offset, state and type, so a figure from the last shape
                // cannot survive under a '.'.
                At(col, row).Clear();
                // Only digits set a type, '1' giving type 1; '.' and '-' both keep the cleared
                // figure.
                if (ch >= '1' && ch <= '9')
                    At(col, row).mType = static_cast<uint8_t>(ch - '0');
            }
        }
    }
    // Every cell full, no two neighbours alike: nothing moves, nothing is a group.
    void Quiet()
    {
        // (col + 2 × row) % 5 + 1 gives colours 1..5; horizontal neighbours differ by 1 and
        // vertical ones by 2 modulo 5, so none match: (0,0) is 1, (1,0) is 2, (0,1) is 3. Colour 6
        // never appears, which is why the tests build their groups from it.
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row) {
                At(col, row).Clear();
                Put(col, row, (col + 2 * row) % 5 + 1);
            }
    }
    // The figures grid has a border of one: board cell (col, row) is figures cell (col + 1, row +
    // 1), so the direct GetCell(1, 0) calls below reach the position above board cell (0, 0).
    // GetMark is read with board coordinates.
    FigureCell& At(int col, int row) { return *field.GetFigures().GetCell(col + 1, row + 1); }
    // Only type and state change; offsets and marks are left as they were.
    void Put(int col, int row, int type, int state = kFigurePlain)
    {
        At(col, row).mType = static_cast<uint8_t>(type);
        At(col, row).mState = static_cast<uint8_t>(state);
    }
    // 18 is half of a 36-unit cell, so the point is the cell's centre.
    static Vector2 Point(int col, int row)
    {
        return FieldCorner(gFieldOrigin, gCellSize, col, row) + Vector2(18.0f, 18.0f);
    }
    // Drawing is part of every frame: popups age and fade only while they are drawn. The default
    // mouse (0, 0) lies above and left of the board, so it hovers no cell.
    void Frames(int count, const Vector2& mouse = Vector2())
    {
        for (int i = 0; i < count; ++i) {
            field.Update(kFrame, mouse, false);
            field.Draw(kFrame, 0.0f);
        }
    }
    // One frame with the button down at the cell's centre, followed by its draw.
    void ClickAt(int col, int row)
    {
        field.Update(kFrame, Point(col, row), true);
        field.Draw(kFrame, 0.0f);
    }
    // A gravity step of its own, with no click and no motion of the figures.
    void Gravity() { field.UpdateGravity(kFrame); }
    // The panel clock's hand angle; penalties move it on, the SUPER combo bonus moves it back.
    float Hand() const { return panel.GetHandAngle(); }

    // Declared before the field so the panel exists when SetUp hands it to field.Init.
    TopPanel panel;
    RecordingField field;
};

} // namespace

TEST_F(PlayFieldTest, GroupSearchFindsTheConnectedFiguresOfTheClickedColour)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int col, row;
        int size;
    };
    const Case cases[] = {
        {"an L of four", {"1...", "1...", "11.."}, 0, 0, 4},
        {"a pair", {"11.."}, 1, 0, 2},
        {"a lone figure", {".2.."}, 1, 0, 1},
        {"two colours touching", {"112.", "122."}, 0, 0, 3},
        {"an empty cell", {"1...", "11.."}, 2, 0, 0},
        {"no cell", {"11-1"}, 2, 0, 0},
        {"outside the board", {"111."}, -1, 0, 0},
        {"a hole splits a line", {"11-11"}, 0, 0, 2},
    };
    // Only the search runs here, so reshaping the board is enough between cases and SetUp is not
    // repeated.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape(c.rows);
        // Nothing moves in these shapes, so both settings of the last argument must give the same
        // size; 0 stands for an empty cell, no cell or a point off the board.
        EXPECT_EQ(field.GetGroupSize(c.col, c.row, false), c.size);
        EXPECT_EQ(field.GetGroupSize(c.col, c.row, true), c.size);
    }
}

TEST_F(PlayFieldTest, FrozenFiguresBreakGroupsWhileChainsAndIceJoinThem)
{
    struct Case {
        const char* what;
        int state; // of the middle figure of a line of seven
        int col;   // clicked
        int size;
    };
    const Case cases[] = {
        {"frozen in a line", kFigureFrozen, 0, 3},
        {"a lone frozen figure clicked", kFigureFrozen, 3, 1},
        {"chained", kFigureChain, 0, 7},
        {"double chained", kFigureDoubleChain, 0, 7},
        {"iced", kFigureIce1, 0, 7},
        {"thick ice", kFigureIce2, 0, 7},
        {"a light figure", kFigureLight, 6, 7},
    };
    // A line of seven of colour 1 with the state of the fourth figure, at column 3, changed per
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape({"1111111"});
        At(3, 0).mState = static_cast<uint8_t>(c.state);
        EXPECT_EQ(field.GetGroupSize(c.col, 0, false), c.size);
        EXPECT_EQ(field.GetGroupSize(c.col, 0, true), c.size);
        // The frozen figure is never marked, not even in the case where it is clicked and the
        // search reports a size of 1; every other state leaves it marked as part of the group.
        EXPECT_EQ(field.GetFigures().GetMark(3, 0), c.state == kFigureFrozen ? 0 : 1);
    }
}

TEST_F(PlayFieldTest, WallsItemsAndBottomItemsNeverFormGroups)
{
    // Four figures of the same type in a row, with each type tried in turn; none of them may give
    // a group.
    for (int type : {41, 90, 91, 255, static_cast<int>(kFigureBottomItem)}) {
        SCOPED_TRACE(type);
        Shape({"...."});
        for (int col = 0; col < 4; ++col)
            Put(col, 0, type);
        EXPECT_EQ(field.GetGroupSize(1, 0, false), 0);
        EXPECT_EQ(field.GetGroupSize(1, 0, true), 0);
    }
}

TEST_F(PlayFieldTest, AWindingGroupIsFoundWholeHoweverManyPassesItTakes)
{
    // Ten full columns of colour 1 joined by single cells alternately at the
    // bottom and the top of the columns between: a snake of 149 figures that
    // climbs five columns against the scan order.
    std::vector<std::string> rows(kFieldRows, std::string(kFieldCols, '2'));
    // Even columns 0..18 are filled with colour 1: 10 columns of 14 rows, 140 figures.
    for (int col = 0; col < kFieldCols; col += 2)
        for (int row = 0; row < kFieldRows; ++row)
            rows[row][col] = '1';
    // Each odd column gets one figure of colour 1, at row 13 when col / 2 is even and at row 0
    // when it is odd: column 1 at the bottom, column 3 at the top, and so on. Nine joints plus the
    // 140 make 149.
    for (int col = 1; col < kFieldCols; col += 2)
        rows[(col / 2) % 2 == 0 ? kFieldRows - 1 : 0][col] = '1';
    Shape(rows);
    // The search starts at the snake's far end, bottom right, and must come back all the way to
    // column 0.
    EXPECT_EQ(field.GetGroupSize(18, 13, false), 149);
    EXPECT_EQ(field.GetGroupSize(18, 13, true), 149);
    // The start of the snake is marked, so the search reached the whole of it.
    EXPECT_EQ(field.GetFigures().GetMark(0, 0), 1);
    // Starting from the other end gives the same count.
    EXPECT_EQ(field.GetGroupSize(0, 0, true), 149);
}

TEST_F(PlayFieldTest, AFigureStillMovingNearTheGroupMakesItUntrusted)
{
    struct Case {
        const char* what;
        int col, row; // of the moving figure
        float offsetX, offsetY;
        int size; // with checkMoving
    };
    // The group is a line of three at (5..7, 5); the search ends with the
    // square of radius 2 around (5, 5), the first that marks nothing new.
    const Case cases[] = {
        {"a member falling", 6, 5, 0.0f, 10.0f, -1},
        {"a neighbour of another colour sliding", 5, 6, -5.0f, 5.0f, -1},
        {"a figure rising back", 3, 3, 0.0f, -2.0f, -1},
        {"at the edge of the last square", 7, 7, 0.0f, 3.0f, -1},
        {"beyond the last square", 8, 5, 0.0f, 3.0f, 3},
        {"far away", 18, 13, 0.0f, 36.0f, 3},
    };
    // Each case rebuilds a quiet board, so the offsets set by the last case are gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        Put(5, 5, 6);
        Put(6, 5, 6);
        Put(7, 5, 6);
        // A non-zero offset marks a figure as still moving; which of the two axes does not matter
        // for the search.
        At(c.col, c.row).mOffsetX = c.offsetX;
        At(c.col, c.row).mOffsetY = c.offsetY;
        // -1 means the group may still change under the moving figure and cannot be relied on.
        EXPECT_EQ(field.GetGroupSize(5, 5, true), c.size);
        // Without the check the same board gives the plain size of 3.
        EXPECT_EQ(field.GetGroupSize(5, 5, false), 3);
    }
}

TEST_F(PlayFieldTest, MisclicksCostTimeOrShowTheWarningOnce)
{
    struct Case {
        const char* what;
        bool hard, tips, warned;
        int clicks;
        bool penalty, warning;
        int misclicksAfter;
    };
    const Case cases[] = {
        {"four in normal mode", false, false, false, 4, false, false, 4},
        {"the fifth in normal mode", false, false, false, 5, true, false, 0},
        {"the second in hard mode", true, false, false, 2, true, false, 0},
        {"the first in hard mode", true, false, false, 1, false, false, 1},
        {"with tips, the first time", false, true, false, 5, false, true, 0},
        {"with tips, warned before", false, true, true, 5, true, false, 0},
        {"hard, with tips, the first time", true, true, false, 2, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh counters and globals for each row, set afterwards to the case's mode.
        SetUp();
        gHardMode = c.hard;
        gTipsEnabled = c.tips;
        gMisclickWarningShown = c.warned;
        Quiet();
        Put(3, 3, 6);
        Put(4, 3, 6); // a pair
        const float hand = Hand();
        for (int i = 0; i < c.clicks; ++i)
            ClickAt(i % 2 == 0 ? 3 : 10, i % 2 == 0 ? 3 : 8); // the pair, or a lone figure
        EXPECT_EQ(std::count(field.sounds.begin(), field.sounds.end(), "noclick"), c.clicks);
        EXPECT_EQ(field.Heard("time_down"), c.penalty);
        if (c.penalty)
            EXPECT_NEAR(Hand() - hand, 20.0f * gHalfPi * 2.0f / 400.0f, 1e-4f);
        else
            EXPECT_EQ(Hand(), hand);
        // With tips on and no warning shown yet, the warning takes the place of the penalty, and
        // it also sets the global flag so that it comes only once.
        EXPECT_EQ(field.IsWarningDue(), c.warning);
        EXPECT_EQ(gMisclickWarningShown != 0, c.warned || c.warning);
        // The count starts again from 0 after a penalty or a warning, and otherwise keeps going.
        EXPECT_EQ(field.GetMisclicks(), c.misclicksAfter);
        // A misclick never removes figures, not even the pair.
        EXPECT_EQ(At(3, 3).mType, 6); // nothing removed
    }
}

TEST_F(PlayFieldTest, ClicksOnNothingDoNothingAtAll)
{
    Quiet();
    Put(2, 2, 45);                      // a wall
    Put(4, 4, 95);                      // an item
    At(6, 0).Clear();                   // an empty cell at the top; it stays empty
    field.GetField().SetCell(9, 12, 0); // no cell
    Put(9, 12, 0);
    Put(1, 1, 6);
    Put(2, 1, 6);
    ClickAt(1, 1); // a pair: a misclick, and the combo would end
    ASSERT_EQ(field.GetMisclicks(), 1);
    field.sounds.clear();
    // A wall, an item, an empty cell, a position with no cell, and columns -3 and 25, both outside
    // the 19 columns.
    for (const auto& [col, row] : {std::pair{2, 2}, {4, 4}, {6, 0}, {9, 12}, {-3, 4}, {25, 4}})
        ClickAt(col, row);
    field.Update(kFrame, Vector2(), true); // the point (0, 0)
    // None of these counts as a misclick or plays any sound, so the count stays at the 1 from the
    // pair.
    EXPECT_TRUE(field.sounds.empty());
    EXPECT_EQ(field.GetMisclicks(), 1);
    EXPECT_EQ(At(2, 2).mType, 45);
    EXPECT_EQ(At(4, 4).mType, 95);
}

TEST_F(PlayFieldTest, ComboScoresTextsAndSoundsByRemovalNumber)
{
    // Shelves of single rows: removed figures leave gaps that nothing fills.
    std::vector<std::string> rows(kFieldRows, std::string(kFieldCols, '-'));
    // Odd rows get the shelf text, and the even rows between them stay without cells.
    for (int row = 1; row < kFieldRows; row += 2)
        rows[row] = "1112223331112223334";
    Shape(rows);
    struct Step {
        int col, row;
        int score;
        std::vector<std::string> texts;
        const char* sound; // the combo sound, or none
    };
    // Groups of three, and one of four (columns 0..2 and 3 of a shelf whose 4th figure is recoloured).
    const Step steps[] = {
        {0, 1, 30, {"+30"}, nullptr},
        {3, 1, 30, {"+30"}, nullptr},
        {0, 3, 10 * 3 * 4 - 1, {"COMBO x2"}, "combo1"},
        {6, 1, 119, {"COMBO x3"}, "combo2"},
        {9, 1, 149, {"COMBO x4"}, "combo3"},
        {12, 1, 179, {"COMBO x5"}, "combo4"},
        {15, 1, 209, {"COMBO x6"}, "combo5"},
        {3, 5, 239, {"COMBO x7"}, "combo6"},
        {6, 5, 269, {"COMBO x8"}, "combo7"},
        {9, 5, 299, {"SUPER", "COMBO"}, "combo8"},
        {12, 5, 30, {"+30"}, nullptr}, // a new combo
    };
    Put(3, 3, 1); // the third removal takes four figures
    // Every step is one click on the shelves, and the score, popups and hand it caused are
    // measured against the values taken just before.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "removal at " << s.col << ", " << s.row);
        const int score = panel.GetLevelScore();
        const size_t popups = field.GetPopups().size();
        const float hand = Hand();
        field.sounds.clear();
        ClickAt(s.col, s.row);
        EXPECT_TRUE(field.HasRemoved());
        // The table's combo scores follow 10 × figures × (combo + 1) − 1: four figures at x2 give
        // 10 × 4 × 3 − 1 = 119, three at x3 also 119, and three at x4 give 149. A first removal
        // scores a plain 10 per figure.
        EXPECT_EQ(panel.GetLevelScore() - score, s.score);
        ASSERT_EQ(field.GetPopups().size() - popups, s.texts.size());
        for (size_t i = 0; i < s.texts.size(); ++i)
            EXPECT_EQ(field.GetPopups()[popups + i].mText, s.texts[i]);
        const Vector2 corner = FieldCorner(gFieldOrigin, gCellSize, s.col, s.row);
        const Vector2 textAt = field.GetPopups()[popups].mPos;
        // A "+" text starts at the cell's left corner; combo texts start 60 units further left.
        EXPECT_NEAR(textAt.x, corner.x - (s.texts[0][0] == '+' ? 0.0f : 60.0f), 0.5f);
        if (s.texts.size() == 2) {
            // SUPER and COMBO are two popups, and the second is 30 units below the first.
            EXPECT_NEAR(field.GetPopups()[popups + 1].mPos.y - textAt.y, 30.0f, 0.5f);
        }
        if (s.sound) {
            EXPECT_TRUE(field.Heard(s.sound));
        }
        const bool super = s.texts[0] == "SUPER";
        // Only the SUPER combo plays time_up and gives time back: the hand goes back by 20 × 2 ×
        // gHalfPi / 400.
        EXPECT_EQ(field.Heard("time_up"), super);
        if (super) {
            EXPECT_NEAR(hand - Hand(), 20.0f * 2.0f * gHalfPi / 400.0f, 1e-4f);
        }
        // Only 0.04 s between clicks, well inside each combo's time window.
        Frames(4);
    }
    // The time bonus must leave the clock running.
    EXPECT_TRUE(panel.IsClockRunning());
}

TEST_F(PlayFieldTest, TheScoreTextTakesTheColourOfTheClickedFigure)
{
    struct Case {
        int type;
        Colour colour;
    };
    const Case cases[] = {
        {1, {0.5f, 0.43f, 0.81f, 1.0f}},  {2, {0.93f, 0.92f, 0.12f, 1.0f}}, {3, {0.24f, 0.74f, 0.14f, 1.0f}},
        {4, {0.73f, 0.25f, 0.54f, 1.0f}}, {5, {0.96f, 0.61f, 0.1f, 1.0f}},  {6, {0.29f, 0.73f, 0.7f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        // A line of three figures of the case's colour.
        Shape({std::string(3, static_cast<char>('0' + c.type))});
        const size_t popups = field.GetPopups().size();
        ClickAt(1, 0); // the clicked figure is gone once the text is made
        ASSERT_GT(field.GetPopups().size(), popups);
        // The newest popup is the one this click made.
        const Colour& colour = field.GetPopups().back().mColour;
        EXPECT_FLOAT_EQ(colour.r, c.colour.r);
        EXPECT_FLOAT_EQ(colour.g, c.colour.g);
        EXPECT_FLOAT_EQ(colour.b, c.colour.b);
    }
}

TEST_F(PlayFieldTest, AGroupCountsTheCellsABlastInItTookFirst)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int blastCol; // of the group's 3 x 3 blast, which goes off first
        int col;      // clicked
        const char* text;
    };
    // The removal goes column by column: the blast takes its neighbours in
    // the group before the removal reaches them; they still count.
    const Case cases[] = {
        {"a line of four", {"1111"}, 0, 3, "+40"},
        {"a line of six", {"111111"}, 1, 5, "+60"},
        {"no blast", {"1111"}, -1, 3, "+40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Shape(c.rows);
        // The blast figure sits inside the line itself.
        if (c.blastCol >= 0)
            At(c.blastCol, 0).mState = kFigureBlast;
        ClickAt(c.col, 0);
        ASSERT_FALSE(field.GetPopups().empty());
        // The text counts every figure in the line, those taken by the blast included: 10 per
        // figure.
        EXPECT_EQ(field.GetPopups().back().mText, c.text);
    }
}

TEST_F(PlayFieldTest, ACombosClockRunsFromItsFirstRemovalAndAMisclickEndsIt)
{
    std::vector<std::string> rows(kFieldRows, std::string(kFieldCols, '-'));
    // Two shelves of single rows, so removals leave gaps that nothing falls into.
    rows[1] = "1112223331112223334";
    rows[3] = "1112223331112223334";
    Shape(rows);
    ClickAt(0, 1);
    Frames(55); // 0.56 s: within the second removal's 1 / 1.7 s
    ClickAt(3, 1);
    // The n-th removal counts toward the combo only within (n − 1) / 1.7 s of the combo's first
    // removal.
    EXPECT_EQ(field.GetComboCount(), 2);
    Frames(65); // 1.21 s after the first: past the third's 2 / 1.7 s
    ClickAt(6, 1);
    // Too late for the third, so the combo starts again at 1 with a plain score.
    EXPECT_EQ(field.GetComboCount(), 1);
    EXPECT_EQ(field.GetPopups().back().mText, "+30");
    ClickAt(9, 1);
    EXPECT_EQ(field.GetComboCount(), 2);
    ClickAt(18, 1); // a lone figure
    // A misclick sets the combo count back to 0.
    EXPECT_EQ(field.GetComboCount(), 0);
}

TEST_F(PlayFieldTest, BonusCountersFallWithEachRemoval)
{
    struct Case {
        const char* what;
        int size;
        float forward; // seconds the clock is put forward
        bool fast;
        int kind4, kind2, kind3, kind5;
    };
    // Read against the starting value: a group of three lowers the time bonus by 10, the blast by
    // 30, the line blast by 20 and the bomb by 10. Each one loses 100 more from a certain group
    // size: the blast at five, the line blast at six and the bomb at seven. A hand past 0.6 or
    // past 1.0 takes 50 or 100 more off the time bonus only, and debug fast triples every step.
    const Case cases[] = {
        {"three", 3, 0.0f, false, 990, 970, 980, 990},
        {"five", 5, 0.0f, false, 990, 870, 980, 990},
        {"six", 6, 0.0f, false, 990, 870, 780, 990},
        {"seven", 7, 0.0f, false, 990, 870, 780, 890},
        {"hand past 0.6", 3, 205.0f, false, 940, 970, 980, 990},
        {"hand past 1.0", 3, 260.0f, false, 890, 970, 980, 990},
        {"debug fast", 3, 0.0f, true, 970, 910, 940, 970},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gDebugFastBonus = c.fast;
        panel.AddTime(-c.forward);
        // The trailing colour 2 closes the line, so the group is exactly of the case's size.
        Shape({std::string(c.size, '1') + "2"});
        ClickAt(0, 0);
        EXPECT_EQ(field.GetBonusCounter(kFigureTimeBonus), c.kind4);
        EXPECT_EQ(field.GetBonusCounter(kFigureBlast), c.kind2);
        EXPECT_EQ(field.GetBonusCounter(kFigureLineBlast), c.kind3);
        EXPECT_EQ(field.GetBonusCounter(kFigureColourBomb), c.kind5);
    }
    // Never below 2.
    for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
        field.SetBonusCounter(kind, 3);
    // Counters at 3 and a group of seven would take every kind below 2, yet each one stops at 2.
    Shape({"1111111"});
    ClickAt(0, 0);
    for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
        EXPECT_EQ(field.GetBonusCounter(kind), 2);
}

TEST_F(PlayFieldTest, BonusColoursFromSixOnAreNeverFlagged)
{
    for (int index = 0; index < PlayField::kColourCount; ++index) {
        field.SetFlashEnabled(index, true);
        EXPECT_TRUE(field.GetFlashEnabled(index));
    }
    // Negative indices and every index from 6 up are ignored by the setter and read false by the
    // getter.
    for (int index : {-1, 6, 7, 8, 10, 38, 254}) {
        field.SetFlashEnabled(index, true); // stored nowhere, reported nowhere
        EXPECT_FALSE(field.GetFlashEnabled(index)) << index;
    }
    field.ClearFlashEnabled();
    for (int index = 0; index < PlayField::kColourCount; ++index)
        EXPECT_FALSE(field.GetFlashEnabled(index));
}

TEST_F(PlayFieldTest, AClickIsReadOnlyOnAShownBoardWithoutSettleDelayOrBlock)
{
    struct Case {
        const char* what;
        bool fading;
        float settle;
        bool blocked;
        bool inactive;
        bool removed;
    };
    const Case cases[] = {
        {"shown", false, 0.0f, false, false, true},
        {"fading in", true, 0.0f, false, false, false},
        {"settling after a blast", false, 0.3f, false, false, false},
        {"a panel holds the mouse", false, 0.0f, true, false, false},
        {"not active", false, 0.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Shape({"111"});
        // 100 inactive frames fade the board out fully; it is made active again with no frame in
        // between, so it is still faded when the click comes.
        if (c.fading) {
            field.SetActive(false);
            Frames(100);
            field.SetActive(true);
        }
        // These come after the fade so that each case sets its own condition and leaves the others
        // at their defaults.
        field.SetSettleDelay(c.settle);
        field.SetInputBlocked(c.blocked);
        field.SetActive(!c.inactive);
        ClickAt(1, 0);
        EXPECT_EQ(field.HasRemoved(), c.removed);
        // A removal empties the clicked cell already in the frame of the click.
        EXPECT_EQ(At(1, 0).mType == kFigureEmpty, c.removed);
    }
}

TEST_F(PlayFieldTest, OnlyPointsInsideTheBoardAreOnACell)
{
    // The board is 19 x 14 cells of 36 from (22, 70); the top panel's buttons
    // reach down to within a cell of it.
    struct Case {
        const char* what;
        float x, y;
        bool onCell;
    };
    // 22 + 19 × 36 = 706 and 70 + 14 × 36 = 574: the left and top edges belong to the board, but x
    // 706 and y 574 do not.
    const Case cases[] = {
        {"left by less than a cell", 10.0f, 106.0f, false},
        {"left by a hair", 21.9f, 106.0f, false},
        {"the left edge", 22.0f, 106.0f, true},
        {"the game menu button's lower edge", 100.0f, 40.0f, false},
        {"the panel strip just above", 100.0f, 69.9f, false},
        {"the top edge", 100.0f, 70.0f, true},
        {"the right edge, inside", 705.9f, 106.0f, true},
        {"right of the board", 706.0f, 106.0f, false},
        {"the bottom edge, inside", 100.0f, 573.9f, true},
        {"below the board", 100.0f, 574.0f, false},
        {"the point (0, 0)", 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A ring of one colour round the board's edge, lone figures inside: a
        // press on an edge cell removes, one just outside must not misclick.
        Quiet();
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row)
                if (col == 0 || row == 0 || col == kFieldCols - 1 || row == kFieldRows - 1)
                    Put(col, row, 6);
        field.Update(kFrame, {c.x, c.y}, true);
        EXPECT_EQ(field.HasRemoved(), c.onCell);
        // A press outside the board is not a misclick and plays no sound, even right next to the
        // edge.
        EXPECT_EQ(field.GetMisclicks(), 0);
        EXPECT_FALSE(field.Heard("noclick"));
    }
}

TEST_F(PlayFieldTest, OnlyAHoveredGroupThatCanGoStaysMarkedForItsHighlight)
{
    struct Case {
        const char* what;
        int col, row; // under the mouse
        bool blocked;
        int marked; // cells marked after the frame
    };
    const Case cases[] = {
        {"a group of three", 0, 0, false, 3},
        {"a pair", 0, 1, false, 0},
        {"a lone figure", 2, 1, false, 0},
        {"a group under a panel that holds the mouse", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Row 0 is a group of three; row 1 holds a pair of 2s and a lone 3.
        Shape({"111", "223"});
        field.SetInputBlocked(c.blocked);
        // A hover frame only, with the button up.
        field.Update(kFrame, Point(c.col, c.row), false);
        int marked = 0;
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                marked += field.GetFigures().GetMark(col, row);
        // Groups of three stay marked; pairs, lone figures and anything under a panel that holds
        // the mouse leave no mark.
        EXPECT_EQ(marked, c.marked);
        EXPECT_FALSE(field.HasRemoved());
    }
}

TEST_F(PlayFieldTest, AColumnFallsOneCellAFrameAndStepsOnOnceItHasLanded)
{
    // A column of three figures over three empty cells, so every figure can fall at once.
    Shape({"1", "2", "3", ".", ".", "."});
    // After one frame each figure has moved one row down and is drawn one cell up, less one
    // frame's fall: 36 − 250 × 0.01 = 33.5.
    Frames(1);
    EXPECT_EQ(At(0, 1).mType, 1);
    EXPECT_EQ(At(0, 2).mType, 2);
    EXPECT_EQ(At(0, 3).mType, 3);
    EXPECT_EQ(At(0, 0).mType, kFigureEmpty);
    EXPECT_NEAR(At(0, 3).mOffsetY, gCellSize.y - 250.0f * kFrame, 1e-4f);
    // 36 units at 250 a second: the next step comes 15 frames later.
    Frames(14);
    EXPECT_EQ(At(0, 3).mType, 3);
    EXPECT_EQ(At(0, 4).mType, kFigureEmpty);
    Frames(1);
    EXPECT_EQ(At(0, 4).mType, 3);
    // 16 more frames move each figure one more row, which brings the lowest to row 5, the floor.
    Frames(16);
    EXPECT_EQ(At(0, 5).mType, 3);
    EXPECT_EQ(At(0, 4).mType, 2);
    EXPECT_EQ(At(0, 3).mType, 1);
}

TEST_F(PlayFieldTest, AFigureSlidesOnlyIntoAGapThatNothingCanFillFromAbove)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows; // the figure at (1, 2) may slide to (0, 3)
        int capState;                  // of the figure at (0, 1), when there is one
        bool slides;
    };
    const Case cases[] = {
        {"the column above is empty to the top", {"..", "..", ".1", ".2"}, -1, true},
        {"a figure above will fall in", {"..", "3.", ".1", ".2"}, kFigurePlain, false},
        {"a figure above is chained", {"..", "3.", ".1", ".2"}, kFigureChain, true},
        {"a figure above is frozen", {"..", "3.", ".1", ".2"}, kFigureFrozen, true},
        {"a fixed item above", {"..", "..", ".1", ".2"}, 100, true},
        {"a hole above the gap", {"..", "-.", ".1", ".2"}, -1, true},
        {"it stands over a gap of its own", {"..", "..", ".1", ".."}, -1, false},
        {"it stands on the board's edge", {"..", "..", ".1", "."}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape(c.rows);
        // 100 marks a case where the figure at (0, 1) is given type 100, a fixed item, rather than
        // a state.
        if (c.capState == 100)
            Put(0, 1, 100);
        else if (c.capState >= 0)
            At(0, 1).mState = static_cast<uint8_t>(c.capState);
        // A single gravity step decides whether the slide happens in this frame.
        Gravity();
        EXPECT_EQ(At(0, 3).mType == 1, c.slides);
        if (c.slides) {
            EXPECT_EQ(At(1, 2).mType, kFigureEmpty);
            // The slid figure starts a whole cell away on each axis, so it is drawn at its old
            // position and moves in from there.
            EXPECT_EQ(At(0, 3).mOffsetX, -gCellSize.x);
            EXPECT_EQ(At(0, 3).mOffsetY, gCellSize.y);
        }
    }
}

TEST_F(PlayFieldTest, OnlyOneFigureSlidesEachWayInAFrame)
{
    // Two figures on pillars, each with a gap at its left and right foot.
    Shape({"-1-4-", ".2.2.", "33333"});
    Gravity();
    EXPECT_EQ(At(0, 1).mType, 1); // the first left slide, scanned from the left
    EXPECT_EQ(At(4, 1).mType, 4); // the first right slide, scanned from the right
    // The middle gap gets neither figure, because each way has already had its one slide in this
    // frame.
    EXPECT_EQ(At(2, 1).mType, kFigureEmpty);
    EXPECT_EQ(At(1, 0).mType, kFigureEmpty);
    EXPECT_EQ(At(3, 0).mType, kFigureEmpty);
}

TEST_F(PlayFieldTest, TheRefillComesOnlyInFramesInWhichSomethingMoved)
{
    Shape({".", "1", "2"});
    field.GetFigures().SetBlocked(1, 0, 1); // a spawn position above column 0
    // A counter this high keeps the blast from coming up on the refill.
    field.SetBonusCounter(kFigureBlast, 100000);
    Gravity(); // nothing can move
    EXPECT_EQ(field.GetFigures().GetCell(1, 0)->mType, kFigureEmpty);

    // With its bottom figure gone, the column can fall, so this frame has movement.
    Put(0, 2, 0); // now the column falls
    Gravity();
    // The refill goes into the spawn position above column 0.
    EXPECT_NE(field.GetFigures().GetCell(1, 0)->mType, kFigureEmpty);
    // GetType hides the waiting figure that GetCell shows.
    EXPECT_EQ(field.GetFigures().GetType(1, 0), kFigureEmpty); // hidden while it waits
    Frames(40);
    // Within 0.4 s the refill has come down into the board's top cell.
    EXPECT_NE(At(0, 0).mType, kFigureEmpty); // it fell in
}

TEST_F(PlayFieldTest, BonusKindsUnlockByWorldAndLevel)
{
    struct Case {
        int world, level;
        int kind; // the only counter at 1 (a sure hit)
        int state;
    };
    const Case cases[] = {
        {1, 0, kFigureBlast, kFigurePlain},       {1, 1, kFigureBlast, kFigureBlast},
        {1, 1, kFigureLineBlast, kFigurePlain},   {1, 2, kFigureLineBlast, kFigureLineBlast},
        {1, 7, kFigureTimeBonus, kFigurePlain},   {1, 8, kFigureTimeBonus, kFigureTimeBonus},
        {1, 10, kFigureColourBomb, kFigurePlain}, {2, 0, kFigureColourBomb, kFigureColourBomb},
        {2, 0, kFigureBlast, kFigureBlast},       {5, 0, kFigureTimeBonus, kFigureTimeBonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level << " kind " << c.kind);
        SetUp();
        gWorld = static_cast<uint8_t>(c.world);
        gLevel = c.level;
        // A figure with a gap below it, so the column moves and a refill spawns above.
        Shape({".", "1", "."});
        field.GetFigures().SetBlocked(1, 0, 1);
        for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
            field.SetBonusCounter(kind, kind == c.kind ? 1 : 1000000);
        Gravity();
        const FigureCell& spawned = *field.GetFigures().GetCell(1, 0);
        EXPECT_EQ(spawned.mState, c.state);
        // A hit sets its counter to 1000. A kind that is still locked leaves its counter at 1 and
        // the figure plain.
        EXPECT_EQ(field.GetBonusCounter(c.kind), c.state == kFigurePlain ? 1 : 1000);
        // Only a bomb flags its colour, at index type − 1.
        EXPECT_EQ(field.GetFlashEnabled(spawned.mType - 1), c.state == kFigureColourBomb);
    }
}

TEST_F(PlayFieldTest, ALaterBonusHitOverridesAndABombWaitsForItsColour)
{
    gWorld = 2;
    Shape({".", "1", "."});
    field.GetFigures().SetBlocked(1, 0, 1);
    for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
        field.SetBonusCounter(kind, 1);
    Gravity();
    const FigureCell& spawned = *field.GetFigures().GetCell(1, 0);
    // With every counter at 1, the time bonus is the state that stays on the figure, yet every
    // counter is still reset.
    EXPECT_EQ(spawned.mState, kFigureTimeBonus);
    for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
        EXPECT_EQ(field.GetBonusCounter(kind), 1000);
    // The bomb's colour is flagged although the figure shows the time bonus.
    EXPECT_TRUE(field.GetFlashEnabled(spawned.mType - 1));

    // Every colour has its bomb: a bomb hit changes nothing.
    for (int index = 0; index < PlayField::kColourCount; ++index)
        field.SetFlashEnabled(index, true);
    Shape({".", "1", "."});
    // The spawn position still holds the last refill, so it is emptied for the new one.
    field.GetFigures().GetCell(1, 0)->Clear();
    for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
        field.SetBonusCounter(kind, kind == kFigureColourBomb ? 1 : 1000000);
    Gravity();
    // A bomb for a colour that already has one is no hit: the state stays plain and the counter
    // stays at 1.
    EXPECT_EQ(field.GetFigures().GetCell(1, 0)->mState, kFigurePlain);
    EXPECT_EQ(field.GetBonusCounter(kFigureColourBomb), 1);

    // Debug: no bonuses at all.
    gDebugNoBonus = 1;
    Shape({".", "1", "."});
    field.GetFigures().GetCell(1, 0)->Clear();
    for (int kind = kFigureBlast; kind <= kFigureColourBomb; ++kind)
        field.SetBonusCounter(kind, 1);
    Gravity();
    // Every counter at 1, yet the debug flag keeps the refill plain.
    EXPECT_EQ(field.GetFigures().GetCell(1, 0)->mState, kFigurePlain);
}

TEST_F(PlayFieldTest, ABottomItemOnTheFloorLeavesOnTheNextMovingFrameOfARefillLevel)
{
    struct Case {
        const char* what;
        bool noRefill;
        bool somethingMoves;
        bool collected;
    };
    const Case cases[] = {
        {"refill, something moves", false, true, true},
        {"refill, all still", false, false, false},
        {"no refill", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gLevelNoRefill = c.noRefill;
        // The item on the floor of column 0, a hole under column 1's item.
        Shape({"..", "..", "..", "1.", "..", ".-"});
        Put(0, 5, kFigureBottomItem);
        Put(1, 4, kFigureBottomItem);
        // Without movement, (0, 4) is emptied and (0, 3) below is emptied too, so nothing in
        // column 0 can fall.
        if (!c.somethingMoves)
            Put(0, 4, 0);
        Put(0, 3, c.somethingMoves ? 1 : 0);
        const int score = panel.GetLevelScore();
        Gravity();
        EXPECT_EQ(At(0, 5).mType == kFigureEmpty, c.collected);
        EXPECT_EQ(At(1, 4).mType == kFigureEmpty, c.collected);
        // Both items leave together and score 800 between them, but only in a frame in which
        // something moved, and never on a level without refill.
        EXPECT_EQ(panel.GetLevelScore() - score, c.collected ? 800 : 0);
    }
}

TEST_F(PlayFieldTest, ALevelWithoutRefillEmptiesItsSpawnPositions)
{
    gLevelNoRefill = 1;
    Shape({"1", "2"});
    field.GetFigures().SetBlocked(1, 0, 1);
    // A figure is placed directly in the spawn position above column 0.
    field.GetFigures().GetCell(1, 0)->mType = 3;
    Frames(1);
    // One frame of a level without refill is enough to empty the spawn position.
    EXPECT_EQ(field.GetFigures().GetCell(1, 0)->mType, kFigureEmpty);
    Put(0, 0, 0);
    Frames(40); // a gap at the top stays
    // Nothing falls into the emptied top cell, not even after 0.4 s.
    EXPECT_EQ(At(0, 0).mType, kFigureEmpty);
    EXPECT_EQ(field.GetFigures().GetCell(1, 0)->mType, kFigureEmpty);
}

TEST_F(PlayFieldTest, TheBoardShakesAndFadesWithItsTimers)
{
    field.SetShakeTimer(0.25f);
    field.Update(kFrame, Vector2(), false);
    // After this frame's 0.01 s the shake timer is at 0.24; both axes move by 2 × sin(50 × 0.24).
    const float s = 2.0f * std::sin(50.0f * 0.24f);
    EXPECT_NEAR(gFieldOrigin.x, 22.0f + s, 1e-4f);
    EXPECT_NEAR(gFieldOrigin.y, 70.0f + s, 1e-4f);
    Frames(30);
    // Once the timer has run out, the origin is back at (22, 70).
    EXPECT_EQ(gFieldOrigin.x, 22.0f);
    EXPECT_EQ(gFieldOrigin.y, 70.0f);
    field.SetActive(false);
    Frames(25);
    // 0.25 s of fading brings the alpha to 0.5, so the fade runs at 2 per second.
    EXPECT_NEAR(field.GetAlpha(), 0.5f, 1e-4f);
    Frames(30);
    // After 0.55 s in all the board is fully faded.
    EXPECT_EQ(field.GetAlpha(), 0.0f);
}

TEST_F(PlayFieldTest, PopupsRiseFadeAndGoAfterTwoSecondsOfDrawing)
{
    Shape({"111"});
    ClickAt(0, 0);
    ASSERT_EQ(field.GetPopups().size(), 1u);
    const float y = field.GetPopups()[0].mPos.y;
    Frames(100);
    ASSERT_EQ(field.GetPopups().size(), 1u);
    // The popup rises 20 units per second, 1 s of frames here.
    EXPECT_NEAR(field.GetPopups()[0].mPos.y, y - 20.0f * 1.0f, 0.01f);
    // Alpha falls over 2 s; the 1.01 includes the draw in the click's own frame.
    EXPECT_NEAR(field.GetPopups()[0].mColour.a, 1.0f - 1.01f / 2.0f, 1e-3f);
    Frames(110);
    // 2.11 s of drawing in all, past the popup's 2 s life, so it has been removed.
    EXPECT_TRUE(field.GetPopups().empty());
}

TEST_F(PlayFieldTest, TheRemovalSoundPlaysOnceForEachRemoval)
{
    SoundTestBed bed;
    // A tone of 0.1 s, so that 0.2 s of rendering plays it through to the end.
    WriteSoundFile("destroy.ogg", MakeTone(0.1, 1, 44100, 500, 3000), 1, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="destroy_item", File="destroy.ogg"} })");
    auto sounds = std::make_unique<SoundManager>(nullptr);
    Sound* destroy = sounds->GetByName("destroy_item", false);
    ASSERT_NE(destroy, nullptr);
    SetUp(); // the field finds the sound
    Shape({"111", "222"});
    ClickAt(0, 0);
    EXPECT_TRUE(destroy->IsPlaying(0));
    bed.audio.Render(44100 / 5); // twice its length
    EXPECT_FALSE(destroy->IsPlaying(0)) << "it must not loop";
    // The first removal leaves row 1 where it was, so this click removes a group of its own and
    // must start the sound again.
    ClickAt(0, 1);
    EXPECT_TRUE(destroy->IsPlaying(0));
}
