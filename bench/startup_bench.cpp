// Start-up benchmark: the time from launching the game to its first frame
// after loading, and its peak resident memory then and 5 s after launch,
// against the same figures of a bare window on the same display and driver.
//
//   cd build && xvfb-run -a -s "-screen 0 1280x720x24" bench/startup_bench [runs | --trace]
//
// Each run starts bench/bare_window (the game's window, cleared and shown
// once), then this program again as the game (a fresh process, its data from
// the build's "media", no settings file, so full screen), which reports
// through a pipe when the first frame after loading has been shown. The
// game's own share is the difference. --trace makes one run in which the
// game tells each step of its start-up on standard error, with its memory.
#include "ProbedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

int64_t NowNs() { return ProbedGame::NowNs(); }

// The probe reports on this descriptor, which the benchmark opens for it.
constexpr int kReportFd = 3;

long ResidentKb()
{
    long kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
                break;
        std::fclose(status);
    }
    return kb;
}

// Processor time of the calling thread, or of the whole process, in seconds.
double CpuSeconds(clockid_t clock)
{
    timespec used{};
    clock_gettime(clock, &used);
    return used.tv_sec + used.tv_nsec * 1e-9;
}

// With --trace, the game tells each step of its start-up on standard error:
// the time since launch, the processor time of the main thread and of the
// whole process (which on a busy machine say more than the time), and the
// memory.
void Trace(bool trace, int64_t launched, const char* what, double progress = -1.0)
{
    if (!trace)
        return;
    const double seconds = (NowNs() - launched) * 1e-9;
    std::fprintf(stderr, "%7.3f s  cpu %6.3f s main %6.3f s all  %6.1f MB  %6.1f MB peak  %s", seconds,
                 CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), ResidentKb() / 1024.0,
                 ProbedGame::PeakResidentKb() / 1024.0, what);
    if (progress >= 0.0)
        std::fprintf(stderr, " %.1f", progress);
    std::fputc('\n', stderr);
}

// The game, timing its start-up; it ends 5 s after launch.
int RunProbe(int64_t launched, bool trace)
{
    FILE* report = fdopen(kReportFd, "w");
    if (!report)
        return 2;
    Trace(trace, launched, "main");
    ProbedGame game;
    int64_t firstLoadingFrame = 0, shown = 0;
    int framesAfterLoading = 0;
    game.onStage = [&](const char* stage) { Trace(trace, launched, stage); };
    game.onRender = [&](bool loading) {
        if (loading && firstLoadingFrame == 0)
            firstLoadingFrame = NowNs();
        if (loading)
            Trace(trace, launched, "loading frame drawn, progress", game.GetLoadProgress());
        else if (framesAfterLoading == 0)
            Trace(trace, launched, "first frame after loading drawn");
        framesAfterLoading += !loading;
    };
    game.onUpdate = [&] {
        // The frame before this one was the first after loading, and it was shown.
        if (framesAfterLoading == 1 && shown == 0) {
            shown = NowNs();
            Trace(trace, launched, "first frame after loading shown");
            std::fprintf(report, "%.4f %.4f %ld %.4f\n", (firstLoadingFrame - launched) * 1e-9,
                         (shown - launched) * 1e-9, ProbedGame::PeakResidentKb(), CpuSeconds(CLOCK_THREAD_CPUTIME_ID));
        }
        if (shown != 0 && NowNs() - launched > 5'000'000'000) {
            std::fprintf(report, "%ld\n", ProbedGame::PeakResidentKb());
            return false;
        }
        return true;
    };
    int result = game.RunFullScreen();
    std::fclose(report);
    return result;
}

// Times in seconds from launch; the main thread's processor time until the
// first frame was shown, in seconds; memory in kB.
struct StartFigures {
    double firstLoadingFrame = 0.0;
    double firstFrame = 0.0;
    long peakAtFirstFrameKb = 0;
    double cpu = 0.0;
    long peakAt5sKb = 0;
};

struct BareFigures {
    double firstFrame = 0.0;
    long peakKb = 0;
    double cpu = 0.0;
};

// Starts program with the launch stamp as its last argument and the given
// descriptor as the write end of a pipe; reads what it writes there.
template <typename Read>
bool Spawn(const std::string& program, std::vector<std::string> args, int reportFd, Read read)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end goes first: it may be the very descriptor the report takes.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], reportFd);

    const int64_t launched = NowNs();
    args.insert(args.begin(), program);
    args.push_back(std::to_string(launched));
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    FILE* report = fdopen(pipeEnds[0], "r");
    bool got = report && read(report);
    if (report)
        std::fclose(report);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s (status %d)\n", program.c_str(), got ? "failed" : "reported nothing", status);
        return false;
    }
    return true;
}

