// The play field's frame on a full 19 x 14 board at its worst: the largest
// winding group under the mouse (the group search every frame), a cascade in
// which every column falls and every spawn position refills, and the move
// search's careful group search over the same winding group. Each case
// reports microseconds per frame and heap allocations per frame.
#include "CountingAllocator.h"

#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/PlayField.h"
#include "game/TopPanel.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Board {
    TopPanel panel;
    PlayField field;

    Board()
    {
        ResetGameGlobals();
        gWorld = 2; // every bonus kind rolls in the refill
        SeedRand(1);
        field.Init(panel);
        field.GetFigures().StartAnimation(Figures::kAnimNone);
        field.GetFigures().SetNumColours(6);
        panel.SetLevelTime(100.0f, 500.0f);
        field.SetActive(true);
        for (int col = 0; col < kFieldCols; ++col) {
            field.GetFigures().SetBlocked(col + 1, 0, 1);
            for (int row = 0; row < kFieldRows; ++row)
                field.GetField().SetCell(col, row, 1);
        }
        for (int i = 0; i < 40; ++i)
            field.Update(kFrame, Vector2(), false); // faded in
    }
    FigureCell& At(int col, int row) { return *field.GetFigures().GetCell(col + 1, row + 1); }

    // Ten full columns of one colour joined alternately at the bottom and the
    // top: 149 figures, whose search climbs five columns against the scan.
    void Snake()
    {
        for (int col = 0; col < kFieldCols; ++col)
            for (int row = 0; row < kFieldRows; ++row)
                At(col, row).mType = col % 2 == 0 ? 1 : 2;
        for (int col = 1; col < kFieldCols; col += 2)
            At(col, (col / 2) % 2 == 0 ? kFieldRows - 1 : 0).mType = 1;
        for (int x = 0; x < kGridCols; ++x)
            field.GetFigures().GetCell(x, 0)->mType = 3; // the spawn positions wait full
    }
    // Every column one cell short at the bottom and every spawn position
    // empty: the whole board falls in one frame and the refill runs.
    void Cascade()
    {
        for (int col = 0; col < kFieldCols; ++col) {
            for (int row = 0; row < kFieldRows; ++row) {
                FigureCell& cell = At(col, row);
                cell.mType = row == kFieldRows - 1 ? 0 : static_cast<uint8_t>((col + 2 * row) % 5 + 1);
                cell.mOffsetX = cell.mOffsetY = 0.0f;
            }
        }
        for (int x = 0; x < kGridCols; ++x)
            field.GetFigures().GetCell(x, 0)->Clear();
    }
};

Vector2 CellPoint(int col, int row) { return FieldCorner(gFieldOrigin, gCellSize, col, row) + gCellSize * 0.5f; }

template <typename Prepare, typename Step>
void Measure(benchmark::State& state, Prepare prepare, Step step)
{
    long allocations = 0;
    for (auto _ : state) {
        prepare();
        const long before = gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += gAllocations.load() - before;
        state.SetIterationTime(seconds);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_WindingGroupUnderTheMouse(benchmark::State& state)
{
    Board board;
    board.Snake();
    const Vector2 mouse = CellPoint(18, 13);
    Measure(
        state, [] {}, [&] { board.field.Update(kFrame, mouse, false); });
    state.counters["group"] = board.field.GetGroupSize(18, 13, false);
}
BENCHMARK(BM_WindingGroupUnderTheMouse)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WindingGroupCarefulSearch(benchmark::State& state)
{
    Board board;
    board.Snake();
    int size = 0;
    Measure(
        state, [] {}, [&] { size = board.field.GetGroupSize(18, 13, true); });
    state.counters["group"] = size;
}
BENCHMARK(BM_WindingGroupCarefulSearch)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FullBoardCascade(benchmark::State& state)
{
    Board board;
    const Vector2 mouse = CellPoint(9, 7);
    Measure(
        state, [&] { board.Cascade(); }, [&] { board.field.Update(kFrame, mouse, false); });
}
BENCHMARK(BM_FullBoardCascade)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
