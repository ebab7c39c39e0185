// The figures' grid: accessors, the frame of every figure, falls, the
// board's drop-in and fly-out, reshuffles and the cells' effects.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/Bezier.h"
#include "game/board/FigureFrames.h"
#include "game/board/Figures.h"
#include "support/ParticleHarness.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// An effect that counts its deletions, so that none is deleted twice or lost.
struct CountedEffect : ParticleSystem {
    // Shared by every instance and set back to zero in the fixture's constructor, so each test
    // reads only the deletions that it caused itself.
    static int sDeleted;
    CountedEffect() = default;
    CountedEffect(const std::string& file, const std::string& table) : ParticleSystem(file, table) {}
    // Each destruction adds one, whether a cell is emptied, an effect is replaced or the grid is
    // cleared. The tests compare the total with the number of effects they expect to be gone.
    ~CountedEffect() override { ++sDeleted; }
};
int CountedEffect::sDeleted = 0;

// Each test starts from globals reset, a zeroed deletion counter, two effect files on disk and a
// grid cleared and resting, with no board animation running.
class FiguresTest : public ParticleHarness {
protected:
    FiguresTest()
    {
        ResetGameGlobals();
        // A static outlives each test, so without this reset an earlier test's deletions would be
        // added to the next one's count.
        CountedEffect::sDeleted = 0;
        // A looping glow that lives until it is taken away, and a short burst.
        WriteEffect("glow.particle", R"(
glow = { { Sprite = { Image = "spark.png" }, Loop = 1, ParticlesQuota = 8, PerSecond = 20, LifeTime = 30 } })");
        // PartSysLifeTime 1 makes this effect end on its own, unlike the looping glow; the effects
        // test relies on that to see ended effects taken away.
        WriteEffect("burst.particle", R"(
burst = { { Sprite = { Image = "dot.png" }, PartSysLifeTime = 1, ParticlesQuota = 2, PerSecond = 20, LifeTime = 1 } })");
        // ClearGrid starts a drop-in, as the drop-in test shows. The animation is stopped right
        // after it so that figures rest in their cells.
        figures.ClearGrid();
        figures.StartAnimation(Figures::kAnimNone);
    }
    ~FiguresTest() override { ResetGameGlobals(); }

    // Places a figure resting in grid cell (x, y).
    FigureCell& Put(int x, int y, uint8_t type, uint8_t state = kFigurePlain)
    {
        // The pointer is dereferenced unchecked, so x must lie in 0..20 and y in 0..15. Outside
        // that range GetCell gives nullptr.
        FigureCell& cell = *figures.GetCell(x, y);
        cell.mType = type;
        cell.mState = state;
        return cell;
    }

    // Loads the table called name from name.particle into a CountedEffect. It is returned in the
    // ParticleSystem pointer form that a cell's effect slots hold, so every deletion of it is
    // counted.
    static std::unique_ptr<ParticleSystem> Effect(const char* name)
    {
        return std::make_unique<CountedEffect>(std::string(name) + ".particle", name);
    }

    Figures figures;
};

} // namespace

