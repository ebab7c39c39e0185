// The scripted player on the play field's own rules, headless: it clicks
// groups through the mouse path until a level is won, its time is up or no
// move is left.
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/PlayField.h"
#include "game/board/ScriptedPlayer.h"
#include "game/hud/TopPanel.h"

#include <gtest/gtest.h>

namespace {

class ScriptedPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        SeedRand(7);
        field.Init(panel);
        field.SetActive(true);
    }

    // A full board of three colours with a spawn position over every column
    // and `clears` cells at the bottom that must be cleared once.
    void RefillBoard(int clears, float seconds)
    {
        Figures& figures = field.GetFigures();
        figures.SetNumColours(3);
        for (int col = 0; col < kFieldCols; ++col) {
            figures.SetBlocked(col + 1, 0, 1);
            for (int row = 0; row < kFieldRows; ++row) {
                field.GetField().SetCell(col, row, 1);
                figures.RandomizeCell(col + 1, row + 1);
            }
        }
        for (int i = 0; i < clears; ++i)
            field.GetField().SetCell(i % kFieldCols, kFieldRows - 1 - i / kFieldCols, 2);
        panel.SetGoal(clears);
        panel.SetLevelTime(100.0f, seconds);
    }

    TopPanel panel;
    PlayField field;
    ScriptedPlayer player{field, panel};
};

} // namespace

TEST_F(ScriptedPlayerTest, ClickingAGroupRemovesItThroughTheMousePath)
{
    for (int col = 0; col < 3; ++col) {
        field.GetField().SetCell(col, 13, 1);
        field.GetFigures().GetCell(col + 1, 14)->mType = 2;
    }
    ASSERT_TRUE(player.Settle());
    ScriptedPlayer::Move moves[4];
    ASSERT_EQ(player.FindMoves(moves, 4), 1);
    EXPECT_EQ(moves[0].size, 3);
    player.Click(moves[0].col, moves[0].row);
    EXPECT_TRUE(field.HasRemoved());
    EXPECT_EQ(field.GetFigures().GetType(2, 14), kFigureEmpty);
    EXPECT_EQ(panel.GetLevelScore(), 30);
    EXPECT_TRUE(panel.IsClockRunning());
}

TEST_F(ScriptedPlayerTest, WinsARefillBoardByClearingItsCells)
{
    RefillBoard(10, 400.0f);
    const ScriptedPlayer::Result result = player.Play(0.5f, 600.0f);
    EXPECT_EQ(result.outcome, ScriptedPlayer::Outcome::kWon);
    EXPECT_GT(result.clicks, 0);
    EXPECT_TRUE(field.IsGoalReached());
    EXPECT_FALSE(field.IsTimeUp());
    for (int col = 0; col < kFieldCols; ++col)
        EXPECT_EQ(field.GetField().GetCell(col, 13), 1);
}

TEST_F(ScriptedPlayerTest, LosesWhenTheClockRunsOut)
{
    RefillBoard(400, 110.0f); // 10 seconds for more clears than there are cells
    const ScriptedPlayer::Result result = player.Play(0.5f, 600.0f);
    EXPECT_EQ(result.outcome, ScriptedPlayer::Outcome::kTimeUp);
    EXPECT_GT(result.clicks, 3);
    EXPECT_FALSE(field.IsGoalReached());
    EXPECT_LT(result.seconds, 60.0f);
}

TEST_F(ScriptedPlayerTest, ABoardWithoutRefillEndsWhenNoMoveIsLeft)
{
    gLevelNoRefill = 1;
    const char row[] = "1112233";
    for (int col = 0; row[col]; ++col) {
        field.GetField().SetCell(col, 13, 1);
        field.GetFigures().GetCell(col + 1, 14)->mType = static_cast<uint8_t>(row[col] - '0');
    }
    panel.SetGoal(7);
    panel.SetLevelTime(100.0f, 400.0f);
    const ScriptedPlayer::Result result = player.Play(0.5f, 600.0f);
    EXPECT_EQ(result.outcome, ScriptedPlayer::Outcome::kNoMoves);
    EXPECT_EQ(result.clicks, 1);
    EXPECT_EQ(field.GetEffects()->GetMoveSearch(), MoveSearch::kNoMoves);
}
