// Start-up benchmark: the time from launching the game to its first frame
// after loading, and its peak resident memory then and 5 s after launch.
//
//   cd build && xvfb-run -a -s "-screen 0 1280x720x24" bench/startup_bench [runs]
//
// Each run starts this program again as the game (a fresh process, its data
// from the build's "media", no settings file, so full screen), which reports
// through a pipe when the first frame after loading has been shown.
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

// The game, timing its start-up; it ends 5 s after launch.
int RunProbe(int64_t launched)
{
    FILE* report = fdopen(kReportFd, "w");
    if (!report)
        return 2;
    ProbedGame game;
    int64_t firstLoadingFrame = 0, shown = 0;
    int framesAfterLoading = 0;
    game.onRender = [&](bool loading) {
        if (loading && firstLoadingFrame == 0)
            firstLoadingFrame = NowNs();
        framesAfterLoading += !loading;
    };
    game.onUpdate = [&] {
        // The frame before this one was the first after loading, and it was shown.
        if (framesAfterLoading == 1 && shown == 0) {
            shown = NowNs();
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

bool RunOnce(const char* self, const std::string& dataHome, StartFigures& out)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end goes first: it may be the very descriptor the report takes.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kReportFd);
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

    const int64_t launched = NowNs();
    const std::string stamp = std::to_string(launched);
    char probe[] = "--probe";
    char* argv[] = {const_cast<char*>(self), probe, const_cast<char*>(stamp.c_str()), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    FILE* report = fdopen(pipeEnds[0], "r");
    bool read = report && std::fscanf(report, "%lf %lf %ld %ld", &out.firstLoadingFrame, &out.firstFrame,
                                      &out.peakAtFirstFrameKb, &out.peakAt5sKb) == 4;
    if (report)
        std::fclose(report);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the game %s (status %d)\n", read ? "failed" : "reported nothing", status);
        return false;
    }
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0)
        return RunProbe(std::strtoll(argv[2], nullptr, 10));

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 2;
    if (!std::filesystem::exists("media/config.cfg")) {
        std::fprintf(stderr, "run from the build folder (the one holding media/)\n");
        return 2;
    }
    // Sounds load only with an audio device: a machine without one gets SDL's silent one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dataHome =
        std::filesystem::temp_directory_path() / ("orvanthe-startup-" + std::to_string(getpid()));

    std::printf("%u cores; %d runs, full screen without a settings file\n", std::thread::hardware_concurrency(), runs);
    std::printf("run  first loading frame (s)  first frame after loading (s)  peak then (MB)  peak at 5 s (MB)\n");
    std::vector<double> first, shown, peak, peak5;
    for (int i = 0; i < runs; ++i) {
        StartFigures f;
        if (!RunOnce(self, dataHome, f)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        std::printf("%3d  %23.3f  %29.3f  %14.1f  %16.1f\n", i + 1, f.firstLoadingFrame, f.firstFrame,
                    f.peakAtFirstFrameKb / 1024.0, f.peakAt5sKb / 1024.0);
        first.push_back(f.firstLoadingFrame);
        shown.push_back(f.firstFrame);
        peak.push_back(f.peakAtFirstFrameKb / 1024.0);
        peak5.push_back(f.peakAt5sKb / 1024.0);
    }
    std::filesystem::remove_all(dataHome);
    std::printf("med  %23.3f  %29.3f  %14.1f  %16.1f\n", Median(first), Median(shown), Median(peak), Median(peak5));
    std::printf("best %23.3f  %29.3f  %14.1f  %16.1f\n", *std::min_element(first.begin(), first.end()),
                *std::min_element(shown.begin(), shown.end()), *std::min_element(peak.begin(), peak.end()),
                *std::min_element(peak5.begin(), peak5.end()));
    return 0;
}