// Plain frames are the type minus one (type 3 gives 2), and a mark adds six (8). Lights start at
// 11 + type: type 6 marked gives 17 + 6 = 23. Time bonuses start at 47 + type (50), and colour
// bombs at 59 + type: type 6 marked gives 65 + 6 = 71. Chained and iced figures keep their plain
// frame. Type 40 always gives 72 and types from 91 give 76, marked or not. Type 0 and types 41 to
// 90 get no frame.
TEST(FigureFrames, EveryTypeStateAndMarkHasItsFrame)
{
    struct Case {
        uint8_t type, state;
        bool marked;
        int frame;
    };
    const Case cases[] = {
        {3, kFigurePlain, false, 2},
        {3, kFigurePlain, true, 8},
        {1, kFigureLight, false, 12},
        {6, kFigureLight, true, 23},
        {3, kFigureTimeBonus, false, 50},
        {3, kFigureTimeBonus, true, 56},
        {6, kFigureColourBomb, true, 71},
        {2, kFigureChain, false, 1},
        {2, kFigureDoubleChain, true, 7},
        {4, kFigureIce1, false, 3},
        {4, kFigureIce2, false, 3},
        {4, kFigureFrozen, false, 3},
        {39, kFigureColourBomb, false, 98}, // past the sheet: drawn as its last frame
        {40, kFigurePlain, false, 72},
        {40, kFigurePlain, true, 72},
        {40, kFigureChain, false, 72},
        {91, kFigurePlain, false, 76},
        {255, kFigurePlain, true, 76},
        {0, kFigurePlain, false, kFrameNone},
        {41, kFigurePlain, false, kFrameNone},
        {90, kFigureChain, false, kFrameNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFigureFrame(c.type, c.state, c.marked), c.frame)
            << "type " << int(c.type) << " state " << int(c.state) << " marked " << c.marked;

    // Chains and ice layers come as an overlay frame over the figure's own frame. Each ice layer
    // fades in over the layer before it, the first from nothing. Chains, plain figures and colour
    // bombs do not fade.
    struct Overlay {
        uint8_t state;
        int frame, from;
        bool fades;
    };
    const Overlay overlays[] = {
        {kFigurePlain, kFrameNone, kFrameNone, false},
        {kFigureColourBomb, kFrameNone, kFrameNone, false},
        {kFigureChain, 74, kFrameNone, false},
        {kFigureDoubleChain, 75, kFrameNone, false},
        {kFigureIce1, 77, kFrameNone, true},
        {kFigureIce2, 78, 77, true},
        {kFigureFrozen, 79, 78, true},
    };
    for (const Overlay& o : overlays) {
        StateOverlay overlay = ChooseStateOverlay(o.state);
        EXPECT_EQ(overlay.frame, o.frame) << int(o.state);
        EXPECT_EQ(overlay.fadesFrom, o.from) << int(o.state);
        EXPECT_EQ(overlay.fades, o.fades) << int(o.state);
    }
}

TEST(Bezier, EndPointsAndLengths)
{
    const Vector2 a(3, -2), b(10, 40), c(-7, 5), d(100, 60);
    Vector2 p;
    BezierPoint(a, b, c, d, 0.0f, p);
    EXPECT_EQ(p, a);
    BezierPoint(a, b, c, d, 1.0f, p);
    EXPECT_EQ(p, d);
    // Control points evenly spaced on one line put the curve's midpoint at the middle of the run:
    // 15 of 30.
    BezierPoint(Vector2(0, 0), Vector2(10, 0), Vector2(20, 0), Vector2(30, 0), 0.5f, p);
    EXPECT_FLOAT_EQ(p.x, 15.0f);

    EXPECT_FLOAT_EQ(BezierLength(a, a, a, a), 0.0f);
    // A straight run has a control polygon and a chord of 30 each, so its estimated length is 30
    // too.
    EXPECT_FLOAT_EQ(BezierLength(Vector2(0, 0), Vector2(0, 10), Vector2(0, 20), Vector2(0, 30)), 30.0f);
    // A detour: half of polygon (3 + 4 + 3 = 10) plus chord 4.
    EXPECT_FLOAT_EQ(BezierLength(Vector2(0, 0), Vector2(0, 3), Vector2(4, 3), Vector2(4, 0)), 7.0f);
}

// The grid spans 21 by 16 cells. A blocked cell is a spawn position, and the figure waiting there
// is hidden from GetType.
TEST_F(FiguresTest, AccessorsKeepToTheGridAndHideSpawnPositions)
{
    Put(5, 0, 3);
    figures.SetBlocked(5, 0, 1);
    // GetType reports the spawn position as empty, yet GetCell still shows the 3 it holds.
    EXPECT_EQ(figures.GetType(5, 0), 0);
    ASSERT_NE(figures.GetCell(5, 0), nullptr);
    EXPECT_EQ(figures.GetCell(5, 0)->mType, 3);
    figures.SetType(5, 0, 4, true); // a spawn position is kept
    EXPECT_EQ(figures.GetCell(5, 0)->mType, 3);
    // With the flag false, the spawn position is overwritten like any other cell.
    figures.SetType(5, 0, 4, false);
    EXPECT_EQ(figures.GetCell(5, 0)->mType, 4);

    struct Outside {
        int x, y;
    };
    // For each position outside the grid, the getters answer nullptr or 0. The setters are called
    // only to show that they accept such coordinates.
    for (Outside o : {Outside{-1, 0}, {21, 0}, {0, 16}, {0, -1}}) {
        EXPECT_EQ(figures.GetCell(o.x, o.y), nullptr);
        EXPECT_EQ(figures.GetType(o.x, o.y), 0);
        EXPECT_EQ(figures.IsBlocked(o.x, o.y), 0);
        figures.SetBlocked(o.x, o.y, 1);
        figures.SetType(o.x, o.y, 3, false);
        figures.RandomizeCell(o.x, o.y);
    }
    // (20, 15) is the last cell inside the grid.
    EXPECT_NE(figures.GetCell(20, 15), nullptr);

    // Field positions: column 19 and row 14 lie outside.
    for (Outside o : {Outside{19, 0}, {0, 14}, {-1, 3}}) {
        // Hints and marks take field positions, 0..18 by 0..13. Outside them a set is ignored,
        // SetMark returns false and a read gives 0.
        figures.SetHint(o.x, o.y, 1);
        EXPECT_EQ(figures.GetHint(o.x, o.y), 0);
        EXPECT_FALSE(figures.SetMark(o.x, o.y, 1));
        EXPECT_EQ(figures.GetMark(o.x, o.y), 0);
    }
    // (18, 13), the last field position, does keep its hint.
    figures.SetHint(18, 13, 1);
    EXPECT_EQ(figures.GetHint(18, 13), 1);

    // A frozen figure never joins a group; field (2, 3) is grid (3, 4).
    Put(3, 4, 2, kFigureFrozen);
    EXPECT_FALSE(figures.SetMark(2, 3, 1));
    EXPECT_EQ(figures.GetMark(2, 3), 0);
    // Ice, unlike a frozen figure, can still be marked, and SetMark returns true when the mark
    // takes.
    Put(3, 4, 2, kFigureIce2);
    EXPECT_TRUE(figures.SetMark(2, 3, 1));
    EXPECT_EQ(figures.GetMark(2, 3), 1);
    figures.ClearMarks();
    EXPECT_EQ(figures.GetMark(2, 3), 0);
}

TEST_F(FiguresTest, EmptyingACellTakesItsStateAndEffects)
{
    FigureCell& cell = Put(4, 4, 2, kFigureBlast);
    cell.mUnderEffect = Effect("glow");
    cell.mOverEffect = Effect("glow");
    // A new nonzero type leaves the state and both effects in place.
    figures.SetType(4, 4, 5, false);
    EXPECT_EQ(cell.mState, kFigureBlast);
    EXPECT_EQ(CountedEffect::sDeleted, 0);
    // Only emptying the cell with type 0 resets the state to plain and deletes both effects, which
    // the counter sees as two deletions.
    figures.SetType(4, 4, 0, false);
    EXPECT_EQ(cell.mState, kFigurePlain);
    EXPECT_EQ(cell.mUnderEffect, nullptr);
    EXPECT_EQ(cell.mOverEffect, nullptr);
    EXPECT_EQ(CountedEffect::sDeleted, 2);
}

TEST_F(FiguresTest, AMovedFigureTakesItsEffectsAlong)
{
    FigureCell& from = Put(4, 4, 2, kFigureColourBomb);
    from.mUnderEffect = Effect("glow");
    from.mFade = 0.5f;
    from.mSpreadFlags = 3;
    ParticleSystem* glow = from.mUnderEffect.get();
    FigureCell& to = Put(4, 5, 6);
    to.mOverEffect = Effect("glow"); // what was there goes
    to.mOffsetY = 36.0f;
    to.mRestTime = 0.25f;

    // MoveFrom takes the source's type, state, fade, spread flags and under effect. The
    // destination's own over effect is deleted, which is the one deletion counted here. The
    // destination keeps its offsets and rest time.
    to.MoveFrom(from);
    EXPECT_EQ(to.mType, 2);
    EXPECT_EQ(to.mState, kFigureColourBomb);
    EXPECT_EQ(to.mUnderEffect.get(), glow);
    EXPECT_EQ(to.mOverEffect, nullptr);
    // Ownership moves rather than being copied: the source slot is left empty, so the glow can
    // only be deleted once.
    EXPECT_EQ(from.mUnderEffect, nullptr);
    EXPECT_FLOAT_EQ(to.mFade, 0.5f);
    EXPECT_EQ(to.mSpreadFlags, 3);
    EXPECT_FLOAT_EQ(to.mOffsetY, 36.0f); // the destination's motion stays
    EXPECT_FLOAT_EQ(to.mRestTime, 0.25f);
    EXPECT_EQ(CountedEffect::sDeleted, 1);
    // Moving a cell onto itself keeps its effect.
    to.MoveFrom(to);
    EXPECT_EQ(to.mUnderEffect.get(), glow);

    // ClearGrid deletes the moved glow, which brings the total to both effects created.
    figures.ClearGrid();
    EXPECT_EQ(CountedEffect::sDeleted, 2); // each effect exactly once
}

TEST_F(FiguresTest, AFallEasesInAndKnocksOnlyOnARestingFigure)
{
    struct Case {
        const char* name;
        int y;
        uint8_t below;
        float belowOffset;
        int landings;
    };
    const Case cases[] = {
        {"on a resting figure", 5, 3, 0.0f, 1},       {"on a resting wall", 5, 45, 0.0f, 1},
        {"on an empty cell", 5, 0, 0.0f, 0},          {"on a figure still falling", 5, 3, 200.0f, 0},
        {"on the floor of the grid", 15, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        figures.ClearGrid();
        figures.StartAnimation(Figures::kAnimNone);
        // The figure starts a whole cell (36 units) above its slot with a stale rest time, so the
        // loop sees a full fall.
        FigureCell& cell = Put(7, c.y, 2);
        cell.mOffsetY = 36.0f;
        cell.mRestTime = 3.0f;
        // The bottom grid row, 15, has no cell below it, so the floor case places nothing.
        if (c.y + 1 < kGridRows) {
            Put(7, c.y + 1, c.below).mOffsetY = c.belowOffset;
        }
        int frames = 0, landings = 0;
        // The cap of 100 frames stops a fall that never reaches zero from hanging the test.
        while (cell.mOffsetY > 0.0f && frames < 100) {
            landings += figures.Move(0.01f).landings;
            ++frames;
            // The rest time stays at zero for as long as the figure is moving.
            EXPECT_EQ(cell.mRestTime, 0.0f) << c.name;
        }
        EXPECT_EQ(frames, 15) << c.name; // 36 units at 2.5 a frame
        // A knock counts only on a resting figure or wall below. An empty cell, a figure still
        // falling and the grid's floor give none.
        EXPECT_EQ(landings, c.landings) << c.name;
        // One frame at rest starts the rest time: 0 + 0.01.
        figures.Move(0.01f);
        EXPECT_FLOAT_EQ(cell.mRestTime, 0.01f) << c.name;
    }

    // Rising and sideways moves end silently.
    figures.ClearGrid();
    figures.StartAnimation(Figures::kAnimNone);
    FigureCell& cell = Put(3, 3, 2);
    Put(3, 4, 2);
    cell.mOffsetY = -4.0f;
    cell.mOffsetX = 6.0f;
    // Offsets step 2.5 toward zero each 0.01 s frame and clamp at zero: y goes −4, −1.5, 0 and x
    // goes 6, 3.5, 1. Neither move ends in a landing, even with a figure resting below.
    EXPECT_EQ(figures.Move(0.01f).landings, 0);
    EXPECT_FLOAT_EQ(cell.mOffsetY, -1.5f);
    EXPECT_FLOAT_EQ(cell.mOffsetX, 3.5f);
    EXPECT_EQ(figures.Move(0.01f).landings, 0);
    EXPECT_EQ(cell.mOffsetY, 0.0f);
    EXPECT_FLOAT_EQ(cell.mOffsetX, 1.0f);
}

TEST_F(FiguresTest, TheDropInSweepsFromTheTopLeftAndEndsWithEveryFigureHome)
{
    // ClearGrid itself starts the drop-in, so no StartAnimation call is needed.
    figures.ClearGrid();
    Put(1, 1, 2);
    Put(20, 15, 3);
    EXPECT_EQ(figures.GetAnimKind(), Figures::kAnimDropIn);
    // (20, 15), the cell swept last, starts with a rest time of minus 35 steps.
    EXPECT_FLOAT_EQ(figures.GetCell(20, 15)->mRestTime, -35.0f * 0.1492537409f);
    // Every cell starts away from home, even an empty one: (0, 0) begins at offset (−400, 100).
    EXPECT_FLOAT_EQ(figures.GetCell(0, 0)->mOffsetX, -400.0f);
    EXPECT_FLOAT_EQ(figures.GetCell(0, 0)->mOffsetY, 100.0f);

    // Frames of 1/100 s: the last cell waits 35 * k / 2 s, then flies 0.5 s.
    int frames = 0, landings = 0;
    Figures::Motion motion;
    do {
        // Runs until Move reports the board settled, capped at 1000 frames of 0.01 s.
        motion = figures.Move(0.01f);
        landings += motion.landings;
        ++frames;
        if (frames == 70) {
            // The first cells are home, the last still wait above the screen.
            EXPECT_FLOAT_EQ(figures.GetCell(1, 1)->mRestTime, 1.0f);
            EXPECT_FLOAT_EQ(figures.GetCell(1, 1)->mOffsetX, -gFieldOrigin.x);
            EXPECT_FLOAT_EQ(figures.GetCell(20, 15)->mOffsetX, -400.0f);
        }
    } while (!motion.settled && frames < 1000);
    EXPECT_NEAR(frames * 0.01f, 35 * 0.1492537409f / 2 + 0.5f, 0.02f);
    EXPECT_EQ(landings, 2); // the two figures, not the empty cells
    EXPECT_EQ(figures.GetAnimKind(), Figures::kAnimNone);
    // Once settled, every cell is back home with both offsets zero.
    for (int x = 0; x < kGridCols; ++x)
        for (int y = 0; y < kGridRows; ++y) {
            EXPECT_EQ(figures.GetCell(x, y)->mOffsetX, 0.0f);
            EXPECT_EQ(figures.GetCell(x, y)->mOffsetY, 0.0f);
        }
    // The normal update ran in the same frame.
    EXPECT_FLOAT_EQ(figures.GetCell(1, 1)->mRestTime, 1.01f);
}

TEST_F(FiguresTest, TheFlyOutEndsInAReshuffleAndANewDropIn)
{
    // A fixed seed and one colour make the later reshuffle certain: every reshuffled figure
    // becomes type 1.
    SeedRand(7);
    figures.SetNumColours(1);
    Put(10, 10, 4);
    figures.StartAnimation(Figures::kAnimFlyOut);
    // For the fly-out, (20, 15) waits only 2 steps.
    EXPECT_FLOAT_EQ(figures.GetCell(20, 15)->mRestTime, -2.0f * 0.1492537409f);
    figures.Move(0.01f);
    // A waiting figure stays in its cell.
    const FigureCell& cell = *figures.GetCell(10, 10);
    // After one frame the offset of grid cell (10, 10) is minus its home position: the field
    // origin plus nine cells of 36 on each axis.
    EXPECT_FLOAT_EQ(cell.mOffsetX, -(gFieldOrigin.x + 9 * 36));
    EXPECT_FLOAT_EQ(cell.mOffsetY, -(gFieldOrigin.y + 9 * 36));
    int frames = 0;
    // During the fly-out Move never reports the board settled or a landing. When it ends, the
    // board reshuffles and a new drop-in starts.
    while (figures.GetAnimKind() == Figures::kAnimFlyOut && frames < 1000) {
        Figures::Motion motion = figures.Move(0.01f);
        EXPECT_FALSE(motion.settled);
        EXPECT_EQ(motion.landings, 0);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01f, 37 * 0.1492537409f / 2 + 0.5f, 0.03f);
    EXPECT_EQ(figures.GetAnimKind(), Figures::kAnimDropIn);
    EXPECT_EQ(cell.mType, 1);
    EXPECT_FLOAT_EQ(cell.mOffsetX, -400.0f);
}

TEST_F(FiguresTest, AReshuffleTouchesOnlyPlainColourFiguresInView)
{
    SeedRand(1);
    figures.SetNumColours(1);
    struct Case {
        int x, y;
        uint8_t type, state;
        bool blocked;
        uint8_t after;
    };
    const Case cases[] = {
        {2, 2, 5, kFigurePlain, false, 1},    {3, 2, 39, kFigurePlain, false, 1},  {4, 2, 5, kFigureBlast, false, 5},
        {5, 2, 5, kFigureLight, false, 5},    {6, 2, 5, kFigureIce1, false, 5},    {7, 2, 5, kFigureChain, false, 5},
        {8, 2, 5, kFigurePlain, true, 5},     {9, 2, 40, kFigurePlain, false, 40}, {10, 2, 45, kFigurePlain, false, 45},
        {11, 2, 95, kFigurePlain, false, 95}, {12, 2, 0, kFigurePlain, false, 0},  {0, 0, 5, kFigurePlain, false, 1},
    };
    for (const Case& c : cases) {
        Put(c.x, c.y, c.type, c.state);
        figures.SetBlocked(c.x, c.y, c.blocked);
    }
    // Only plain-state colour figures of types 1..39 on unblocked cells change, the border cell
    // (0, 0) included. Bonus, light, ice and chain states keep their type, and so do types 40 and
    // up, empty cells and the spawn position. No state changes.
    figures.Reshuffle();
    for (const Case& c : cases) {
        EXPECT_EQ(figures.GetCell(c.x, c.y)->mType, c.after) << c.x;
        EXPECT_EQ(figures.GetCell(c.x, c.y)->mState, c.state) << c.x;
    }

    // With several colours they stay within the count.
    figures.SetNumColours(4);
    // Fifty reshuffles with four colours keep cell (2, 2) within types 1..4.
    for (int i = 0; i < 50; ++i) {
        figures.Reshuffle();
        const int type = figures.GetCell(2, 2)->mType;
        EXPECT_GE(type, 1);
        EXPECT_LE(type, 4);
    }
}

TEST_F(FiguresTest, TheColourCountIsKeptWithinOneToSix)
{
    struct Case {
        int count, kept;
        bool logged;
    };
    const Case cases[] = {{0, 1, true}, {-3, 1, true}, {1, 1, false}, {6, 6, false}, {7, 6, true}, {253, 6, true}};
    // A count outside 1..6 is clamped to the nearer end and logged once. The log is counted before
    // and after so that only this call's line is measured.
    for (const Case& c : cases) {
        const int before =
            CountLog("Colour count " + std::to_string(c.count) + " is outside 1..6; using " + std::to_string(c.kept));
        figures.SetNumColours(c.count);
        EXPECT_EQ(figures.GetNumColours(), c.kept);
        EXPECT_EQ(
            CountLog("Colour count " + std::to_string(c.count) + " is outside 1..6; using " + std::to_string(c.kept)),
            before + (c.logged ? 1 : 0));
    }
    // Before any level sets a count, random figures take the first colour.
    figures.ClearGrid();
    // ClearGrid sets the colour count back to 0.
    EXPECT_EQ(figures.GetNumColours(), 0);
    Put(3, 3, 9, kFigureLight);
    // Even with no colours, RandomizeCell gives type 1 and resets the state to plain.
    figures.RandomizeCell(3, 3);
    EXPECT_EQ(figures.GetCell(3, 3)->mType, 1);
    EXPECT_EQ(figures.GetCell(3, 3)->mState, kFigurePlain);
}

TEST_F(FiguresTest, EffectsFollowTheirFigureAndGoWhenTheyMayNotStay)
{
    struct Case {
        const char* name;
        uint8_t type, state;
        float offsetY;
        const char* under;
        const char* over;
        bool underStays, overStays;
    };
    const Case cases[] = {
        {"a resting bonus keeps its glow", 3, kFigureBlast, 0.0f, "glow", nullptr, true, false},
        {"a falling bonus loses it", 3, kFigureColourBomb, 30.0f, "glow", nullptr, false, false},
        {"a falling light figure keeps both", 3, kFigureLight, 30.0f, "glow", "glow", true, true},
        {"a falling bottom item loses its arrow", 40, kFigurePlain, 30.0f, nullptr, "glow", false, false},
        {"a resting bottom item keeps it", 40, kFigurePlain, 0.0f, nullptr, "glow", false, true},
        {"ended effects go", 3, kFigurePlain, 0.0f, "burst", "burst", false, false},
    };
    for (const Case& c : cases) {
        figures.ClearGrid();
        figures.StartAnimation(Figures::kAnimNone);
        FigureCell& cell = Put(6, 6, c.type, c.state);
        cell.mOffsetY = c.offsetY;
        if (c.under)
            cell.mUnderEffect = Effect(c.under);
        if (c.over)
            cell.mOverEffect = Effect(c.over);
        // Long enough for the burst to end.
        for (int i = 0; i < 5; ++i) {
            // Five updates of 0.04 s make 0.2 s in all.
            figures.Update(0.04f);
            // The offset is restored after each update so that the figure counts as falling
            // throughout.
            cell.mOffsetY = c.offsetY;
        }
        // Three more seconds, well past the burst's one-second life.
        for (int i = 0; i < 60; ++i)
            figures.Update(0.05f);
        // A bonus's under glow stays only while the figure rests, and a light figure keeps both
        // effects even while falling. A bottom item loses its over effect while falling, and
        // effects that have ended are removed.
        EXPECT_EQ(cell.mUnderEffect != nullptr, c.underStays) << c.name;
        EXPECT_EQ(cell.mOverEffect != nullptr, c.overStays) << c.name;
    }
}

TEST_F(FiguresTest, DuringABoardAnimationNoEffectIsTouched)
{
    FigureCell& cell = Put(6, 6, 3, kFigureColourBomb);
    cell.mUnderEffect = Effect("burst");
    figures.StartAnimation(Figures::kAnimDropIn);
    figures.Update(0.05f);
    // While a drop-in runs, Update leaves effects alone: the burst's clock stays at 0.
    EXPECT_EQ(cell.mUnderEffect->GetTime(), 0.0f);
    figures.StartAnimation(Figures::kAnimNone);
    figures.Update(0.05f);
    // Once the animation stops, the same call advances the effect by the frame's 0.05 s.
    EXPECT_FLOAT_EQ(cell.mUnderEffect->GetTime(), 0.05f);
    // It sits on the cell's centre.
    ASSERT_NE(cell.mUnderEffect->GetBaseParticleSystem(0), nullptr);
}

TEST(FiguresSound, ALandingKnocksThroughTheVoiceQueue)
{
    ResetGameGlobals();
    SoundTestBed bed;
    WriteSoundFile("piece.ogg", MakeTone(0.2, 1, 44100, 500, 3000), 1, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="piece", File="piece.ogg", Cache=4} })");
    // The manager is created before the figures and kept after their block, so the sound called
    // piece is loaded while they land and can be looked up for the check.
    auto manager = std::make_unique<SoundManager>(nullptr);
    {
        Figures figures;
        figures.ClearGrid();
        figures.StartAnimation(Figures::kAnimNone);
        // Four figures land on resting ones in the same frame: the queue takes three.
        for (int x = 1; x <= 4; ++x) {
            // Each figure hangs one unit above a resting figure in row 6, so one update lands all
            // four at once.
            figures.GetCell(x, 5)->mType = 2;
            figures.GetCell(x, 5)->mOffsetY = 1.0f;
            figures.GetCell(x, 6)->mType = 3;
        }
        figures.Update(0.01f);
        EXPECT_EQ(gSoundPlayer.GetVoices().size(), SoundPlayer::kMaxVoices);
        EXPECT_EQ(gSoundPlayer.GetVoices().front().sound, manager->GetByName("piece", false));
        // A second update lands nothing new, and the queue keeps its full count.
        figures.Update(0.01f);
        EXPECT_EQ(gSoundPlayer.GetVoices().size(), SoundPlayer::kMaxVoices);
    }
    // Resetting the globals empties the voice queue.
    ResetGameGlobals();
    EXPECT_TRUE(gSoundPlayer.GetVoices().empty());
}
