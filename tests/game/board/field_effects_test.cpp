// The board effects' rules, on a real field and figures grid, with the world
// around the board (sounds, scores, effects, panel and play field) recorded.
#include "engine/Particle/ParticleSystem.h"
#include "game/GameGlobals.h"
#include "game/board/Field.h"
#include "game/board/FieldEffects.h"
#include "game/board/FieldEffectsSink.h"
#include "game/board/Figures.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records every call the effects make on the world around the board, so tests read back sounds,
// started effects and their points, summed score, pieces, added time, delays and shake;
// goalReached, shown and inputBlocked are answers a test sets beforehand.
struct RecordingSink : FieldEffectsSink {
    std::vector<std::string> sounds;
    std::vector<BoardEffect> effects;
    std::vector<Vector2> effectPoints;
    int score = 0;
    int pieces = 0;
    float timeAdded = 0.0f;
    bool goalReached = false;
    float settleDelay = 0.0f;
    float shake = 0.0f;
    // -1 until some flash is switched off; only the index of a disabled flash is kept.
    int flashDisabled = -1;
    bool shown = true;
    bool inputBlocked = false;
    // Replaceable so a test decides what the group search sees at each cell; the default of 1
    // everywhere means no cell belongs to a group, so the board has no move.
    std::function<int(int, int, bool)> groupSize = [](int, int, bool) { return 1; };

    void PlaySound(const char* name) override { sounds.emplace_back(name); }
    void StartEffect(BoardEffect effect, const Vector2& at, int) override
    {
        effects.push_back(effect);
        effectPoints.push_back(at);
    }
    void AddScore(int points) override { score += points; }
    Vector2 GetCapsulePos() override { return {760.0f, 300.0f}; }
    void DeliverPiece() override { ++pieces; }
    void AddTime(float seconds) override { timeAdded += seconds; }
    bool IsGoalReached() override { return goalReached; }
    void SetSettleDelay(float seconds) override { settleDelay = seconds; }
    void SetShakeTimer(float seconds) override { shake = seconds; }
    void SetFlashEnabled(int index, bool value) override
    {
        if (!value)
            flashDisabled = index;
    }
    int GetGroupSize(int col, int row, bool checkMoving) override { return groupSize(col, row, checkMoving); }
    bool IsBoardShown() override { return shown; }
    bool IsInputBlocked() override { return inputBlocked; }

    int Count(BoardEffect effect) const { return static_cast<int>(std::count(effects.begin(), effects.end(), effect)); }
    bool Heard(const std::string& name) const { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); }
};

class FieldEffectsTest : public testing::Test {
protected:
    // Also called again inside tests to restart from a fresh board: globals reset, every field
    // cell set to 1, grid emptied and animation stopped before Init binds effects to field,
    // figures and sink. The sink is assigned in place so the object given to Init stays the same
    // one.
    void SetUp() override
    {
        ResetGameGlobals();
        sink = RecordingSink();
        effects.Clear();
        figures.ClearGrid();
        figures.StartAnimation(Figures::kAnimNone);
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row)
                field.SetCell(col, row, 1);
        effects.Init(field, figures, sink);
    }

    // The figures grid has a one-cell border ring, so field position (col, row) is grid cell (col
    // + 1, row + 1).
    FigureCell& At(int col, int row) { return *figures.GetCell(col + 1, row + 1); }
    void Put(int col, int row, int type, int state = kFigurePlain)
    {
        At(col, row).mType = static_cast<uint8_t>(type);
        At(col, row).mState = static_cast<uint8_t>(state);
    }
    // The next frame: the figures grid forgets this frame's removals.
    void NextFrame()
    {
        // Covers the whole grid including the ring; without it a cell removed earlier in the test
        // would be ignored as already taken this frame.
        for (int x = 0; x < kGridCols; ++x)
            for (int y = 0; y < kGridRows; ++y)
                figures.GetCell(x, y)->mDestroyed = 0;
    }

    Field field;
    Figures figures;
    RecordingSink sink;
    FieldEffects effects;
};

} // namespace