bool RunGame(const std::string& self, const std::string& dataHome, bool trace, StartFigures& out)
{
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    std::vector<std::string> args = {"--probe"};
    if (trace)
        args.push_back("--trace");
    return Spawn(self, args, kReportFd, [&](FILE* report) {
        return std::fscanf(report, "%lf %lf %ld %lf %ld", &out.firstLoadingFrame, &out.firstFrame,
                           &out.peakAtFirstFrameKb, &out.cpu, &out.peakAt5sKb) == 5;
    });
}

bool RunBare(const std::string& program, BareFigures& out)
{
    return Spawn(program, {}, STDOUT_FILENO, [&](FILE* report) {
        return std::fscanf(report, "%lf %ld %lf", &out.firstFrame, &out.peakKb, &out.cpu) == 3;
    });
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

std::string LoadAverage()
{
    double one = 0, five = 0, fifteen = 0;
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(load, "%lf %lf %lf", &one, &five, &fifteen) != 3)
            one = five = fifteen = 0;
        std::fclose(load);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // The game's side: "--probe [--trace] <launch stamp>".
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0)
        return RunProbe(std::strtoll(argv[argc - 1], nullptr, 10), std::strcmp(argv[2], "--trace") == 0);

    const bool trace = argc >= 2 && std::strcmp(argv[1], "--trace") == 0;
    const int runs = trace ? 1 : argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    char selfPath[4096] = {};
    if (readlink("/proc/self/exe", selfPath, sizeof selfPath - 1) <= 0)
        return 2;
    const std::string self = selfPath;
    const std::string bare = (std::filesystem::path(self).parent_path() / "bare_window").string();
    if (!std::filesystem::exists("media/config.cfg")) {
        std::fprintf(stderr, "run from the build folder (the one holding media/)\n");
        return 2;
    }
    if (!std::filesystem::exists(bare)) {
        std::fprintf(stderr, "bare_window is missing beside %s: build it\n", self.c_str());
        return 2;
    }
    // Sounds load only with an audio device: a machine without one gets SDL's silent one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dataHome =
        std::filesystem::temp_directory_path() / ("orvanthe-startup-" + std::to_string(getpid()));

    std::printf("%u cores, load average %s; %d runs, full screen without a settings file\n",
                std::thread::hardware_concurrency(), LoadAverage().c_str(), runs);
    std::printf("Each run starts the bare window (bench/bare_window), then the game. Times are seconds from launch\n"
                "to the first frame shown (the game's first after loading), cpu the main thread's processor time\n"
                "until then, memory the peak resident size in MB (the game's at 5 s).\n\n");
    std::printf("       bare window        |           game                       |     game - bare\n");
    std::printf("run   shown    cpu   peak | loading   shown    cpu   peak  at 5 s |  shown    cpu   peak\n");
    // The columns, each a value per run.
    enum { kBareShown, kBareCpu, kBarePeak, kLoading, kShown, kCpu, kPeak, kPeak5, kMoreShown, kMoreCpu, kMorePeak };
    std::vector<std::vector<double>> columns(kMorePeak + 1);
    auto row = [](const char* label, const std::vector<double>& v) {
        std::printf("%-4s %6.3f %6.3f %6.1f | %7.3f %7.3f %6.3f %6.1f %7.1f | %6.3f %6.3f %6.1f\n", label, v[0], v[1],
                    v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    };
    for (int i = 0; i < runs; ++i) {
        BareFigures b;
        StartFigures f;
        if (!RunBare(bare, b) || !RunGame(self, dataHome, trace, f)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        const std::vector<double> values = {b.firstFrame,
                                            b.cpu,
                                            b.peakKb / 1024.0,
                                            f.firstLoadingFrame,
                                            f.firstFrame,
                                            f.cpu,
                                            f.peakAtFirstFrameKb / 1024.0,
                                            f.peakAt5sKb / 1024.0,
                                            f.firstFrame - b.firstFrame,
                                            f.cpu - b.cpu,
                                            (f.peakAt5sKb - b.peakKb) / 1024.0};
        for (size_t c = 0; c < values.size(); ++c)
            columns[c].push_back(values[c]);
        row(std::to_string(i + 1).c_str(), values);
    }
    std::filesystem::remove_all(dataHome);
    std::vector<double> medians, bests;
    for (const std::vector<double>& column : columns) {
        medians.push_back(Median(column));
        bests.push_back(Best(column));
    }
    row("med", medians);
    row("best", bests);
    std::printf("\nThe game's own share (median of the runs' differences): %.3f s to its first frame after loading\n"
                "(%.3f s of the main thread's processor time), %.1f MB of peak memory. Load average at the end: %s.\n",
                medians[kMoreShown], medians[kMoreCpu], medians[kMorePeak], LoadAverage().c_str());
    return 0;
}
