// The processor time the running game takes while it shows its first screen
// after loading (the "Click to play" prompt over the first world's scene):
// the whole process, every thread (the software OpenGL driver's among them),
// and the main thread's share of it, per second and per frame.
//
//   cd build && xvfb-run -a -s "-screen 0 1280x720x24" bench/menu_cpu_bench [seconds]
//
// Starts as lurnix does without a settings file (full screen), waits 3 s
// after the game screen came, then measures for the given time (10 s by
// default). Under Xvfb with
// software OpenGL there is no vertical sync, so the loop keeps itself to the
// display's rate (60 Hz where the display does not tell it).
// bench/prompt_cpu.sh measures lurnix itself from outside.
#include "ProbedGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

double Seconds(const rusage& usage)
{
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Processor time so far of every thread of this process, living or ended.
double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage);
}

// Processor time so far of the calling thread (the main thread, from a frame).
double ThreadSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return Seconds(usage);
}

int Threads()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc >= 2 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    if (!std::filesystem::exists("media/config.cfg")) {
        std::fprintf(stderr, "run from the build folder (the one holding media/)\n");
        return 2;
    }
    const std::string dataHome =
        std::filesystem::temp_directory_path() / ("orvanthe-menu-cpu-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    ProbedGame game;
    int64_t loaded = 0, entered = 0, started = 0;
    long frames = 0;
    double cpuAtStart = 0.0, mainAtStart = 0.0;
    std::string loadAtStart;
    game.onUpdate = [&] {
        const int64_t now = ProbedGame::NowNs();
        if (loaded == 0)
            loaded = now;
        // The logos (when the data has them) come first; the prompt is the
        // game screen waiting for its first click.
        if (entered == 0 && gScreenMode == kModeGame)
            entered = now;
        if (entered == 0 && now - loaded > 60'000'000'000) {
            std::fprintf(stderr, "the game screen did not come within a minute after loading\n");
            return false;
        }
        if (started == 0 && entered != 0 && now - entered > 3'000'000'000) {
            started = now;
            cpuAtStart = ProcessSeconds();
            mainAtStart = ThreadSeconds();
            loadAtStart = LoadAverage();
            frames = 0;
        }
        ++frames;
        if (started != 0 && (now - started) * 1e-9 >= seconds) {
            const double wall = (now - started) * 1e-9;
            const double cpu = ProcessSeconds() - cpuAtStart;
            const double main = ThreadSeconds() - mainAtStart;
            std::printf("%u cores, load average %s at the start, %s at the end\n", std::thread::hardware_concurrency(),
                        loadAtStart.c_str(), LoadAverage().c_str());
            std::printf("%.1f s at the \"Click to play\" prompt, from 3 s after it came\n", wall);
            std::printf("frames per second: %.0f\n", frames / wall);
            std::printf("whole process (%d threads): %.2f cores; main thread: %.0f %% of one core\n", Threads(),
                        cpu / wall, 100.0 * main / wall);
            std::printf("per frame: %.2f ms of processor time, %.2f ms of it on the main thread\n",
                        1000.0 * cpu / frames, 1000.0 * main / frames);
            return false;
        }
        return true;
    };
    const int result = game.RunFullScreen();
    std::filesystem::remove_all(dataHome);
    return result;
}