TEST_F(FieldEffectsTest, EachRemovalScoresSoundsAndLeavesItsCell)
{
    struct Case {
        const char* what;
        int type, state;
        int score;
        const char* sound;
        int stateAfter;
        int typeAfter; // -1: the figure stays
        int pieces;
    };
    // typeAfter -1 means the type is unchanged; pieces counts flyers sent to the capsule. A chain
    // or ice only loses its state, while the double chain steps down to a single chain.
    const Case cases[] = {
        {"double chain", 3, kFigureDoubleChain, 250, "break_chain", kFigureChain, -1, 0},
        {"chain", 3, kFigureChain, 200, "break_chain", kFigurePlain, -1, 0},
        {"ice", 3, kFigureIce1, 30, "destroy_ice", kFigurePlain, -1, 0},
        {"thick ice", 3, kFigureIce2, 40, "destroy_ice", kFigurePlain, -1, 0},
        {"frozen", 3, kFigureFrozen, 50, "destroy_ice", kFigurePlain, -1, 0},
        {"wall", 45, kFigurePlain, 50, "destroy_wall", kFigurePlain, kFigureEmpty, 1},
        {"item", 120, kFigurePlain, 250, "destroy_f", kFigurePlain, kFigureEmpty, 1},
        {"bottom item", kFigureBottomItem, kFigurePlain, 400, "destroy_d", kFigurePlain, kFigureEmpty, 1},
        {"plain figure", 3, kFigurePlain, 0, nullptr, kFigurePlain, kFigureEmpty, 0},
        {"light figure", 3, kFigureLight, 300, "destroy_l", kFigurePlain, kFigureEmpty, 1},
        {"time bonus", 3, kFigureTimeBonus, 250, nullptr, kFigurePlain, kFigureEmpty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh board, sink and globals.
        SetUp();
        Put(5, 5, c.type, c.state);
        effects.DestroyCell(5, 5, FieldEffects::kByClick);
        EXPECT_EQ(sink.score, c.score);
        if (c.sound)
            EXPECT_TRUE(sink.Heard(c.sound));
        else
            EXPECT_TRUE(sink.sounds.empty());
        EXPECT_EQ(At(5, 5).mState, c.stateAfter);
        EXPECT_EQ(At(5, 5).mType, c.typeAfter < 0 ? c.type : c.typeAfter);
        EXPECT_EQ(static_cast<int>(effects.GetCapsuleFlyerCount()), c.pieces);
        // Taken once a frame: a second hit in the same frame does nothing.
        const int score = sink.score;
        effects.DestroyCell(5, 5, FieldEffects::kByClick);
        EXPECT_EQ(sink.score, score);
    }
}

TEST_F(FieldEffectsTest, AChainIsBrokenOneLinkPerFrameAndThenTheFigureGoes)
{
    // Three hits: double chain to chain scores 250, chain to plain 200, plain removed 0, giving
    // 450; only the first hit starts the double-chain effects, one kBlastChain2 and two
    // kBlastChainA.
    Put(2, 2, 4, kFigureDoubleChain);
    effects.DestroyCell(2, 2, FieldEffects::kByClick);
    EXPECT_EQ(sink.Count(BoardEffect::kBlastChain2), 1);
    EXPECT_EQ(sink.Count(BoardEffect::kBlastChainA), 2);
    NextFrame();
    effects.DestroyCell(2, 2, FieldEffects::kByClick);
    EXPECT_EQ(At(2, 2).mState, kFigurePlain);
    NextFrame();
    effects.DestroyCell(2, 2, FieldEffects::kByClick);
    EXPECT_EQ(At(2, 2).mType, kFigureEmpty);
    EXPECT_EQ(sink.score, 450);
    EXPECT_EQ(sink.Count(BoardEffect::kClearFigure), 1);
}

TEST_F(FieldEffectsTest, PlainFiguresCountTowardTheGoalOnlyWithoutRefill)
{
    // The first removal already marked (1, 1) destroyed this frame, so NextFrame is needed before
    // the second one counts.
    Put(1, 1, 2);
    effects.DestroyCell(1, 1, FieldEffects::kByClick);
    EXPECT_EQ(effects.GetCapsuleFlyerCount(), 0u);
    gLevelNoRefill = 1;
    Put(1, 1, 2);
    NextFrame();
    effects.DestroyCell(1, 1, FieldEffects::kByClick);
    EXPECT_EQ(effects.GetCapsuleFlyerCount(), 1u);
}

TEST_F(FieldEffectsTest, ACellToClearSeveralTimesCountsDownAndSendsAPiece)
{
    // A field value above 1 counts down by one per removal: 3 becomes 2, scoring 50 with
    // fill_field and sending one piece.
    field.SetCell(4, 4, 3);
    Put(4, 4, 1);
    effects.DestroyCell(4, 4, FieldEffects::kByClick);
    EXPECT_EQ(field.GetCell(4, 4), 2);
    EXPECT_EQ(sink.score, 50);
    EXPECT_TRUE(sink.Heard("fill_field"));
    EXPECT_EQ(effects.GetCapsuleFlyerCount(), 1u);
}

TEST_F(FieldEffectsTest, ARemovalHitsNeighbouringWallsItemsAndIceButNotTheirNeighbours)
{
    // The wall at (6, 5) scores 50 and the thick ice at (5, 6) scores 40; the wall at (7, 5) is
    // untouched, so hits on neighbours do not spread further.
    Put(5, 5, 1);
    Put(6, 5, 50);              // wall: hit
    Put(7, 5, 51);              // the wall's neighbour: not hit (kind 1)
    Put(4, 5, 2);               // plain figure: not hit
    Put(5, 4, 2, kFigureChain); // chain: not hit
    Put(5, 6, 2, kFigureIce2);  // ice: hit
    effects.DestroyCell(5, 5, FieldEffects::kByClick);
    EXPECT_EQ(At(6, 5).mType, kFigureEmpty);
    EXPECT_EQ(At(7, 5).mType, 51);
    EXPECT_EQ(At(4, 5).mType, 2);
    EXPECT_EQ(At(5, 4).mState, kFigureChain);
    EXPECT_EQ(At(5, 6).mState, kFigurePlain);
    EXPECT_EQ(sink.score, 50 + 40);
    // A removal by a line blast hits nothing around it.
    SetUp();
    Put(5, 5, 1);
    Put(6, 5, 50);
    // kByLine removes only its own cell, so the wall beside it stays.
    effects.DestroyCell(5, 5, FieldEffects::kByLine);
    EXPECT_EQ(At(6, 5).mType, 50);
}

TEST_F(FieldEffectsTest, ThreeByThreeBlastSparesTheBottomItem)
{
    // The blast at (4, 4) covers columns and rows 3..5; the bottom item at (5, 5) survives and (6,
    // 4) lies outside.
    for (int col = 3; col <= 5; ++col)
        for (int row = 3; row <= 5; ++row)
            Put(col, row, 1);
    Put(4, 4, 2, kFigureBlast);
    Put(5, 5, kFigureBottomItem);
    Put(6, 4, 1); // outside the square
    effects.DestroyCell(4, 4, FieldEffects::kByClick);
    for (int col = 3; col <= 5; ++col)
        for (int row = 3; row <= 5; ++row)
            if (col != 5 || row != 5) {
                EXPECT_EQ(At(col, row).mType, kFigureEmpty) << col << "," << row;
            }
    EXPECT_EQ(At(5, 5).mType, kFigureBottomItem);
    EXPECT_EQ(At(6, 4).mType, 1);
    EXPECT_TRUE(sink.Heard("blast2"));
    EXPECT_EQ(sink.settleDelay, FieldEffects::kBlastDelay);
    EXPECT_EQ(sink.shake, 0.25f);
}

TEST_F(FieldEffectsTest, LineBlastStopsAtHolesAndAtTheBottomItem)
{
    // Row 6 and column 8 are filled around the line blast at (8, 6).
    for (int col = 0; col < kFieldCols; ++col)
        Put(col, 6, 1);
    for (int row = 0; row < kFieldRows; ++row)
        Put(8, row, 1);
    Put(8, 6, 1, kFigureLineBlast);
    // Leftward the line stops at the hole: columns 4..7 clear, column 2 stays. Rightward 9..11
    // clear and the bottom item at 12 stops it, so 13 stays; that is 4 + 3 kCrossH effects and one
    // kCrossV per row except the blast's own.
    field.SetCell(3, 6, 0);        // a hole to the left
    Put(12, 6, kFigureBottomItem); // spared to the right
    effects.DestroyCell(8, 6, FieldEffects::kByClick);
    for (int col = 4; col < 12; ++col)
        EXPECT_EQ(At(col, 6).mType, kFigureEmpty) << col;
    EXPECT_EQ(At(2, 6).mType, 1);
    EXPECT_EQ(At(12, 6).mType, kFigureBottomItem);
    EXPECT_EQ(At(13, 6).mType, 1);
    for (int row = 0; row < kFieldRows; ++row)
        EXPECT_EQ(At(8, row).mType, kFigureEmpty) << row;
    EXPECT_EQ(sink.Count(BoardEffect::kCrossH), 4 + 3);
    EXPECT_EQ(sink.Count(BoardEffect::kCrossV), kFieldRows - 1);
}

TEST_F(FieldEffectsTest, PositionsOutsideTheBoardAreRefusedBeforeTheGridIsAsked)
{
    // The grid's border ring holds the figures waiting to fall in.
    figures.GetCell(4, 0)->mType = 2;
    // Grid cells (4, 0) and (0, 4) are field positions (3, -1) and (-1, 3); DestroyCell must
    // reject these before mapping to the grid.
    figures.GetCell(0, 4)->mType = 2;
    effects.DestroyCell(3, -1, FieldEffects::kByClick);
    effects.DestroyCell(-1, 3, FieldEffects::kByClick);
    EXPECT_EQ(figures.GetCell(4, 0)->mType, 2);
    EXPECT_EQ(figures.GetCell(0, 4)->mType, 2);
    // A 3 x 3 blast in the corner reaches past the edge and leaves the ring alone.
    figures.GetCell(0, 0)->mType = 2;
    figures.GetCell(1, 0)->mType = 2;
    // The corner blast reaches grid cells (0, 0) and (1, 0) in the ring; they keep their figures
    // and blast2 is the only sound.
    Put(0, 0, 1, kFigureBlast);
    effects.DestroyCell(0, 0, FieldEffects::kByClick);
    EXPECT_EQ(figures.GetCell(0, 0)->mType, 2);
    EXPECT_EQ(figures.GetCell(1, 0)->mType, 2);
    EXPECT_TRUE(sink.sounds.size() == 1 && sink.sounds[0] == "blast2");
}

TEST_F(FieldEffectsTest, AColourBombAloneLaunchesNoBeam)
{
    // The neighbour's type 4 differs from the bomb's type 3, so there is no target: no beam, yet
    // 500 points, flash 2 switched off and kBombDelay set.
    Put(9, 9, 3, kFigureColourBomb);
    Put(9, 10, 4);
    effects.DestroyCell(9, 9, FieldEffects::kByClick);
    EXPECT_EQ(effects.GetBeamCount(), 0u);
    EXPECT_EQ(sink.score, 500);
    EXPECT_EQ(sink.flashDisabled, 2);
    EXPECT_EQ(sink.settleDelay, FieldEffects::kBombDelay);
}

TEST_F(FieldEffectsTest, ABeamHitsItsTargetOnceItsTrailHasFaded)
{
    // The type-3 figures at (15, 11) and (0, 13) each draw a beam; (5, 5) has type 4 and is left
    // alone.
    Put(2, 2, 3, kFigureColourBomb);
    Put(15, 11, 3);
    Put(0, 13, 3);
    Put(5, 5, 4);
    effects.DestroyCell(2, 2, FieldEffects::kByClick);
    ASSERT_EQ(effects.GetBeamCount(), 2u);
    // The bomb's frame is over, so cells the beams hit are not taken as already destroyed.
    NextFrame();
    float flown = 0.0f;
    // Capped at 20 simulated seconds so a beam that never lands fails the test instead of looping.
    while (effects.GetBeamCount() > 0 && flown < 20.0f) {
        effects.UpdateBeams(1.0f / 60.0f);
        flown += 1.0f / 60.0f;
        if (effects.GetBeamCount() == 2) {
            EXPECT_EQ(At(15, 11).mType, 3);
        }
    }
    EXPECT_EQ(effects.GetBeamCount(), 0u);
    EXPECT_EQ(At(15, 11).mType, kFigureEmpty);
    EXPECT_EQ(At(0, 13).mType, kFigureEmpty);
    EXPECT_EQ(At(5, 5).mType, 4);
    // Hit by a beam, a plain figure also flashes.
    EXPECT_EQ(sink.Count(BoardEffect::kBlastFlashL), 2);
    EXPECT_EQ(sink.settleDelay, FieldEffects::kBlastDelay);
}

TEST_F(FieldEffectsTest, APieceDeliversOnceEvenWhenItsEffectEndsEarly)
{
    // Without the effect's pictures the piece is no longer alive at once: it
    // still delivers, once, before it goes.
    effects.LaunchToCapsule({100.0f, 100.0f});
    // 200 frames at 60 a second is about 3.3 seconds, so the count shows the piece delivered only
    // once.
    for (int frame = 0; frame < 200; ++frame)
        effects.UpdateFlyingParticles(FieldEffects::kToCapsule, 1.0f / 60.0f);
    EXPECT_EQ(sink.pieces, 1);
    EXPECT_EQ(effects.GetCapsuleFlyerCount(), 0u);
}

TEST_F(FieldEffectsTest, TheTimeBonusFliesToTheClockAndAddsTwentySeconds)
{
    Put(3, 3, 2, kFigureTimeBonus);
    effects.DestroyCell(3, 3, FieldEffects::kByClick);
    ASSERT_EQ(effects.GetTimeFlyerCount(), 1u);
    // One frame of a sixtieth of a second already adds the 20 seconds and plays time_up.
    effects.Update(1.0f / 60.0f);
    EXPECT_EQ(sink.timeAdded, 20.0f);
    EXPECT_TRUE(sink.Heard("time_up"));
}

TEST_F(FieldEffectsTest, HintArrowsAppearOnTheThirdSearchThatFindsAMove)
{
    for (int row = 0; row < 3; ++row)
        Put(4, row, 1);
    // Any question about the column-4 figures marks all three and reports a group of 3; every
    // other cell is alone.
    sink.groupSize = [this](int col, int row, bool) {
        if (col != 4 || row > 2)
            return 1;
        for (int r = 0; r < 3; ++r)
            figures.SetMark(4, r, 1);
        return 3;
    };
    for (int search = 1; search <= 3; ++search) {
        // Each search starts with the board settled for 1.5 s; arrows appear only on the third,
        // one per marked cell, and the idle count then returns to 0.
        effects.SetSettledTime(1.5f);
        effects.SearchMoves(0.01f);
        EXPECT_EQ(effects.GetHintArrowCount(), search < 3 ? 0u : 3u) << search;
    }
    EXPECT_EQ(figures.GetHint(4, 1), 1);
    EXPECT_EQ(effects.GetIdleSearchCount(), 0);
    // The board moves: the hints go and the arrows fade.
    effects.SetSettledTime(0.0f);
    effects.SearchMoves(0.01f);
    EXPECT_EQ(figures.GetHint(4, 1), 0);
}

TEST_F(FieldEffectsTest, ABoardWithoutMovesIsReshuffledOrEndsALevelWithoutRefill)
{
    // Refilled level: reported reshuffled for one frame, "nomove", the
    // figures fly out.
    effects.SetSettledTime(1.5f);
    effects.SearchMoves(0.01f);
    EXPECT_EQ(effects.GetMoveSearch(), MoveSearch::kReshuffled);
    EXPECT_TRUE(sink.Heard("nomove"));
    EXPECT_EQ(figures.GetAnimKind(), Figures::kAnimFlyOut);
    effects.Update(0.01f);
    EXPECT_EQ(effects.GetMoveSearch(), MoveSearch::kGoesOn);

    SetUp();
    // Without refill the same board ends the level: time_is_up, kNoMoves and no animation, which
    // lasts until Clear.
    gLevelNoRefill = 1;
    effects.SetSettledTime(1.5f);
    effects.SearchMoves(0.01f);
    EXPECT_TRUE(sink.Heard("time_is_up"));
    EXPECT_EQ(effects.GetMoveSearch(), MoveSearch::kNoMoves);
    EXPECT_EQ(figures.GetAnimKind(), Figures::kAnimNone);
    // Lost until the board is cleared for the next level: no search again.
    sink.sounds.clear();
    effects.Update(0.01f);
    effects.SetSettledTime(1.5f);
    effects.SearchMoves(0.01f);
    EXPECT_TRUE(sink.sounds.empty());
    EXPECT_EQ(effects.GetMoveSearch(), MoveSearch::kNoMoves);
    effects.Clear();
    EXPECT_EQ(effects.GetMoveSearch(), MoveSearch::kGoesOn);

    // Outside play the level flow allows no search.
    effects.AllowMoveSearch(false);
    effects.SetSettledTime(1.5f);
    effects.SearchMoves(0.01f);
    EXPECT_TRUE(sink.sounds.empty());
    EXPECT_EQ(effects.GetMoveSearch(), MoveSearch::kGoesOn);
}

TEST_F(FieldEffectsTest, NoVerdictWhileAPieceStillFliesOrAFigureMoves)
{
    // A flying piece stops the verdict and resets the settled time to 0; a group size of -1 from a
    // moving figure does the same.
    effects.LaunchToCapsule({100.0f, 100.0f});
    effects.SetSettledTime(1.5f);
    effects.SearchMoves(0.01f);
    EXPECT_TRUE(sink.sounds.empty());
    EXPECT_EQ(effects.GetSettledTime(), 0.0f);

    SetUp();
    sink.groupSize = [](int, int, bool) { return -1; };
    effects.SetSettledTime(1.5f);
    effects.SearchMoves(0.01f);
    EXPECT_TRUE(sink.sounds.empty());
    EXPECT_EQ(effects.GetSettledTime(), 0.0f);
}

TEST_F(FieldEffectsTest, IceGrowsOneStepPerWaveAroundAnItem)
{
    // The item at (5, 5) is the freeze source. Each wave moves a neighbour one state, plain to ice
    // 1 to ice 2 to frozen; the hinted (6, 5) stays at ice 2 until the hints are cleared.
    Put(5, 5, 120);
    Put(5, 4, 1); // above
    Put(6, 5, 1, kFigureIce2);
    At(6, 5).mState = kFigureIce2;
    figures.SetHint(6, 5, 1); // a hinted figure is not frozen
    auto wave = [this] {
        // The figures grid deletes an effect once it has ended.
        At(5, 5).mOverEffect.reset();
        effects.UpdateFreeze(1.01f);
        effects.UpdateFreeze(0.1f);
        effects.UpdateFreeze(0.1f);
    };
    wave();
    EXPECT_EQ(At(5, 4).mState, kFigureIce1);
    EXPECT_EQ(At(6, 5).mState, kFigureIce2);
    wave();
    EXPECT_EQ(At(5, 4).mState, kFigureIce2);
    figures.ClearHints();
    wave();
    EXPECT_EQ(At(5, 4).mState, kFigureFrozen);
    EXPECT_EQ(At(6, 5).mState, kFigureFrozen);
}

TEST_F(FieldEffectsTest, NoWaveStartsWithFortySourcesOrWhileAPanelHoldsTheMouse)
{
    // The sources fill the field row by row from (0, 0); at the limit no wave starts, so no effect
    // appears and (0, 5) stays plain.
    for (int i = 0; i < FieldEffects::kMaxFreezeSources; ++i)
        Put(i % kFieldCols, i / kFieldCols, 120);
    Put(0, 5, 1);
    effects.UpdateFreeze(1.01f);
    EXPECT_FALSE(At(0, 0).mOverEffect);
    EXPECT_EQ(At(0, 5).mState, kFigurePlain);

    SetUp();
    Put(5, 5, 120);
    // With a panel holding the mouse, no wave starts either.
    sink.inputBlocked = true;
    effects.UpdateFreeze(1.01f);
    EXPECT_FALSE(At(5, 5).mOverEffect);
}
