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

// With --trace, the game tells each step of its start-up on standard error.
void Trace(bool trace, int64_t launched, const char* what, double progress = -1.0)
{
    if (!trace)
        return;
    const double seconds = (NowNs() - launched) * 1e-9;
    std::fprintf(stderr, "%7.3f s  %6.1f MB  %6.1f MB peak  %s", seconds, ResidentKb() / 1024.0,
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
            std::fprintf(report, "%.4f %.4f %ld\n", (firstLoadingFrame - launched) * 1e-9, (shown - launched) * 1e-9,
                         ProbedGame::PeakResidentKb());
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

struct StartFigures {
    double firstLoadingFrame = 0.0;
    double firstFrame = 0.0;
    long peakAtFirstFrameKb = 0;
    long peakAt5sKb = 0;
};

struct BareFigures {
    double firstFrame = 0.0;
    long peakKb = 0;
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
        return std::fscanf(report, "%lf %lf %ld %ld", &out.firstLoadingFrame, &out.firstFrame, &out.peakAtFirstFrameKb,
                           &out.peakAt5sKb) == 4;
    });
}

bool RunBare(const std::string& program, BareFigures& out)
{
    return Spawn(program, {}, STDOUT_FILENO,
                 [&](FILE* report) { return std::fscanf(report, "%lf %ld", &out.firstFrame, &out.peakKb) == 2; });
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
                "to the first frame shown; memory is the peak resident size in MB.\n\n");
    std::printf("          bare window      |            game                   |  game - bare\n");
    std::printf("run   first frame   peak  | loading  after loading  peak  5 s  | after loading  peak\n");
    std::vector<double> bareFirst, barePeak, first, shown, peak, peak5, extraTime, extraPeak;
    for (int i = 0; i < runs; ++i) {
        BareFigures b;
        StartFigures f;
        if (!RunBare(bare, b) || !RunGame(self, dataHome, trace, f)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        bareFirst.push_back(b.firstFrame);
        barePeak.push_back(b.peakKb / 1024.0);
        first.push_back(f.firstLoadingFrame);
        shown.push_back(f.firstFrame);
        peak.push_back(f.peakAtFirstFrameKb / 1024.0);
        peak5.push_back(f.peakAt5sKb / 1024.0);
        extraTime.push_back(shown.back() - bareFirst.back());
        extraPeak.push_back(peak5.back() - barePeak.back());
        std::printf("%3d  %12.3f  %5.1f  | %7.3f  %13.3f  %5.1f  %5.1f | %13.3f  %5.1f\n", i + 1, bareFirst.back(),
                    barePeak.back(), first.back(), shown.back(), peak.back(), peak5.back(), extraTime.back(),
                    extraPeak.back());
    }
    std::filesystem::remove_all(dataHome);
    std::printf("med  %12.3f  %5.1f  | %7.3f  %13.3f  %5.1f  %5.1f | %13.3f  %5.1f\n", Median(bareFirst),
                Median(barePeak), Median(first), Median(shown), Median(peak), Median(peak5), Median(extraTime),
                Median(extraPeak));
    std::printf("best %12.3f  %5.1f  | %7.3f  %13.3f  %5.1f  %5.1f | %13.3f  %5.1f\n", Best(bareFirst), Best(barePeak),
                Best(first), Best(shown), Best(peak), Best(peak5), Best(shown) - Best(bareFirst),
                Best(peak5) - Best(barePeak));
    std::printf("\nThe game's own share (median of the runs' differences): %.3f s to its first frame after loading,\n"
                "%.1f MB of peak memory. Load average at the end: %s.\n",
                Median(extraTime), Median(extraPeak), LoadAverage().c_str());
    return 0;
}
