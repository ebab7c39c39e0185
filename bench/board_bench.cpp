// The play field's frame on a full 19 x 14 board at its worst: the largest
// winding group under the mouse (the group search every frame), a cascade in
// which every column falls and every spawn position refills, and the move
// search's careful group search over the same winding group. Each case
// reports microseconds per frame and heap allocations per frame.
//
// Then the whole frame of the game screen as the game runs it on the
// recording device (no GL), from the build folder with all its media: a
// level of world 2 in play with a click on the largest group every half
// second, the world's scene, the board's effects, the top panel, the panels
// and the drawing into the quad batch. The recording device keeps each of its
// calls as a line of text, so "allocs/frame" holds about one allocation per
// device call ("device calls/frame") besides the game's own; "update
// allocs/quiet frame" counts the game's update in frames without a removal.
#include "CountingAllocator.h"

#include "engine/Util/Random.h"
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "game/board/PlayField.h"
#include "game/board/ScriptedPlayer.h"
#include "game/hud/TopPanel.h"
#include "platform/audio/fake/FakeAudioSystem.h"
#include "platform/clock/fake/FakeClock.h"
#include "platform/render/fake/FakeRenderDevice.h"
#include "platform/window/fake/FakeWindowSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

// The game on the test backends, measured frame by frame once a level is
// in play: the time and allocations from one frame's update to the next.
class MeasuredGame : public GameApplication {
public:
    static constexpr int kWarmUpFrames = 240;
    static constexpr int kClickEvery = 30;

    explicit MeasuredGame(int frames) : mFrames(frames)
    {
        mSeconds.reserve(frames);
        mAllocs.reserve(frames);
    }

    platform::FakeWindowSystem window;
    platform::FakeRenderDriver render;
    platform::FakeClock clock{60000};
    platform::FakeAudioSystem audio;
    std::vector<double> mSeconds;
    std::vector<long> mAllocs;
    long mUpdateAllocs = 0;
    long mQuietAllocs = 0;
    long mQuietFrames = 0;
    long mDeviceCalls = 0; // each recorded as a line of text

protected:
    bool Update() override
    {
        clock.Advance(1000); // 1/60 s
        if (platform::FakeRenderDevice* device = render.mDevice) {
            device->mCopyVertices = false;
            if (mMeasuring)
                mDeviceCalls += static_cast<long>(device->mCalls.size());
            device->ClearRecord();
        }
        const auto now = std::chrono::steady_clock::now();
        const long allocations = gAllocations.load();
        if (mMeasuring && static_cast<int>(mSeconds.size()) < mFrames) {
            mSeconds.push_back(std::chrono::duration<double>(now - mLast).count());
            mAllocs.push_back(allocations - mLastAllocs);
        }
        mLast = now;
        mLastAllocs = allocations;
        if (gScreenMode != kModeLoading)
            Play();
        if (static_cast<int>(mSeconds.size()) >= mFrames)
            DestroyWindow();
        const long before = gAllocations.load();
        const bool result = GameApplication::Update();
        if (mMeasuring) {
            const long made = gAllocations.load() - before;
            mUpdateAllocs += made;
            // A removal copies its particle effects; other frames should not allocate.
            if (!GetGameScreen().GetBoard().HasRemoved()) {
                mQuietAllocs += made;
                ++mQuietFrames;
            }
        }
        return result;
    }

private:
    // Starts the level, then clicks the largest group now and then.
    void Play()
    {
        ++mFrame;
        gTipsEnabled = 0;
        if (mButtonDown) {
            window.Push(platform::MessageType::ButtonUp, 1);
            mButtonDown = false;
            return;
        }
        if (gScreenMode != kModeGame || mFrame % kClickEvery != 0)
            return;
        const int state = GetGameScreen().GetFlow().GetState();
        if (state == kStateWaitingForClick) {
            window.SetCursor(400, 330);
        } else if (state == kStatePlaying) {
            GameScreen& screen = GetGameScreen();
            ScriptedPlayer player(screen.GetBoard(), *screen.GetBoard().GetTopPanel());
            ScriptedPlayer::Move moves[ScriptedPlayer::kMaxMoves];
            if (player.FindMoves(moves, ScriptedPlayer::kMaxMoves) == 0)
                return;
            const Vector2 at = CellPoint(moves[0].col, moves[0].row);
            window.SetCursor(static_cast<int>(at.x), static_cast<int>(at.y));
            mMeasuring = mMeasuring || mFrame > kWarmUpFrames;
        } else {
            return;
        }
        window.Push(platform::MessageType::ButtonDown, 1);
        mButtonDown = true;
    }

    int mFrames;
    int mFrame = 0;
    bool mButtonDown = false;
    bool mMeasuring = false;
    std::chrono::steady_clock::time_point mLast;
    long mLastAllocs = 0;
};

void BM_GameScreenFrame(benchmark::State& state)
{
    // Without the media the level never starts and the game would wait for it.
    if (!std::filesystem::is_regular_file("media/2level001.lev")) {
        state.SkipWithError("no media/2level001.lev here: run from the build folder, which holds media");
        return;
    }
    const int frames = static_cast<int>(state.max_iterations);
    const std::string home = (std::filesystem::temp_directory_path() / "orvanthe_board_bench").string();
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ResetGameGlobals();
    gWorld = 2; // a level that refills, without tutorial hints
    MeasuredGame game(frames);
    platform::SetWindowSystem(&game.window);
    platform::SetRenderDriver(&game.render);
    platform::SetClock(&game.clock);
    platform::SetAudioSystem(&game.audio);
    game.Run("Orvanthe", 800, 600, true, 0);
    platform::SetWindowSystem(nullptr);
    platform::SetRenderDriver(nullptr);
    platform::SetClock(nullptr);
    platform::SetAudioSystem(nullptr);
    std::filesystem::remove_all(home);

    size_t i = 0;
    long allocations = 0;
    for (auto _ : state) {
        const bool measured = i < game.mSeconds.size();
        state.SetIterationTime(measured ? game.mSeconds[i] : 0.0);
        allocations += measured ? game.mAllocs[i] : 0;
        ++i;
    }
    if (game.mSeconds.size() < static_cast<size_t>(frames))
        state.SkipWithError("the level did not start (run from the build folder, which holds media)");
    state.counters["update allocs/frame"] = static_cast<double>(game.mUpdateAllocs) / frames;
    state.counters["device calls/frame"] = static_cast<double>(game.mDeviceCalls) / frames;
    state.counters["update allocs/quiet frame"] =
        game.mQuietFrames ? static_cast<double>(game.mQuietAllocs) / game.mQuietFrames : 0.0;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameScreenFrame)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
